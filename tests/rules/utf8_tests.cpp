/*
 * Tests for the UTF-8 module. The first test checks that `first_invalid_byte` reports the lead
 * byte of the first bad sequence, behind ASCII prefixes of several lengths. The second round-trips
 * every Unicode scalar value through `append` and `decode_multibyte`, against Qt's encoder. The
 * last shows that encoded surrogates sort between their neighbours yet are rejected by both the
 * checker and the decoder.
 */
#include "rules_test.h"

#include "utf8.h"

#include <QTest>

#include <string>

using namespace recipe;

void RulesTest::utf8_faults_are_found_at_their_first_byte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("expected"); // -1: well-formed
    QTest::newRow("empty") << QByteArray() << qsizetype(-1);
    QTest::newRow("one to four byte forms") << QByteArray("\xc3\xaa \xe2\x80\xa2 \xf0\x9f\x98\x80") << qsizetype(-1);
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfIngredients") << qsizetype(-1);
    // U+10FFFF and U+D7FF are the highest valid values overall and below the surrogate block, so
    // these rows fix the upper limits that must still pass.
    QTest::newRow("highest code point") << QByteArray("\xf4\x8f\xbf\xbf") << qsizetype(-1);
    QTest::newRow("last before the surrogates") << QByteArray("\xed\x9f\xbf") << qsizetype(-1);
    QTest::newRow("stray continuation byte") << QByteArray("ab\x80") << qsizetype(2);
    QTest::newRow("Latin-1 byte") << QByteArray("Cr\xeapes") << qsizetype(2);
    // The fault is reported at the lead byte, index 1, not at the continuation byte that follows
    // it.
    QTest::newRow("overlong two bytes") << QByteArray("a\xc0\xaf") << qsizetype(1);
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << qsizetype(0);
    QTest::newRow("overlong four bytes") << QByteArray("\xf0\x8f\xbf\xbf") << qsizetype(0);
    QTest::newRow("surrogate") << QByteArray("x\xed\xa0\x80") << qsizetype(1);
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << qsizetype(0);
    // After the two-byte é, a lead byte that begins no valid sequence is flagged at its own index,
    // 2.
    QTest::newRow("lead byte of nothing") << QByteArray("\xc3\xa9\xf5\x80\x80\x80") << qsizetype(2);
    // A sequence cut short is reported at its lead byte, even when ASCII rather than the end of
    // the data interrupts it.
    QTest::newRow("cut short by ASCII") << QByteArray("\xe2\x80x") << qsizetype(0);
    QTest::newRow("cut short at the end") << QByteArray("ok\xe2\x80") << qsizetype(2);
    // "2 cups flour, sifted twice; " is 28 bytes, the bullet 3 and " 1 egg " 7, so the 0xFF byte
    // sits at index 38.
    QTest::newRow("fault after a long ASCII run")
        << QByteArray("2 cups flour, sifted twice; \xe2\x80\xa2 1 egg \xff") << qsizetype(38);
}

// Each row also behind ASCII of several lengths, so that faults fall inside, at the edge of and
// after the blocks that are checked sixteen bytes at a time.
void RulesTest::utf8_faults_are_found_at_their_first_byte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, expected);
    for (const qsizetype prefix_size : {0, 1, 15, 16, 17, 40}) {
        const QByteArray text = QByteArray(prefix_size, 'a') + bytes;
        // The expected index moves with the prefix, and a well-formed row stays at -1.
        const qsizetype shifted = expected < 0 ? -1 : expected + prefix_size;
        // `value_or(-1)` maps "no fault" onto the rows' -1 marker.
        QCOMPARE(utf8::first_invalid_byte(text).value_or(-1), shifted);
    }
}

void RulesTest::utf8_encodes_and_decodes_every_code_point()
{
    std::string encoded;
    std::u32string code_points;
    // All 1,112,064 scalar values are encoded in order, with surrogates skipped because they are
    // no valid code points.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        utf8::append(encoded, c);
        code_points += c;
    }
    const QByteArray reference =
        QString::fromUcs4(code_points.data(), qsizetype(code_points.size())).toUtf8(); // Qt's encoder
    // The byte-for-byte match with Qt's encoder checks the whole range in one comparison.
    QVERIFY(encoded == reference.toStdString());
    QVERIFY(!utf8::first_invalid_byte(QByteArrayView(encoded.data(), qsizetype(encoded.size()))));

    const char *p = encoded.data();
    const char *const end = p + encoded.size();
    for (const char32_t c : code_points) {
        // ASCII is read directly, because `decode_multibyte` is only called at a multi-byte lead
        // here.
        if (c < 0x80) {
            QCOMPARE(char32_t(static_cast<unsigned char>(*p)), c);
            ++p;
            continue;
        }
        const utf8::Sequence sequence = utf8::decode_multibyte(p, end);
        QCOMPARE(sequence.code_point, c);
        // A zero length would mean a decoding failure and would leave `p` in place for the next
        // code point.
        QVERIFY(sequence.length > 0);
        p += sequence.length;
    }
    // All bytes must be consumed exactly, with none left over and no overrun.
    QVERIFY(p == end);
}

// Surrogates are encoded for byte-wise ordering only; such bytes are not UTF-8.
void RulesTest::utf8_encoded_surrogates_order_between_their_neighbours()
{
    // These are the first and last high surrogates and the first and last low surrogates.
    for (const char32_t surrogate : {char32_t(0xD800), char32_t(0xDBFF), char32_t(0xDC00), char32_t(0xDFFF)}) {
        std::string below;
        std::string bytes;
        std::string above;
        utf8::append(below, 0xD7FF);
        utf8::append(bytes, surrogate);
        utf8::append(above, 0xE000);
        // Their bytes sort between the encodings of U+D7FF and U+E000, matching code-point order.
        QVERIFY(below < bytes && bytes < above);
        QCOMPARE(utf8::first_invalid_byte(QByteArrayView(bytes.data(), qsizetype(bytes.size()))), qsizetype(0));
        // The decoder rejects the same bytes with a zero length.
        QCOMPARE(utf8::decode_multibyte(bytes.data(), bytes.data() + bytes.size()).length, 0);
    }
}
