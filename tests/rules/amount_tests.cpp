/*
 * Checks how amounts typed as text become numbers, against exact rational arithmetic from GMP. An
 * amount is a run of pieces split by whitespace; each piece is a signed whole number, a decimal
 * with an optional exponent, or a fraction, and the pieces are summed exactly and rounded to a
 * double once. `amount_text_value` returns an empty optional on bad text, while
 * `parse_fraction_text` throws `InputError`, and the tests require both to agree.
 * `amount_text_exact` exposes the exact sum, `decimal_number_value` reads a single decimal, and
 * `parse_positive_float` checks the message for a field.
 */
#include "rules_test.h"

#include "amounts.h"
#include "input_error.h"
#include "number_text.h"
#include "reference_arithmetic.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace recipe;

namespace {

bool same_double(double a, double b)
{
    // Compares bit patterns, so -0.0 and 0.0 count as different where `==` would call them equal.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

QString decimal_text(const mpz_class &integer)
{
    return QString::fromStdString(integer.get_str());
}

// 2^-1075 written out exactly: the tie between zero and the smallest subnormal.
QString half_smallest_subnormal_text()
{
    // Since 10 = 2 × 5, the value 5^1075 × 10^-1075 is exactly 2^-1075. That is half of the
    // smallest subnormal, 2^-1074.
    mpz_class five_power;
    mpz_ui_pow_ui(five_power.get_mpz_t(), 5, 1075);
    return decimal_text(five_power) + u"e-1075"_qs;
}

// 2^1024 - 2^970: the midpoint between the largest double and the next power of two.
mpz_class overflow_threshold()
{
    // The largest double is 2^1024 − 2^971, and its midpoint with 2^1024 is this value. Ties round
    // to even, which is upward here, so this value overflows while anything below it rounds to the
    // maximum.
    return (mpz_class(1) << 1024) - (mpz_class(1) << 970);
}

} // namespace

void RulesTest::amount_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole") << u"2"_qs << 2.0;
    QTest::newRow("mixed number") << u"1 1/2"_qs << 1.5;
    QTest::newRow("surrounding spaces") << u" 3/4 "_qs << 0.75;
    QTest::newRow("decimal") << u"1.5"_qs << 1.5;
    // Pieces of different kinds add together: 1.5 + 1/2 = 2.
    QTest::newRow("decimal plus fraction") << u"1.5 1/2"_qs << 2.0;
    // Each piece carries its own sign: 3 + (−1/2) = 2.5.
    QTest::newRow("negative piece") << u"3 -1/2"_qs << 2.5;
    QTest::newRow("explicit plus") << u"+1 +1/4"_qs << 1.25;
    QTest::newRow("underscore between digits") << u"1_000"_qs << 1000.0;
    QTest::newRow("thirds sum exactly to one") << u"1/3 1/3 1/3"_qs << 1.0;
    // Adding the doubles 0.1 and 0.2 gives 0.30000000000000004. Summing exactly and rounding once
    // gives the double nearest 3/10.
    QTest::newRow("0.1 0.2 is the double nearest 3/10") << u"0.1 0.2"_qs << 0.3;
    QTest::newRow("leading zero in fraction") << u"07/08"_qs << 0.875;
    QTest::newRow("point without digits after") << u"1."_qs << 1.0;
    QTest::newRow("point without digits before") << u".5"_qs << 0.5;
    QTest::newRow("exponent") << u"2.5E-1 1e3"_qs << 1000.25;
    QTest::newRow("exponent with underscores") << u"1e1_0"_qs << 1e10;
    // Underflow gives zero rather than a failure, unlike overflow past the double range.
    QTest::newRow("below the double range is zero") << u"1e-400"_qs << 0.0;
    QTest::newRow("arabic-indic digits") << u"\u0661 \u0661/\u0662"_qs << 1.5;
    QTest::newRow("digit outside the BMP") << u"\U0001D7D1/\U0001D7D2"_qs << 0.75;
    // U+0085 and U+00A0 separate pieces. The reject rows show that U+180E and U+200B do not.
    QTest::newRow("next line and no-break space separate") << u"1\u0085\u00A01/2"_qs << 1.5;
    QTest::newRow("information separator separates") << u"1\u001F1/2"_qs << 1.5;
    QTest::newRow("cancelling pieces") << u"1 -1"_qs << 0.0;
    // 2^53 + 1 lies exactly between 2^53 and 2^53 + 2, and the tie goes to the even 2^53.
    QTest::newRow("2^53 + 1 ties to even") << u"9007199254740993"_qs << 9007199254740992.0;
    QTest::newRow("sixteen significant digits") << u"0.1000000000000001 1/3"_qs << 0.43333333333333346;
}

