/*
 * Checks how numbers are turned into text in three forms: full decimal text for doubles and
 * integer-or-floating `NumberValue`s, text rounded to two decimals, and the nearest
 * whole-and-fraction form with denominators up to sixteen. Table tests fix exact expected strings.
 * Property tests add two more checks: random bit patterns must read back to the very same double,
 * and pretty fractions must match a brute-force search over exact rationals. The `reference`
 * helpers supply exact rational values for doubles, so results can be compared without floating
 * rounding.
 */
#include "rules_test.h"

#include "amounts.h"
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

constexpr double inf = std::numeric_limits<double>::infinity();

// Builds a run of `n` copies of one character, for expected texts too long to spell out.
QString repeated(char16_t c, int n)
{
    return QString(n, QChar(c));
}

} // namespace

// The rows pin the switch points. Whole values keep a trailing ".0". Small values stay positional
// down to 1e-4 and use exponent form from 1e-5, with at least two exponent digits.
// 9999999999999998 stays positional while 1e16 becomes "1e+16". 0.1 + 0.2 needs seventeen
// significant digits to name its double.
void RulesTest::number_text_of_doubles_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole value ends in .0") << 4.0 << u"4.0"_qs;
    QTest::newRow("whole value with zeros") << 100.0 << u"100.0"_qs;
    QTest::newRow("zero") << 0.0 << u"0.0"_qs;
    QTest::newRow("negative zero") << -0.0 << u"-0.0"_qs;
    QTest::newRow("half") << 0.5 << u"0.5"_qs;
    QTest::newRow("ten to the minus four is positional") << 1e-4 << u"0.0001"_qs;
    QTest::newRow("ten to the minus five is exponent form") << 1e-5 << u"1e-05"_qs;
    QTest::newRow("exponent form with point") << 1.5e-5 << u"1.5e-05"_qs;
    QTest::newRow("three-digit exponent") << 1e-300 << u"1e-300"_qs;
    QTest::newRow("ten to the sixteen") << 1e16 << u"1e+16"_qs;
    QTest::newRow("largest positional whole") << 9999999999999998.0 << u"9999999999999998.0"_qs;
    QTest::newRow("one third") << 1.0 / 3 << (u"0."_qs + repeated(u'3', 16));
    QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << u"0.30000000000000004"_qs;
    QTest::newRow("negative") << -2.5 << u"-2.5"_qs;
    QTest::newRow("smallest subnormal") << 5e-324 << u"5e-324"_qs;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << u"1.7976931348623157e+308"_qs;
    QTest::newRow("infinity") << inf << u"inf"_qs;
    QTest::newRow("negative infinity") << -inf << u"-inf"_qs;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"nan"_qs;
}

// The plain double overload and a floating `NumberValue` must give the same text for every row.
void RulesTest::number_text_of_doubles()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(number_text(value), expected);
    QCOMPARE(number_text(NumberValue::floating(value)), expected);
}

// An integer value prints with no ".0" and in full at any length, while a floating 3 keeps ".0".
void RulesTest::number_text_of_integers()
{
    QCOMPARE(number_text(NumberValue::integer(3)), u"3"_qs);
    QCOMPARE(number_text(NumberValue::integer(-2)), u"-2"_qs);
    QCOMPARE(number_text(NumberValue::floating(3.0)), u"3.0"_qs);
    const mpz_class huge("123456789012345678901234567890", 10);
    QCOMPARE(number_text(NumberValue::integer(huge)), u"123456789012345678901234567890"_qs);
    // An integer beyond the double range converts to infinity, a long one to the nearest double.
    QCOMPARE(NumberValue::integer(mpz_class(1) << 1100).to_double(), inf);
    // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2, and the tie goes to the even mantissa,
    // 2^53. 2^53 + 3 lies halfway between 2^53 + 2 and 2^53 + 4, and goes up to 2^53 + 4 =
    // 9007199254740996.
    QCOMPARE(NumberValue::integer((mpz_class(1) << 53) + 1).to_double(), 9007199254740992.0);
    QCOMPARE(NumberValue::integer((mpz_class(1) << 53) + 3).to_double(), 9007199254740996.0);
}

