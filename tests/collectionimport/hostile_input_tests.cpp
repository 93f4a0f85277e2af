// Hostile files cost themselves, never the rest: each fails with a sentence and leaves nothing
// behind.
#include "collectionimport_test.h"

#include "archive_fixture.h"
#include "collection_file.h"
#include "collection_reading.h"
#include "input_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace recipe;
using recipe::testing::ArchiveFile;
using recipe::testing::gzip_of;
using recipe::testing::zip_of;

namespace {

// A small JSON recipe that serves as the good payload inside the hostile archives and gzip streams
// below.
const QByteArray TEA = R"({"name": "Tea", "ingredients": "1 cup water", "servings": "1"})";

// Builds a zip of count entries named 0.dat, 1.dat and so on, each with empty contents, so the
// archive stays small while its entry count is large.
QByteArray many_entries(int count)
{
    std::vector<ArchiveFile> files;
    files.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        files.push_back({QStringLiteral("%1.dat").arg(i), QByteArray()});
    return zip_of(files, false);
}

} // namespace

void CollectionImportTest::hostile_files_fail_alone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QString>("reason");

    const QByteArray archive = zip_of({{QStringLiteral("tea.paprikarecipe"), gzip_of(TEA)}});
    const QByteArray gz = gzip_of(TEA);
    QByteArray bad_crc = gz;
    // A gzip stream ends with four bytes of CRC-32 and four bytes of uncompressed length, so size
    // - 6 falls in the checksum. XOR with 0x55 is sure to change that byte while the deflate data
    // stays intact.
    bad_crc[bad_crc.size() - 6] = char(bad_crc[bad_crc.size() - 6] ^ 0x55);

    // Half an archive cuts through its entries and drops the central directory kept at the end of
    // a zip.
    QTest::newRow("a truncated zip") << archive.first(archive.size() / 2) << QStringLiteral("a.paprikarecipes")
                                     << QStringLiteral("zip archive is broken");
    QTest::newRow("a zip header and garbage") << QByteArray("PK\x03\x04" + QByteArray(300, '\x7f'))
                                              << QStringLiteral("a.zip") << QStringLiteral("zip archive is broken");
    // Dropping the last ten bytes removes the whole eight-byte trailer and part of the compressed
    // data.
    QTest::newRow("a truncated gzip") << gz.first(gz.size() - 10) << QStringLiteral("tea.paprikarecipe")
                                      << QStringLiteral("gzip data is broken");
    QTest::newRow("a gzip with a wrong checksum")
        << bad_crc << QStringLiteral("tea.paprikarecipe") << QStringLiteral("gzip data is broken");
    // 100,000 empty entries are twice the entry limit named in the expected message.
    QTest::newRow("100,000 entries") << many_entries(100'000) << QStringLiteral("big.zip")
                                     << QStringLiteral("more than 50000 entries");
    // 100,000 opening brackets followed by as many closing ones is well-formed JSON, but it is far
    // deeper than the nesting limit of 512 in the message.
    QTest::newRow("JSON nested 100,000 deep") << QByteArray(100'000, '[') + QByteArray(100'000, ']')
                                              << QStringLiteral("deep.json") << QStringLiteral("512 levels");
    // A gzipped zip is refused as an archive inside another container rather than being unpacked.
    QTest::newRow("a gzip of a zip") << gzip_of(archive) << QStringLiteral("x.paprikarecipe")
                                     << QStringLiteral("inside an archive");
    // Eleven bytes, with the embedded NULs kept by giving the length explicitly, that match no
    // recipe format despite the .txt name.
    QTest::newRow("binary bytes") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << QStringLiteral("x.txt")
                                  << QStringLiteral("no recipe format");
    // Forty MiB of one repeated byte compresses to a small stream but inflates past the 32 MB cap.
    QTest::newRow("a gzip bomb") << gzip_of(QByteArray(qsizetype{40} * 1024 * 1024, 'a'))
                                 << QStringLiteral("bomb.paprikarecipe") << QStringLiteral("more than 32 MB");
}

// If a read succeeds, the row fails and reports how many recipes came out. An InputError passes
// only if its message carries the row's reason, and the actual message is printed when it does
// not.
void CollectionImportTest::hostile_files_fail_alone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file_name);
    QFETCH(QString, reason);
    try {
        const FileReading reading = read_collection_bytes(bytes, file_name, ReadContext{});
        QFAIL(qPrintable(QStringLiteral("read %1 recipes").arg(reading.recipes.size())));
    } catch (const InputError &failure) {
        QVERIFY2(failure.message().contains(reason), qPrintable(failure.message()));
    }
}

