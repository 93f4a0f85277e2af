// File names and strict UTF-8 text files used by Import TXT and Export TXT.
#include "file_names.h"
#include "text_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace recipe;

// A Qt Test case in which each '_data' slot supplies the rows for the test slot of the same name,
// which reads them with QFETCH.
class TextFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fallback_name_drops_only_a_real_extension_data();
    void fallback_name_drops_only_a_real_extension();
    void export_stem_keeps_portable_characters_data();
    void export_stem_keeps_portable_characters();
    void invalid_utf8_is_reported_at_its_first_byte_data();
    void invalid_utf8_is_reported_at_its_first_byte();
    void reading_keeps_the_text_exactly();
    void reading_reports_the_system_and_decoding_failures();
    void writing_replaces_the_file_with_exact_bytes();
    void writing_into_a_missing_folder_fails_with_a_description();
};

void TextFilesTest::fallback_name_drops_only_a_real_extension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("/home/cook/Banana Bread.txt") << QStringLiteral("Banana Bread");
    QTest::newRow("only the last extension") << QStringLiteral("b.c.txt") << QStringLiteral("b.c");
    QTest::newRow("upper-case extension") << QStringLiteral("Soup.TXT") << QStringLiteral("Soup");
    // A name that is only a leading point plus an extension is kept whole, and so is one with two
    // leading points.
    QTest::newRow("leading point only") << QStringLiteral("/tmp/.txt") << QStringLiteral(".txt");
    QTest::newRow("two leading points") << QStringLiteral("..txt") << QStringLiteral("..txt");
    // Only the final '.txt' is dropped, so the point before it stays.
    QTest::newRow("point before the extension") << QStringLiteral("a..txt") << QStringLiteral("a.");
    // Points in folder names are ignored; only the file's own name is looked at.
    QTest::newRow("no extension, point in folder") << QStringLiteral("/tmp/v1.2/recipe") << QStringLiteral("recipe");
}

void TextFilesTest::fallback_name_drops_only_a_real_extension()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(import_fallback_name(path), expected);
}

void TextFilesTest::export_stem_keeps_portable_characters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Each run of other characters becomes one underscore and end underscores are stripped: ' ', '
    // (' and ')!' give 'Apple_Pie_Mom_', which ends as 'Apple_Pie_Mom'.
    QTest::newRow("runs become one underscore")
        << QStringLiteral("Apple Pie (Mom)!") << QStringLiteral("Apple_Pie_Mom");
    QTest::newRow("points and hyphens stay") << QStringLiteral("Pie 1.2-final") << QStringLiteral("Pie_1.2-final");
    QTest::newRow("non-ASCII letter") << QStringLiteral("Cr\u00eapes") << QStringLiteral("Cr_pes");
    // A character beyond the BMP is two UTF-16 units, yet it still gives a single underscore.
    QTest::newRow("character beyond the BMP") << QStringLiteral("a\U0001F600b") << QStringLiteral("a_b");
    // A typed underscore is kept as a character of its own and is not merged into the run after
    // it: 'a_' + '_' + 'b'.
    QTest::newRow("typed underscore next to a run") << QStringLiteral("a_!b") << QStringLiteral("a__b");
    QTest::newRow("underscores stripped at both ends") << QStringLiteral("_(x)_") << QStringLiteral("x");
    // When nothing portable is left, the stem falls back to 'scaled_recipe'.
    QTest::newRow("symbols only") << QStringLiteral("!?*") << QStringLiteral("scaled_recipe");
    QTest::newRow("builder's untitled name") << QStringLiteral("Untitled Recipe") << QStringLiteral("Untitled_Recipe");
}

void TextFilesTest::export_stem_keeps_portable_characters()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(export_file_stem(name), expected);
}