void RulesTest::number_text_reads_back_for_random_bit_patterns()
{
    // A fixed seed makes a failing pattern repeat on every run.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random.generate64();
        // Patterns are spread by i % 4: a quarter subnormal, a quarter near 1, and half with any
        // bits at all.
        switch (i % 4) {
        case 0: // subnormal
            // The mask keeps the sign and the 52 mantissa bits and clears the exponent field,
            // which gives a subnormal or a signed zero.
            bits &= 0x800FFFFFFFFFFFFFull;
            break;
        case 1: // near 1, where kitchen amounts live
            // Sets the biased exponent to 1013 through 1032, so magnitudes lie from 2^-10 up to
            // just under 2^10.
            bits = (bits & 0x800FFFFFFFFFFFFFull) | (std::uint64_t(1023 + int(random.bounded(20)) - 10) << 52);
            break;
        default: // any finite pattern, huge ones included
            break;
        }
        const double value = std::bit_cast<double>(bits);
        // Infinities and NaNs have no single bit pattern to read back, so they are skipped.
        if (!std::isfinite(value))
            continue;
        const QString text = number_text(value);
        const std::optional<double> back = decimal_number_value(text);
        // Comparing bits rather than values also catches a lost negative zero; the failing text is
        // printed.
        QVERIFY2(back && std::bit_cast<std::uint64_t>(*back) == bits, qPrintable(text));
    }
}

// 0.125 and 0.375 are exact in binary, so they show ties to even. 201/200 and 2.675 are stored
// just below the decimal half, so they round down. This shows that the exact binary value is what
// gets rounded. 1e20 / 4 prints positionally as 25 followed by 18 zeros.
void RulesTest::two_decimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one and a half") << 1.5 << u"1.50"_qs;
    QTest::newRow("an eighth ties to even below") << 0.125 << u"0.12"_qs;
    QTest::newRow("three eighths ties to even above") << 0.375 << u"0.38"_qs;
    QTest::newRow("one third") << 1.0 / 3 << u"0.33"_qs;
    QTest::newRow("201/200 lies below 1.005") << 201.0 / 200 << u"1.00"_qs;
    QTest::newRow("2.675 lies below the tie") << 2.675 << u"2.67"_qs;
    QTest::newRow("zero") << 0.0 << u"0.00"_qs;
    QTest::newRow("tiny") << 1e-300 << u"0.00"_qs;
    QTest::newRow("positional at any size") << 1e20 / 4 << (u"25"_qs + repeated(u'0', 18) + u".00"_qs);
}

void RulesTest::two_decimals()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(two_decimals_text(value), expected);
    // The exact form rounds the same value the same way (a rational has no negative zero).
    if (!(value == 0 && std::signbit(value)))
        QCOMPARE(two_decimals_text(reference::exact(value)), expected);
}

// Each value goes to the nearest fraction with a denominator from 1 to 16. For example, 3/32 =
// 0.09375 is 0.0028 from 1/11 but 0.00625 from 1/10. A tie at k/32 beside a whole number goes to
// the whole number. A negative value takes the floor as its whole part plus a positive fraction,
// and a negative result that shows as zero prints "0".
void RulesTest::pretty_fraction_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half") << 0.5 << u"1/2"_qs;
    QTest::newRow("one and a half") << 1.5 << u"1 1/2"_qs;
    QTest::newRow("whole") << 2.0 << u"2"_qs;
    QTest::newRow("0.33 is a third") << 0.33 << u"1/3"_qs;
    QTest::newRow("2.2") << 2.2 << u"2 1/5"_qs;
    QTest::newRow("0.7 uses tenths") << 0.7 << u"7/10"_qs;
    QTest::newRow("3/32 is nearest 1/11") << 3.0 / 32 << u"1/11"_qs;
    QTest::newRow("0.95") << 0.95 << u"15/16"_qs;
    QTest::newRow("0.97 rounds to one") << 0.97 << u"1"_qs;
    QTest::newRow("15.99") << 15.99 << u"16"_qs;
    QTest::newRow("3.125") << 3.125 << u"3 1/8"_qs;
    QTest::newRow("4.22675 uses thirteenths") << 4.22675 << u"4 3/13"_qs;
    QTest::newRow("0.01 shows zero") << 0.01 << u"0"_qs;
    QTest::newRow("1/32 ties to zero") << 1.0 / 32 << u"0"_qs;
    QTest::newRow("31/32 ties to one") << 31.0 / 32 << u"1"_qs;
    QTest::newRow("33/32 ties to one") << 33.0 / 32 << u"1"_qs;
    QTest::newRow("63/32 ties to two") << 63.0 / 32 << u"2"_qs;
    QTest::newRow("just above 1/32") << std::nextafter(1.0 / 32, 1.0) << u"1/16"_qs;
    QTest::newRow("negative takes the floor") << -1.5 << u"-2 1/2"_qs;
    QTest::newRow("negative small") << -0.01 << u"0"_qs;
    QTest::newRow("negative zero") << -0.0 << u"0"_qs;
}