void RulesTest::amount_text()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::optional<double> value = amount_text_value(text);
    QVERIFY(value);
    QVERIFY2(same_double(*value, expected), qPrintable(number_text(*value)));
    // Both entry points must give the same bits for the same text.
    QVERIFY(same_double(parse_fraction_text(text), expected));
}

void RulesTest::amount_text_rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("zero denominator") << u"1/0"_qs;
    // Fraction parts are unsigned digit runs with no point. The solidus must touch both numerator
    // and denominator.
    QTest::newRow("point in denominator") << u"1/2.5"_qs;
    QTest::newRow("point in numerator") << u"1.5/2"_qs;
    QTest::newRow("sign after solidus") << u"1/-2"_qs;
    QTest::newRow("spaced solidus") << u"1 / 2"_qs;
    QTest::newRow("point alone") << u"."_qs;
    QTest::newRow("sign alone") << u"-"_qs;
    QTest::newRow("word") << u"abc"_qs;
    QTest::newRow("infinity word") << u"inf"_qs;
    QTest::newRow("nan word") << u"nan"_qs;
    QTest::newRow("beyond the double range") << u"1e400"_qs;
    QTest::newRow("exponent without digits") << u"1e"_qs;
    QTest::newRow("exponent on a fraction") << u"1/2e3"_qs;
    QTest::newRow("hexadecimal") << u"0x10"_qs;
    // An underscore is accepted only alone and between two digits.
    QTest::newRow("double underscore") << u"1__000"_qs;
    QTest::newRow("leading underscore") << u"_1"_qs;
    QTest::newRow("trailing underscore") << u"1_"_qs;
    QTest::newRow("underscore next to the point") << u"1_.5"_qs;
    QTest::newRow("comma decimal") << u"1,5"_qs;
    QTest::newRow("vulgar fraction") << u"\u00BD"_qs;
    QTest::newRow("superscript digit") << u"\u00B2"_qs;
    QTest::newRow("mongolian vowel separator does not separate") << u"1\u180E1/2"_qs;
    QTest::newRow("zero width space does not separate") << u"1\u200B1/2"_qs;
    // A single piece that fails to parse makes the whole text fail.
    QTest::newRow("one bad piece spoils the sum") << u"1 1/2 x"_qs;
}

void RulesTest::amount_text_rejects()
{
    QFETCH(QString, text);
    QVERIFY(!amount_text_value(text));
    QVERIFY_THROWS_EXCEPTION(InputError, parse_fraction_text(text));
}

void RulesTest::amount_text_blank_and_failure_messages()
{
    // Whitespace alone is a zero amount for `amount_text_value`, but `parse_fraction_text` rejects
    // it. The rejected text includes U+00A0 and U+001C as blanks.
    QCOMPARE(amount_text_value(u" \t"_qs), 0.0);
    try {
        parse_fraction_text(u" \u00A0\u001C"_qs);
        QFAIL("blank text was accepted");
    } catch (const InputError &error) {
        QCOMPARE(error.message(), u"Amount cannot be blank."_qs);
        QCOMPARE(failure_kind(error), u"input"_qs);
    }
    try {
        parse_fraction_text(u" abc "_qs);
        QFAIL("a word was accepted");
    } catch (const InputError &error) {
        QVERIFY2(error.message().contains(u"'abc'"_qs), qPrintable(error.message()));
        // `failure_kind` separates blank input from unparseable text. The message quotes the text
        // without its surrounding spaces.
        QCOMPARE(failure_kind(error), u"amount text"_qs);
    }
}