void TextFilesTest::invalid_utf8_is_reported_at_its_first_byte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Otherwise the column holds the byte offset where decoding must stop.
    QTest::addColumn<qsizetype>("expected"); // -1: valid
    QTest::newRow("ASCII") << QByteArray("2 cups flour\n") << qsizetype(-1);
    QTest::newRow("two, three and four byte forms")
        << QByteArray("\xc3\xaa \xe2\x80\xa2 \xf0\x9f\x98\x80") << qsizetype(-1);
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfIngredients") << qsizetype(-1);
    QTest::newRow("stray continuation byte") << QByteArray("ab\x80") << qsizetype(2);
    QTest::newRow("Latin-1 byte") << QByteArray("Cr\xeapes") << qsizetype(2);
    // An overlong form is reported at its lead byte, position 1, not at the byte after it.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << qsizetype(1);
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << qsizetype(0);
    // An encoded surrogate is rejected even though its bytes have the three-byte shape.
    QTest::newRow("surrogate") << QByteArray("x\xed\xa0\x80") << qsizetype(1);
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << qsizetype(0);
    // A sequence cut short by the end of the file is reported at its lead byte.
    QTest::newRow("cut short at the end") << QByteArray("ok\xe2\x80") << qsizetype(2);
}

void TextFilesTest::invalid_utf8_is_reported_at_its_first_byte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, expected);
    // The temporary folder and its file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The read either succeeds, and then the row must be a valid one, or throws FileError, whose
    // message names the byte in hex and its position; for 'ab\x80' that is 0x80 at position 2.
    try {
        const QString text = read_utf8_text_file(path);
        QCOMPARE(expected, qsizetype(-1));
        // A byte-exact round trip shows the decoder changes nothing and keeps the byte-order mark.
        QCOMPARE(text.toUtf8(), bytes);
    } catch (const FileError &failure) {
        QVERIFY2(expected >= 0, qPrintable(failure.message()));
        QCOMPARE(failure.message(),
                 QStringLiteral("The file is not UTF-8 text: byte 0x%1 at position %2 cannot be decoded.")
                     .arg(QString::fromLatin1(bytes.mid(expected, 1).toHex()))
                     .arg(expected));
    }
}

void TextFilesTest::reading_keeps_the_text_exactly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A byte-order mark, a CRLF and a lone CR are all written so the test can check that reading
    // keeps them as they are.
    file.write("\xef\xbb\xbfIngredients\r\n2 cups flour\rCr\xc3\xaapes");
    file.close();
    QCOMPARE(read_utf8_text_file(path), QStringLiteral("\ufeffIngredients\r\n2 cups flour\rCr\u00eapes"));
}

void TextFilesTest::reading_reports_the_system_and_decoding_failures()
{
    QTemporaryDir dir;
    try {
        read_utf8_text_file(dir.filePath(QStringLiteral("missing.txt")));
        QFAIL("a missing file was read");
    } catch (const FileError &failure) {
        // The expected message is the system's own wording for a missing file, not a decoding
        // message.
        QCOMPARE(failure.message(), QStringLiteral("No such file or directory"));
    }

    const QString path = dir.filePath(QStringLiteral("latin1.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Cr\xeapes");
    file.close();
    try {
        read_utf8_text_file(path);
        QFAIL("invalid UTF-8 was read");
    } catch (const FileError &failure) {
        QCOMPARE(failure.message(),
                 QStringLiteral("The file is not UTF-8 text: byte 0xea at position 2 cannot be decoded."));
    }
}

void TextFilesTest::writing_replaces_the_file_with_exact_bytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The old 100-byte content is longer than the new text, so a leftover tail would show if the
    // file were not replaced.
    file.write(QByteArray(100, 'x'));
    file.close();

    write_utf8_text_file(path, QStringLiteral("Cr\u00eapes\n\n====="));

    QVERIFY(file.open(QIODevice::ReadOnly));
#ifdef Q_OS_WIN
    QCOMPARE(file.readAll(), QByteArray("Cr\xc3\xaapes\r\n\r\n====="));
#else
    QCOMPARE(file.readAll(), QByteArray("Cr\xc3\xaapes\n\n====="));
#endif
}

void TextFilesTest::writing_into_a_missing_folder_fails_with_a_description()
{
    QTemporaryDir dir;
    try {
        write_utf8_text_file(dir.filePath(QStringLiteral("no/such/folder/out.txt")), QStringLiteral("x"));
        QFAIL("wrote into a missing folder");
    } catch (const FileError &failure) {
        // Only a non-empty message is required, because this test does not fix its wording.
        QVERIFY(!failure.message().isEmpty());
    }
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, and the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TextFilesTest)
#include "text_files_tests.moc"