void CollectionImportTest::hostile_entries_cost_only_the_entry()
{
    // A zip bomb entry, a broken gzip entry and an archive inside the archive beside a good recipe.
    const QByteArray bomb = QByteArray(qsizetype{40} * 1024 * 1024, '\0');
    // The failures checked below are expected in the same order as these entries: first the bomb,
    // then the truncated gzip, then the inner zip.
    const QByteArray archive = zip_of({
        {QStringLiteral("bomb.json"), bomb},
        {QStringLiteral("broken.paprikarecipe"), gzip_of(TEA).first(20)},
        {QStringLiteral("inner.zip"), zip_of({{QStringLiteral("tea.json"), TEA}})},
        {QStringLiteral("tea.paprikarecipe"), gzip_of(TEA)},
    });
    // 40 MiB of zeros compresses to well under 200 KiB, so the bomb is small on disk and only its
    // inflated size can trip the limit.
    QVERIFY(archive.size() < qsizetype{200} * 1024);
    // Per-entry problems do not throw here. The one good tea.paprikarecipe becomes the single
    // recipe, and each bad entry becomes one failure line that begins with its entry name.
    const FileReading reading = read_collection_bytes(archive, QStringLiteral("mixed.zip"), ReadContext{});
    QCOMPARE(reading.recipes.size(), std::size_t(1));
    QCOMPARE(reading.failures.size(), 3);
    QVERIFY2(reading.failures[0].startsWith(u"entry 'bomb.json': It unpacks to more than 32 MB"),
             qPrintable(reading.failures[0]));
    QVERIFY2(reading.failures[1].startsWith(u"entry 'broken.paprikarecipe': The gzip data is broken"),
             qPrintable(reading.failures[1]));
    QVERIFY2(reading.failures[2].contains(u"inside an archive"), qPrintable(reading.failures[2]));

    // Entries that each stay under their own limit but together inflate far beyond the archive.
    ImportLimits tight;
    // With a 1 MiB floor and a ratio of 10, each of the eight 512 KiB entries stays below the
    // floor on its own. Together they reach 4 MiB, from an archive of highly compressible spaces.
    tight.inflated_floor_bytes = qint64{1024} * 1024;
    tight.max_inflation_ratio = 10;
    std::vector<ArchiveFile> zeros;
    zeros.reserve(8);
    for (int i = 0; i < 8; ++i)
        zeros.push_back({QStringLiteral("z%1.json").arg(i), QByteArray(qsizetype{512} * 1024, ' ')});
    // Unlike the per-entry failures above, going over the shared inflation budget makes the whole
    // file throw.
    try {
        (void)read_collection_bytes(zip_of(zeros), QStringLiteral("spread.zip"), ReadContext{tight, {}, {}, {}});
        QFAIL("the inflation budget was not enforced");
    } catch (const InputError &failure) {
        QVERIFY2(failure.message().contains(u"zip bomb"), qPrintable(failure.message()));
    }
}

void CollectionImportTest::entry_names_are_only_labels()
{
    // Nothing from an archive is written anywhere, so names that climb out or start at the root
    // only name what was read.
    QTemporaryDir dir;
    // The archive sits two directories below the temporary root, so '../../escaped.json' extracted
    // beside it would land exactly in that root.
    const QString inner = dir.filePath(QStringLiteral("in/deeper"));
    QVERIFY(QDir().mkpath(inner));
    const QByteArray archive = zip_of({
        {QStringLiteral("../../escaped.json"), TEA},
        {QStringLiteral("/tmp/absolute.json"), TEA},
    });
    QFile file(inner + QStringLiteral("/names.zip"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size());
    file.close();

    // The listing is taken after the zip is written, so only changes made by the reading itself
    // can show up in the comparison.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const CollectionReading reading = read_collection(collect_import_sources({file.fileName()}), ReadContext{});
    // Both entries are read as recipes with no failures, despite their climbing and absolute
    // names.
    QCOMPARE(reading.recipes.size(), std::size_t(2));
    QCOMPARE(reading.failures.size(), std::size_t(0));
    // The temporary root must be unchanged, and no escaped.json may exist where the relative name
    // points.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("escaped.json"))));
}