// Generated mixed numbers and sums against an exact sum built from the same parts and rounded by
// an independent conversion.
void RulesTest::amount_text_rounds_exact_sums_once()
{
    // The fixed seed makes every run generate the same 3000 cases.
    QRandomGenerator random(42);
    for (int round = 0; round < 3000; ++round) {
        QStringList pieces;
        mpq_class sum = 0;
        // Each case has one to four pieces. About a quarter are negative, and a fifth of the
        // others get an explicit "+".
        const int count = 1 + int(random.bounded(4));
        for (int i = 0; i < count; ++i) {
            const bool negative = random.bounded(4) == 0;
            const QString sign = negative ? u"-"_qs : (random.bounded(5) == 0 ? u"+"_qs : QString());
            mpq_class value;
            QString text;
            if (random.bounded(2) == 0) {
                const mpz_class numerator(random.bounded(100000u));
                // The denominator is between 1 and 999, so a generated fraction never divides by
                // zero.
                const mpz_class denominator(1 + random.bounded(999u));
                text = decimal_text(numerator) + u'/' + decimal_text(denominator);
                value = mpq_class(numerator, denominator);
            } else {
                // Shifting a 64-bit random value right by 1 to 63 bits spreads the digit count
                // from none to 19.
                const mpz_class digits(static_cast<unsigned long>(random.generate64() >> (1 + random.bounded(63))));
                const int point = int(random.bounded(8));
                const int exponent = int(random.bounded(61)) - 30;
                QString digit_text = decimal_text(digits);
                // Zeros are padded on the left so at least one digit stays before the point. For
                // example, digits 5 with point 3 become "0005", which is "0.005".
                while (digit_text.size() <= point)
                    digit_text.prepend(u'0');
                text = digit_text.left(digit_text.size() - point) +
                    (point ? u"."_qs + digit_text.right(point) : QString()) +
                    (exponent ? u"e"_qs + QString::number(exponent) : QString());
                mpz_class scale;
                mpz_ui_pow_ui(scale.get_mpz_t(), 10, unsigned(std::abs(exponent - point)));
                // The value is digits × 10^(exponent − point). For example, "0.005e2" is 5 × 10^(2
                // − 3) = 1/2.
                value = exponent - point >= 0 ? mpq_class(digits * scale) : mpq_class(digits, scale);
            }
            // A value built from an unreduced numerator and denominator must be put in canonical
            // form before GMP arithmetic.
            value.canonicalize();
            sum += negative ? mpq_class(-value) : value;
            pieces << sign + text;
        }
        const QString text = pieces.join(u' ');
        const std::optional<double> value = amount_text_value(text);
        QVERIFY2(value, qPrintable(text));
        const std::optional<mpq_class> exact = amount_text_exact(text);
        QVERIFY2(exact && *exact == sum, qPrintable(text));
        const double expected = reference::nearest_double(sum);
        // The sign of a zero result is not compared.
        QVERIFY2(same_double(*value, expected) || (*value == 0 && expected == 0),
                 qPrintable(text + u" gave "_qs + number_text(*value) + u", expected "_qs + number_text(expected)));
    }
}

