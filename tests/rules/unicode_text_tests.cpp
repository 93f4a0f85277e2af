/*
 * Table-driven Qt tests for the Unicode text helpers. Each `_data` function declares typed columns
 * and adds named rows. Its matching test function `QFETCH`es those columns by name and compares
 * the helper's result with the row's expectation. `trimming_and_splitting` instead checks whole
 * strings in one pass.
 */
#include "rules_test.h"

#include "unicode_text.h"

#include <QTest>

using namespace recipe;

void RulesTest::whitespace_data()
{
    QTest::addColumn<uint>("code_point");
    QTest::addColumn<bool>("expected");
    QTest::newRow("space") << 0x20u << true;
    QTest::newRow("tab") << 0x09u << true;
    QTest::newRow("carriage return") << 0x0Du << true;
    QTest::newRow("file separator") << 0x1Cu << true;
    QTest::newRow("unit separator") << 0x1Fu << true;
    QTest::newRow("next line") << 0x85u << true;
    QTest::newRow("no-break space") << 0xA0u << true;
    QTest::newRow("ogham space") << 0x1680u << true;
    QTest::newRow("hair space") << 0x200Au << true;
    QTest::newRow("line separator") << 0x2028u << true;
    QTest::newRow("narrow no-break space") << 0x202Fu << true;
    QTest::newRow("ideographic space") << 0x3000u << true;
    // Format characters such as this one, zero width space and the byte order mark must not count
    // as whitespace. The information separators 0x1C–0x1F and next line must count.
    QTest::newRow("mongolian vowel separator") << 0x180Eu << false;
    QTest::newRow("zero width space") << 0x200Bu << false;
    QTest::newRow("byte order mark") << 0xFEFFu << false;
    QTest::newRow("letter") << uint(u'a') << false;
    // 0x1B sits just below the separator range, so it pins the lower edge of that range.
    QTest::newRow("information separator below") << 0x1Bu << false;
}

void RulesTest::whitespace()
{
    QFETCH(uint, code_point);
    QFETCH(bool, expected);
    QCOMPARE(is_whitespace(char32_t(code_point)), expected);
}

void RulesTest::digit_values_data()
{
    QTest::addColumn<uint>("code_point");
    QTest::addColumn<int>("expected");
    QTest::newRow("ascii seven") << uint(u'7') << 7;
    QTest::newRow("arabic-indic three") << 0x0663u << 3;
    QTest::newRow("fullwidth nine") << 0xFF19u << 9;
    QTest::newRow("devanagari zero") << 0x0966u << 0;
    QTest::newRow("mathematical bold three, outside the BMP") << 0x1D7D1u << 3;
    // Only decimal digits get a value: superscripts, fractions and Roman numerals have numeric
    // meaning but must give -1.
    QTest::newRow("superscript two") << 0x00B2u << -1;
    QTest::newRow("vulgar fraction one half") << 0x00BDu << -1;
    QTest::newRow("roman numeral one") << 0x2160u << -1;
    QTest::newRow("letter") << uint(u'x') << -1;
    // This is the high half of the UTF-16 pair for the bold three above; alone as a code point it
    // is no digit.
    QTest::newRow("lone surrogate") << 0xD835u << -1;
}

void RulesTest::digit_values()
{
    QFETCH(uint, code_point);
    QFETCH(int, expected);
    QCOMPARE(digit_value(char32_t(code_point)), expected);
}

void RulesTest::trimming_and_splitting()
{
    // `trimmed` drops the leading 0x1C, 0x85 and space and the trailing space and paragraph
    // separator. The inner no-break space stays for `trimmed` but splits for
    // `split_on_whitespace`, while 0x180E is no whitespace and joins "two" and "three".
    const QString text = u"\u001C\u0085 one\u00A0two\u180Ethree \u2029"_qs;
    QCOMPARE(trimmed(text), u"one\u00A0two\u180Ethree"_qs);
    QCOMPARE(split_on_whitespace(text), (QStringList{u"one"_qs, u"two\u180Ethree"_qs}));
    // The run of space, tab and ideographic space collapses to one space, and the trailing 0x1F
    // becomes a space that is not trimmed.
    QCOMPARE(collapse_whitespace(u"a \t\u3000b\u001F"_qs), u"a b "_qs);
    // "Crêpes " is 7 code points and the pancake emoji, outside the BMP, is one more, giving 8
    // though the QString holds 9 UTF-16 units.
    QCOMPARE(code_point_count(u"Cr\u00EApes \U0001F95E"_qs), 8);
    QVERIFY(is_blank(u"\u2028\u001E"_qs));
}
