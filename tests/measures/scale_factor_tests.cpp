/*
 * Tests the three ways of finding a scale factor: from typed factor text, from an ingredient on
 * hand, and from two pan sizes. Results are compared against exact rationals built with the
 * reference helpers. Each data slot fills a QTest table, and the matching test slot fetches each
 * row and checks the factor's rational part, its power of π and the 'Scaled for' sentence. Failure
 * tables pass the input to failure_of, which turns the raised InputError into its message so the
 * text can be compared exactly. The last test checks that factor_bounds brackets a factor
 * involving π tightly, using a 2000-bit π as the exact value.
 */
#include "measures_test.h"

#include "amount_on_hand.h"
#include "input_error.h"
#include "measures_reference.h"
#include "pan_size.h"
#include "scale_factor.h"

#include <QTest>

using namespace recipe;
using measures_reference::cup_ml;
using measures_reference::fraction;
using measures_reference::pound_g;

namespace {

// The message of the InputError that call raises, or a note that it raised none.
template<typename Call>
QString failure_of(Call call)
{
    // Only InputError is caught, so any other exception escapes and fails the test. A call that
    // returns normally yields the marker text, which never matches an expected message.
    try {
        call();
    } catch (const InputError &error) {
        return error.message();
    }
    return u"(no failure)"_qs;
}

Ingredient ingredient(const QString &name, double amount, const QString &unit)
{
    // The needed amount goes in as a double. 0.75, 250 and 500 are exact in binary, so the
    // expected factors below are plain fractions.
    return {name, NumberValue::floating(amount), unit};
}

PanSize pan(PanShape shape, const QString &size, LengthUnit unit, const QString &width = QString())
{
    // The width comes last and defaults to empty, since only rectangles read it.
    return {shape, size, width, unit};
}

} // namespace

void MeasuresTest::factor_from_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<mpq_class>("factor");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("whole") << u"2"_qs << mpq_class(2) << u"Scaled for: factor 2"_qs;
    // '0.1' is read as exactly 1/10, not as the nearest double.
    QTest::newRow("decimal is exact") << u"0.1"_qs << fraction(1, 10) << u"Scaled for: factor 0.1"_qs;
    QTest::newRow("fraction") << u"1/2"_qs << fraction(1, 2) << u"Scaled for: factor 1/2"_qs;
    QTest::newRow("mixed number") << u"1 1/2"_qs << fraction(3, 2) << u"Scaled for: factor 1 1/2"_qs;
    QTest::newRow("a third stays a third") << u"1/3"_qs << fraction(1, 3) << u"Scaled for: factor 1/3"_qs;
    // Leading, trailing and inner whitespace, including a no-break space and a tab, is trimmed and
    // collapsed to a single space in the sentence, while the value stays 3/2.
    QTest::newRow("whitespace collapses in the sentence")
        << u" 1\u00A0\t1/2 "_qs << fraction(3, 2) << u"Scaled for: factor 1 1/2"_qs;
}

void MeasuresTest::factor_from_text()
{
    QFETCH(QString, text);
    QFETCH(mpq_class, factor);
    QFETCH(QString, sentence);
    const ScaleFactor found = recipe::factor_from_text(text);
    QCOMPARE(found.rational, factor);
    // A typed factor never carries π.
    QCOMPARE(found.pi_power, 0);
    QCOMPARE(found.scaled_for, sentence);
}