void RulesTest::amount_text_with_huge_exponents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    // 1 + 2^-53 lies exactly halfway between 1 and the next double, 1 + 2^-52.
    const QString tie = u"1 1.1102230246251565404236316680908203125e-16"_qs; // 1 + 2^-53
    QTest::newRow("huge exponent fails") << u"1e1000000000"_qs << std::optional<double>();
    QTest::newRow("tiny exponent is zero") << u"1e-1000000000"_qs << std::optional<double>(0.0);
    // `amount_text_value` gets 0.5 here, even though `amount_text_exact` returns nothing for the
    // same text in the rows below.
    QTest::newRow("huge pieces cancel exactly") << u"1e999999999 -1e999999999 1/2"_qs << std::optional<double>(0.5);
    QTest::newRow("huge pieces that do not cancel fail") << u"1e999999999 -1e999999998"_qs << std::optional<double>();
    // Exponents too large for 64 bits still have to cancel or fail correctly.
    QTest::newRow("huge exponent beyond 64 bits cancels")
        << u"1e99999999999999999999 -1e99999999999999999999 2"_qs << std::optional<double>(2.0);
    QTest::newRow("huge exponents beyond 64 bits differ")
        << u"1e99999999999999999999 -1e99999999999999999998"_qs << std::optional<double>();
    QTest::newRow("exact tie rounds to even") << tie << std::optional<double>(1.0);
    // Any positive remainder, however small, puts the sum above the midpoint, so it rounds up to 1
    // + 2^-52. A negative remainder puts it below, so it rounds to 1.
    QTest::newRow("a far tiny piece breaks the tie upwards")
        << tie + u" 1e-999999999"_qs << std::optional<double>(1.0000000000000002);
    QTest::newRow("a far tiny negative piece keeps it down")
        << tie + u" -1e-999999999"_qs << std::optional<double>(1.0);
    QTest::newRow("cancelled huge pieces leave the tiny one")
        << u"5e999999999 -5e999999999 1e-320"_qs << std::optional<double>(1e-320);
    // Leading zeros do not make an exponent large; the exponent here is −1, giving 0.1.
    QTest::newRow("leading zeros in a long exponent")
        << u"1e-0000000000000000000000000000001"_qs << std::optional<double>(0.1);
}

void RulesTest::amount_text_with_huge_exponents()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    const std::optional<double> value = amount_text_value(text);
    // Whether a value exists is compared first, and the bits only when both exist.
    QCOMPARE(value.has_value(), expected.has_value());
    if (value)
        QVERIFY2(same_double(*value, *expected), qPrintable(number_text(*value)));
}

void RulesTest::amount_text_exact_stays_within_its_powers_of_ten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<mpq_class>>("expected");
    QTest::newRow("mixed number") << u" 1 1/2 "_qs << std::optional(mpq_class(3, 2));
    QTest::newRow("decimal is a tenth") << u"0.1"_qs << std::optional(mpq_class(1, 10));
    QTest::newRow("thirds sum to one") << u"1/3 1/3 1/3"_qs << std::optional(mpq_class(1));
    QTest::newRow("at the largest power down")
        << u"1e-1000"_qs << std::optional(mpq_class(1, mpz_class("1" + std::string(1000, '0'))));
    QTest::newRow("beyond it") << u"1e-1001"_qs << std::optional<mpq_class>();
    QTest::newRow("huge pieces that cancel are not built")
        << u"1e999999999 -1e999999999 1/2"_qs << std::optional<mpq_class>();
    QTest::newRow("beyond the double range") << u"1e400"_qs << std::optional<mpq_class>();
    QTest::newRow("no number") << u"1/0"_qs << std::optional<mpq_class>();
    QTest::newRow("blank is zero") << u" "_qs << std::optional(mpq_class(0));
}

void RulesTest::amount_text_exact_stays_within_its_powers_of_ten()
{
    QFETCH(QString, text);
    QFETCH(std::optional<mpq_class>, expected);
    QCOMPARE(amount_text_exact(text), expected);
}