void RulesTest::pretty_fraction()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(to_pretty_fraction(value), expected);
}

// Huge values print every digit of their exact integer: 1e300 as a double has 301 digits, and the
// largest double has 309. Infinity and NaN raise `std::domain_error`.
void RulesTest::pretty_fraction_of_huge_values()
{
    QCOMPARE(to_pretty_fraction(1e20), u"1"_qs + repeated(u'0', 20));
    QCOMPARE(to_pretty_fraction(NumberValue::integer(4)), u"4"_qs);
    const QString big = to_pretty_fraction(1e300);
    QCOMPARE(big.size(), 301);
    QCOMPARE(big, QString::fromStdString(reference::exact(1e300).get_num().get_str()));
    QCOMPARE(to_pretty_fraction(std::numeric_limits<double>::max()).size(), 309);
    QVERIFY_THROWS_EXCEPTION(std::domain_error, to_pretty_fraction(inf));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, to_pretty_fraction(std::numeric_limits<double>::quiet_NaN()));
}

void RulesTest::pretty_fraction_matches_brute_force_search()
{
    // Compares against a reference that searches every candidate fraction over the double's exact
    // rational value, and prints the value, result and expectation on a mismatch.
    auto check = [](double value) {
        const std::string expected = reference::nearest_sixteenth_text(reference::exact(value));
        const QString actual = to_pretty_fraction(value);
        if (actual.toStdString() != expected)
            QFAIL(qPrintable(
                u"%1: got %2, expected %3"_qs.arg(number_text(value), actual, QString::fromStdString(expected))));
    };
    // Every k/32 is a candidate tie; its neighbouring doubles must fall to the nearer side.
    for (int k = 0; k <= 32 * 40; ++k) {
        // Steps of 1/32 from 0 to 40 are exact doubles, so each one is a real tie or a sixteenth.
        const double value = k / 32.0;
        check(value);
        check(std::nextafter(value, 0.0));
        check(std::nextafter(value, inf));
    }
    // Random values in [0, 20), in [0, 1e6) and in (-10, 0] cover fractions, large whole parts and
    // negatives.
    QRandomGenerator random(7);
    for (int i = 0; i < 3000; ++i) {
        check(random.generateDouble() * 20);
        check(random.generateDouble() * 1e6);
        check(-random.generateDouble() * 10);
    }
    // Rationals that no double holds, not in lowest terms, with ties at k/32 among them.
    for (int i = 0; i < 3000; ++i) {
        // Numerators run from -50000 to 149999 and denominators from 1 to 3000. `mpq_class` does
        // not reduce on construction, so the unreduced form must give the same text as the
        // canonical one.
        const mpq_class value(mpz_class(long(random.bounded(200000)) - 50000), mpz_class(1 + random.bounded(3000)));
        mpq_class reduced = value;
        reduced.canonicalize();
        const std::string expected = reference::nearest_sixteenth_text(reduced);
        QCOMPARE(to_pretty_fraction(value).toStdString(), expected);
        QCOMPARE(to_pretty_fraction(reduced).toStdString(), expected);
    }
    // Exact ties k/32 up to 4, as rationals, so no nearby double stands in for the tie.
    for (int k = 0; k <= 32 * 4; ++k) {
        mpq_class tie(k, 32);
        tie.canonicalize();
        QCOMPARE(to_pretty_fraction(tie).toStdString(), reference::nearest_sixteenth_text(tie));
    }
}