void MeasuresTest::factor_text_failures_data()
{
    QTest::addColumn<QString>("text");
    // Each row is named by its own text, and all ten must fail with the same message: empty,
    // blank, zero, negative, not a number, division by zero, or a magnitude beyond double range in
    // either direction.
    for (const char *text : {"", "  ", "0", "-1", "1 -1", "abc", "1/0", "2x", "1e400", "1e-2000"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void MeasuresTest::factor_text_failures()
{
    QFETCH(QString, text);
    QCOMPARE(failure_of([&] { recipe::factor_from_text(text); }),
             u"Factor must be a number like 2, 1.5, 1/2 or 1 1/2, greater than 0."_qs);
}

void MeasuresTest::amount_on_hand_data()
{
    QTest::addColumn<Ingredient>("needed");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<mpq_class>("factor");
    QTest::addColumn<QString>("sentence");
    // The factor is the amount on hand over the recipe's amount, both in one base: 3 eggs over 2
    // gives 3/2.
    QTest::newRow("eggs without a unit") << ingredient(u"eggs"_qs, 2, QString()) << u"3"_qs << QString()
                                         << fraction(3, 2) << u"Scaled for: 3 eggs on hand instead of 2"_qs;
    // A unit that is blank after trimming takes the recipe's unit: 1 cup over 3/4 cup gives 4/3.
    QTest::newRow("blank unit means the recipe's")
        << ingredient(u"butter"_qs, 0.75, u"cup"_qs) << u"1"_qs << u" "_qs << fraction(4, 3)
        << u"Scaled for: 1 cup butter on hand instead of 3/4 cup"_qs;
    // 1/2 cup is 8 tbsp, and 8 over 4 gives 2. The sentence keeps both units exactly as typed.
    QTest::newRow("cups for tablespoons") << ingredient(u"oil"_qs, 4, u"tbsp"_qs) << u"1/2"_qs << u"cups"_qs
                                          << mpq_class(2) << u"Scaled for: 1/2 cups oil on hand instead of 4 tbsp"_qs;
    // 1.2 kg is 1200 g, and 1200 over 500 gives 12/5.
    QTest::newRow("kilograms for grams") << ingredient(u"flour"_qs, 500, u"g"_qs) << u"1.2"_qs << u"kg"_qs
                                         << fraction(12, 5) << u"Scaled for: 1.2 kg flour on hand instead of 500 g"_qs;
    QTest::newRow("pounds for grams") << ingredient(u"butter"_qs, 250, u"g"_qs) << u"1"_qs << u"lb"_qs
                                      << mpq_class(pound_g() / 250)
                                      << u"Scaled for: 1 lb butter on hand instead of 250 g"_qs;
    // 300 ml over one cup in ml; cup_ml keeps the division exact.
    QTest::newRow("millilitres for cups")
        << ingredient(u"milk"_qs, 1, u"cup"_qs) << u"300"_qs << u"ml"_qs << mpq_class(300 / cup_ml())
        << u"Scaled for: 300 ml milk on hand instead of 1 cup"_qs;
    // Plain 'oz' is a fluid ounce, 1/8 cup, so 4 oz over 1 cup gives 1/2.
    QTest::newRow("oz is a fluid ounce") << ingredient(u"milk"_qs, 1, u"cup"_qs) << u"4"_qs << u"oz"_qs
                                         << fraction(1, 2) << u"Scaled for: 4 oz milk on hand instead of 1 cup"_qs;
    // 4 oz wt is a quarter pound in grams, divided by 100 g.
    QTest::newRow("ounces by weight for grams")
        << ingredient(u"cheese"_qs, 100, u"g"_qs) << u"4"_qs << u"oz wt"_qs << mpq_class(pound_g() / 4 / 100)
        << u"Scaled for: 4 oz wt cheese on hand instead of 100 g"_qs;
    // Unknown units match regardless of case, and the sentence keeps the typed 'Cloves': 2 over 4
    // gives 1/2.
    QTest::newRow("the same unknown unit")
        << ingredient(u"garlic"_qs, 4, u"cloves"_qs) << u"2"_qs << u"Cloves"_qs << fraction(1, 2)
        << u"Scaled for: 2 Cloves garlic on hand instead of 4 cloves"_qs;
    // 'T' is sized as a teaspoon, cup/48, so 3 T over 2 tbsp (6 tsp) gives 1/2.
    QTest::newRow("short forms are their words")
        << ingredient(u"sugar"_qs, 2, u"tbsp"_qs) << u"3"_qs << u"T"_qs << fraction(1, 2)
        << u"Scaled for: 3 T sugar on hand instead of 2 tbsp"_qs;
}

void MeasuresTest::amount_on_hand()
{
    QFETCH(Ingredient, needed);
    QFETCH(QString, amount);
    QFETCH(QString, unit);
    QFETCH(mpq_class, factor);
    QFETCH(QString, sentence);
    const ScaleFactor found = factor_from_amount_on_hand(needed, amount, unit);
    QCOMPARE(found.rational, factor);
    QCOMPARE(found.pi_power, 0);
    QCOMPARE(found.scaled_for, sentence);
}

void MeasuresTest::amount_on_hand_failures_data()
{
    QTest::addColumn<Ingredient>("needed");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("message");
    // Volume given for a weight lists the weight units the recipe could take; the next row is the
    // reverse and lists volume units.
    QTest::newRow("volume for weight")
        << ingredient(u"flour"_qs, 200, u"g"_qs) << u"1"_qs << u"cups"_qs
        << u"Unit on hand 'cups' does not convert to 'g', the unit of flour in the recipe. Use a unit of weight: g, "
           "kg, lb or oz wt."_qs;
    QTest::newRow("weight for volume")
        << ingredient(u"milk"_qs, 1, u"cup"_qs) << u"100"_qs << u"g"_qs
        << u"Unit on hand 'g' does not convert to 'cup', the unit of milk in the recipe. Use a unit of volume: cups, "
           "tbsp, tsp, fl oz, ml or l."_qs;
    // Two different unknown units cannot convert, and the message offers the recipe's own unit.
    QTest::newRow("another count")
        << ingredient(u"garlic"_qs, 2, u"cloves"_qs) << u"1"_qs << u"head"_qs
        << u"Unit on hand 'head' does not convert to 'cloves', the unit of garlic in the recipe. Leave Unit on hand "
           "blank to use 'cloves'."_qs;
    QTest::newRow("a unit for an ingredient without one")
        << ingredient(u"eggs"_qs, 2, QString()) << u"100"_qs << u"g"_qs
        << u"Unit on hand 'g' does not convert: eggs has no unit in the recipe. Leave Unit on hand blank."_qs;
    QTest::newRow("amount on hand blank") << ingredient(u"eggs"_qs, 2, QString()) << u" "_qs << QString()
                                          << u"Amount on hand must be a number like 2, 1.5, 1/2 or 1 1/2, greater "
                                             "than 0."_qs;
    // '0/4' parses but is not greater than 0.
    QTest::newRow("amount on hand zero") << ingredient(u"eggs"_qs, 2, QString()) << u"0/4"_qs << QString()
                                         << u"Amount on hand must be a number like 2, 1.5, 1/2 or 1 1/2, greater "
                                            "than 0."_qs;
    // The recipe's amount of 0 is reported even though 'x' on hand is also invalid, so the
    // recipe's amount is checked first.
    QTest::newRow("the recipe's amount comes first")
        << ingredient(u"salt"_qs, 0, u"tsp"_qs) << u"x"_qs << QString()
        << u"The recipe's amount of salt must be greater than 0 to scale by what is on hand."_qs;
}

void MeasuresTest::amount_on_hand_failures()
{
    QFETCH(Ingredient, needed);
    QFETCH(QString, amount);
    QFETCH(QString, unit);
    QFETCH(QString, message);
    QCOMPARE(failure_of([&] { factor_from_amount_on_hand(needed, amount, unit); }), message);
}

void MeasuresTest::pan_sizes_data()
{
    QTest::addColumn<PanSize>("recipe_pan");
    QTest::addColumn<PanSize>("your_pan");
    QTest::addColumn<mpq_class>("rational");
    QTest::addColumn<int>("pi_power");
    QTest::addColumn<QString>("sentence");
    const auto cm = LengthUnit::cm;
    const auto inch = LengthUnit::inch;
    const mpq_class inch_cm = fraction(254, 100);
    // Round sizes are diameters compared by area, so π cancels: (23/20)^2 = 529/400.
    QTest::newRow("two round pans: π cancels")
        << pan(PanShape::round, u"20"_qs, cm) << pan(PanShape::round, u"23"_qs, cm) << fraction(529, 400) << 0
        << u"Scaled for: 23 cm round pan instead of 20 cm round pan"_qs;
    // (9/8)^2 = 81/64.
    QTest::newRow("two square pans in inches")
        << pan(PanShape::square, u"8"_qs, inch) << pan(PanShape::square, u"9"_qs, inch) << fraction(81, 64) << 0
        << u"Scaled for: 9 inch square pan instead of 8 inch square pan"_qs;
    // Rectangles multiply size by width, and inches are converted at 2.54 cm each, squared for
    // area. The width ' 33 ' is trimmed.
    QTest::newRow("inches against centimetres")
        << pan(PanShape::rectangle, u"9"_qs, inch, u"13"_qs) << pan(PanShape::rectangle, u"23"_qs, cm, u" 33 "_qs)
        << mpq_class(23 * 33 / (9 * 13 * inch_cm * inch_cm)) << 0
        << u"Scaled for: 23 × 33 cm rectangular pan instead of 9 × 13 inch rectangular pan"_qs;
    // (8 1/2 / 8)^2 = (17/16)^2 = 289/256.
    QTest::newRow("mixed numbers") << pan(PanShape::round, u"8"_qs, inch) << pan(PanShape::round, u"8 1/2"_qs, inch)
                                   << fraction(289, 256) << 0
                                   << u"Scaled for: 8 1/2 inch round pan instead of 8 inch round pan"_qs;
    // The square's area of 400 over the round pan's π·10^2 = 100π gives 4/π, so rational 4 with π
    // power -1.
    QTest::newRow("the recipe's pan round: divided by π")
        << pan(PanShape::round, u"20"_qs, cm) << pan(PanShape::square, u"20"_qs, cm) << mpq_class(4) << -1
        << u"Scaled for: 20 cm square pan instead of 20 cm round pan"_qs;
    // The round 9-inch area π·4.5^2 = 81π/4, over 64, gives 81π/256 with π power +1.
    QTest::newRow("your pan round: times π")
        << pan(PanShape::square, u"8"_qs, inch) << pan(PanShape::round, u"9"_qs, inch) << fraction(81, 256) << 1
        << u"Scaled for: 9 inch round pan instead of 8 inch square pan"_qs;
    // The square's width text is never parsed; 10 × 15 over 10 × 10 gives 3/2.
    QTest::newRow("a width is read for rectangles only")
        << pan(PanShape::square, u"10"_qs, cm, u"not read"_qs) << pan(PanShape::rectangle, u"10"_qs, cm, u"15"_qs)
        << fraction(3, 2) << 0 << u"Scaled for: 10 × 15 cm rectangular pan instead of 10 cm square pan"_qs;
}

void MeasuresTest::pan_sizes()
{
    QFETCH(PanSize, recipe_pan);
    QFETCH(PanSize, your_pan);
    QFETCH(mpq_class, rational);
    QFETCH(int, pi_power);
    QFETCH(QString, sentence);
    const ScaleFactor found = factor_from_pans(recipe_pan, your_pan);
    QCOMPARE(found.rational, rational);
    QCOMPARE(found.pi_power, pi_power);
    QCOMPARE(found.scaled_for, sentence);
}

void MeasuresTest::pan_size_failures_data()
{
    QTest::addColumn<PanSize>("recipe_pan");
    QTest::addColumn<PanSize>("your_pan");
    QTest::addColumn<QString>("message");
    const auto cm = LengthUnit::cm;
    // Both pans are invalid, but the recipe's size is reported.
    QTest::newRow("recipe's size first") << pan(PanShape::round, u""_qs, cm) << pan(PanShape::round, u"x"_qs, cm)
                                         << u"Recipe's pan size must be a number like 20, 22.5 or 8 1/2, greater "
                                            "than 0."_qs;
    // The recipe's width of 0 is reported ahead of your invalid size.
    QTest::newRow("recipe's width") << pan(PanShape::rectangle, u"20"_qs, cm, u"0"_qs)
                                    << pan(PanShape::round, u"x"_qs, cm)
                                    << u"Recipe's pan width must be a number like 20, 22.5 or 8 1/2, greater "
                                       "than 0."_qs;
    QTest::newRow("your size") << pan(PanShape::round, u"20"_qs, cm) << pan(PanShape::square, u"-3"_qs, cm)
                               << u"Your pan size must be a number like 20, 22.5 or 8 1/2, greater than 0."_qs;
    // A rectangle with no width fails on its width.
    QTest::newRow("your width") << pan(PanShape::round, u"20"_qs, cm) << pan(PanShape::rectangle, u"3"_qs, cm)
                                << u"Your pan width must be a number like 20, 22.5 or 8 1/2, greater than 0."_qs;
}

void MeasuresTest::pan_size_failures()
{
    QFETCH(PanSize, recipe_pan);
    QFETCH(PanSize, your_pan);
    QFETCH(QString, message);
    QCOMPARE(failure_of([&] { factor_from_pans(recipe_pan, your_pan); }), message);
}

void MeasuresTest::pi_bounds_hold_the_factor()
{
    // At 2000 bits this π is far finer than the widest bounds checked, 1024 bits, so products with
    // it are treated as exact here.
    const mpq_class pi = measures_reference::pi_reference();
    for (const int power : {1, -1}) {
        const ScaleFactor factor{fraction(81, 256), power, QString()};
        const mpq_class exact = power > 0 ? mpq_class(factor.rational * pi) : mpq_class(factor.rational / pi);
        for (const unsigned long bits : {64UL, 128UL, 1024UL}) {
            // The bounds must strictly contain the exact value and span at most
            // 2·exact/2^(bits-1). At 64 bits that is exact·2^-62.
            const FactorBounds bounds = factor_bounds(factor, bits);
            QVERIFY(bounds.lower < exact && exact < bounds.upper);
            // Within a relative 2^(1 - bits) on either side.
            mpq_class allowed = exact;
            allowed /= mpq_class(mpz_class(1) << (bits - 1));
            QVERIFY(bounds.upper - bounds.lower <= allowed * 2);
        }
    }
    // With no π, the bounds collapse to the rational itself at any precision.
    const ScaleFactor rational{fraction(3, 2), 0, QString()};
    QCOMPARE(factor_bounds(rational, 64).lower, fraction(3, 2));
    QCOMPARE(factor_bounds(rational, 64).upper, fraction(3, 2));
}