void RulesTest::amount_text_at_double_range_edges()
{
    const double smallest = std::numeric_limits<double>::denorm_min();
    // The exact tie at 2^-1075 rounds to the even neighbour, which is zero.
    QVERIFY(same_double(*amount_text_value(half_smallest_subnormal_text()), 0.0));
    // Any extra positive amount tips it to the smallest subnormal.
    QVERIFY(same_double(*amount_text_value(half_smallest_subnormal_text() + u" 1e-400"_qs), smallest));
    // Both decimals lie above 2^-1075 and below 3 × 2^-1075, so each rounds to the smallest
    // subnormal.
    QVERIFY(same_double(*amount_text_value(u"2.4703282292062328e-324"_qs), smallest));
    QVERIFY(same_double(*amount_text_value(u"3e-324"_qs), smallest));
    // Just below the smallest normal, the parser must give the same double as the compiler's
    // literal.
    QVERIFY(same_double(*amount_text_value(u"2.2250738585072011e-308"_qs), 2.2250738585072011e-308));

    const QString threshold = decimal_text(overflow_threshold());
    // The midpoint overflows. Subtracting 1 puts the sum below the midpoint, so it rounds to the
    // maximum, and the negative side behaves the same way.
    QVERIFY(!amount_text_value(threshold));
    QCOMPARE(*amount_text_value(threshold + u" -1"_qs), std::numeric_limits<double>::max());
    QCOMPARE(*amount_text_value(u"-"_qs + threshold + u" 1"_qs), -std::numeric_limits<double>::max());
    QVERIFY(!amount_text_value(u"-"_qs + threshold));
}

// A single decimal piece with an optional sign is allowed. Fractions, several pieces and blank
// text fail. Underflow and "-0.0" keep the minus sign, which `same_double` detects.
void RulesTest::decimal_number_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("surrounding whitespace") << u" 2.5 "_qs << std::optional<double>(2.5);
    QTest::newRow("leading point") << u".5"_qs << std::optional<double>(0.5);
    QTest::newRow("underscore") << u"1_5"_qs << std::optional<double>(15.0);
    QTest::newRow("negative") << u"-3"_qs << std::optional<double>(-3.0);
    QTest::newRow("negative zero keeps its sign") << u"-0.0"_qs << std::optional<double>(-0.0);
    QTest::newRow("negative underflow keeps its sign") << u"-1e-400"_qs << std::optional<double>(-0.0);
    QTest::newRow("fullwidth digits") << u"\uFF11\uFF12"_qs << std::optional<double>(12.0);
    QTest::newRow("fraction form is not decimal") << u"1/2"_qs << std::optional<double>();
    QTest::newRow("two pieces") << u"1 000"_qs << std::optional<double>();
    QTest::newRow("hexadecimal") << u"0x10"_qs << std::optional<double>();
    QTest::newRow("infinity word") << u"inf"_qs << std::optional<double>();
    QTest::newRow("infinity spelled out") << u"-Infinity"_qs << std::optional<double>();
    QTest::newRow("nan word") << u"NaN"_qs << std::optional<double>();
    QTest::newRow("beyond the double range") << u"1e999"_qs << std::optional<double>();
    QTest::newRow("blank") << u"  "_qs << std::optional<double>();
}

void RulesTest::decimal_number_text()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    const std::optional<double> value = decimal_number_value(text);
    QCOMPARE(value.has_value(), expected.has_value());
    if (value)
        QVERIFY2(same_double(*value, *expected), qPrintable(number_text(*value)));
}

void RulesTest::positive_float_failures_data()
{
    QTest::addColumn<QString>("text");
    for (const char16_t *text :
         {u"0", u"-1", u"1e-400", u"abc", u"", u"1/2", u"1 000", u"0x10", u"inf", u"nan", u"1e999"})
        QTest::newRow(QString::fromUtf16(text).toUtf8().constData()) << QString::fromUtf16(text);
}

void RulesTest::positive_float_failures()
{
    QFETCH(QString, text);
    try {
        parse_positive_float(text, u"People eating"_qs);
        QFAIL("accepted");
    } catch (const InputError &error) {
        // Every rejection, whether zero, negative, underflowed, unparseable or blank, gives this
        // one message built from the field label.
        QCOMPARE(error.message(), u"People eating must be a number greater than 0."_qs);
    }
}
