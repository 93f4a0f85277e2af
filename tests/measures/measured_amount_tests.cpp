/*
 * Checks measured_amount_text, which turns an exact rational amount and a written unit into the
 * text shown for a chosen measure system. A table of worked cases pins down the rules. Two further
 * sets run the function against measures_reference::measured_text, a brute-force model, on seeded
 * random inputs and on a dense kitchen grid, and the as-written system is checked against
 * reference::nearest_sixteenth_text. The remaining tests tie the labels of the scale and measure
 * choices to their window texts, and check that each shown unit word reads back through
 * normalize_unit and exact_unit_size as the size the reference gives it.
 */
#include "measures_test.h"

#include "exact_numbers.h"
#include "kitchen_measures.h"
#include "measures_messages.h"
#include "measures_reference.h"
#include "reference_arithmetic.h"
#include "units.h"

#include <QRandomGenerator>
#include <QTest>

using namespace recipe;
using measures_reference::fraction;

namespace {

// Formats a failure as amount, unit, actual and expected text. GMP prints the amount as an exact
// fraction such as 7/15.
QString mismatch(const mpq_class &amount, const std::string &unit, const QString &actual, const std::string &expected)
{
    return u"%1 %2: got %3, expected %4"_qs.arg(QString::fromStdString(amount.get_str()), QString::fromStdString(unit),
                                                actual, QString::fromStdString(expected));
}

} // namespace

// The labels are compared in enum order, so renaming or reordering either side shows up here.
void MeasuresTest::choice_names_are_the_window_texts()
{
    QCOMPARE(scale_input_label(ScaleInput::scale_by), u"Scale by"_qs);
    QCOMPARE(scale_input_label(ScaleInput::measures), u"Measures"_qs);
    const QStringList ways{scale_by_name(ScaleBy::people), scale_by_name(ScaleBy::factor),
                           scale_by_name(ScaleBy::ingredient_on_hand), scale_by_name(ScaleBy::pan_size)};
    QCOMPARE(ways, (QStringList{u"People"_qs, u"Factor"_qs, u"Ingredient on hand"_qs, u"Pan size"_qs}));
    const QStringList measures{measures_name(Measures::as_written), measures_name(Measures::kitchen),
                               measures_name(Measures::metric), measures_name(Measures::us)};
    QCOMPARE(measures, (QStringList{u"As written"_qs, u"Kitchen"_qs, u"Metric"_qs, u"US"_qs}));
}

// Rows are grouped as kitchen volume choices, metric conversion and rounding, weights and US
// measures, then counts and edge amounts. fraction(n, d) builds the exact rational n/d.
void MeasuresTest::measured_amounts_data()
{
    QTest::addColumn<mpq_class>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<Measures>("measures");
    QTest::addColumn<QString>("expected");
    const Measures kitchen = Measures::kitchen;
    const Measures metric = Measures::metric;
    const Measures us = Measures::us;

    QTest::newRow("eight tablespoons are half a cup") << mpq_class(8) << u"tbsp"_qs << kitchen << u"1/2 cup"_qs;
    QTest::newRow("a third of two tablespoons is two teaspoons")
        << fraction(2, 3) << u"tbsp"_qs << kitchen << u"2 tsp"_qs;
    // 7/15 cup is 7 7/15 tbsp, so 7 1/2 tbsp is within 10% and is used as a single measure.
    QTest::newRow("7/15 cup is seven and a half tablespoons")
        << fraction(7, 15) << u"cup"_qs << kitchen << u"7 1/2 tbsp"_qs;
    QTest::newRow("5/32 tsp: 1/8 tsp is 20% short, so as written")
        << fraction(5, 32) << u"tsp"_qs << kitchen << u"2/13 tsp"_qs;
    // 5/24 cup is 3 1/3 tbsp, which is exactly 3 tbsp + 1 tsp. Still, 3 1/2 tbsp is only 5% over
    // and wins as a single measure.
    QTest::newRow("one measure 5% off beats an exact pair")
        << fraction(5, 24) << u"cup"_qs << kitchen << u"3 1/2 tbsp"_qs;
    // For 9/8 cups, 1 cup is 11% short and 1 1/4 cups is 11% over, so the exact 1 cup + 2 tbsp is
    // used.
    QTest::newRow("no single measure within 10% takes two")
        << fraction(9, 8) << u"cups"_qs << kitchen << u"1 cup + 2 tbsp"_qs;
    // 1 1/2 tbsp is 4 1/2 tsp, exactly 10% short of 5 tsp, which the rule still accepts.
    QTest::newRow("exactly 10% off is still used") << mpq_class(5) << u"tsp"_qs << kitchen << u"1 1/2 tbsp"_qs;
    // 1 1/2 tbsp + 1/2 tsp and 1 tbsp + 2 tsp are both 5 tsp: the one with more in the larger unit.
    QTest::newRow("just beyond 10% takes a second measure")
        << fraction(5001, 1000) << u"tsp"_qs << kitchen << u"1 1/2 tbsp + 1/2 tsp"_qs;
    // 2 fl oz is exactly both 4 tbsp and 1/4 cup, and the cup is chosen.
    QTest::newRow("equally exact: the larger unit") << mpq_class(2) << u"fl oz"_qs << kitchen << u"1/4 cup"_qs;
    QTest::newRow("a cup and a third") << fraction(4, 3) << u"cups"_qs << kitchen << u"1 1/3 cups"_qs;
    QTest::newRow("pints in cups") << fraction(3, 2) << u"pint"_qs << kitchen << u"3 cups"_qs;
    QTest::newRow("one cup is singular") << mpq_class(1) << u"C"_qs << kitchen << u"1 cup"_qs;
    QTest::newRow("the written word's case does not matter")
        << fraction(1, 3) << u"Cups"_qs << kitchen << u"1/3 cup"_qs;
    QTest::newRow("too little to measure is as written") << fraction(1, 20) << u"tsp"_qs << kitchen << u"1/16 tsp"_qs;
    // 1/72 cup reads as 0 in cups but is exactly 2/3 tsp, since a cup holds 48 tsp.
    QTest::newRow("as written would read 0: teaspoons") << fraction(1, 72) << u"cup"_qs << kitchen << u"2/3 tsp"_qs;
    QTest::newRow("as written would read 0: millilitres") << fraction(3, 2000) << u"l"_qs << metric << u"1 1/2 ml"_qs;
    QTest::newRow("0 in the smallest unit too") << fraction(1, 1000) << u"tsp"_qs << kitchen << u"0 tsp"_qs;

    // A US cup is about 236.6 ml, shown to the whole millilitre.
    QTest::newRow("a cup in millilitres") << mpq_class(1) << u"cup"_qs << metric << u"237 ml"_qs;
    QTest::newRow("half a litre in millilitres") << fraction(1, 2) << u"l"_qs << kitchen << u"500 ml"_qs;
    QTest::newRow("litres to the hundredth") << mpq_class(1234) << u"ml"_qs << kitchen << u"1.23 l"_qs;
    QTest::newRow("litres without trailing zeros") << mpq_class(1500) << u"ml"_qs << kitchen << u"1.5 l"_qs;
    QTest::newRow("whole litres") << mpq_class(2) << u"liters"_qs << kitchen << u"2 l"_qs;
    QTest::newRow("999.4 ml stay millilitres") << fraction(4997, 5) << u"ml"_qs << kitchen << u"999 ml"_qs;
    // 999.5 ml rounds to the even 1000, which moves the result into litres. The next row rounds
    // 12.5 ml to the even 12 the same way.
    QTest::newRow("999.5 ml round to 1000, so litres") << fraction(1999, 2) << u"ml"_qs << kitchen << u"1 l"_qs;
    QTest::newRow("halfway goes to even") << fraction(25, 2) << u"ml"_qs << kitchen << u"12 ml"_qs;
    QTest::newRow("1/8 tsp is 0.62 ml, so as written") << fraction(1, 8) << u"tsp"_qs << metric << u"1/8 tsp"_qs;
    // 11/5 lb is about 997.9 g and stays in grams. 3 lb is about 1360.8 g and switches to
    // kilograms shown to the hundredth.
    QTest::newRow("pounds in grams") << fraction(11, 5) << u"lb"_qs << metric << u"998 g"_qs;
    QTest::newRow("pounds in kilograms") << mpq_class(3) << u"lb"_qs << metric << u"1.36 kg"_qs;

    QTest::newRow("eight ounces are half a pound") << mpq_class(8) << u"oz wt"_qs << us << u"1/2 lb"_qs;
    QTest::newRow("a pound and two ounces") << mpq_class(18) << u"oz wt"_qs << kitchen << u"1 lb + 2 oz wt"_qs;
    QTest::newRow("ounces below a pound") << mpq_class(5) << u"oz wt"_qs << kitchen << u"5 oz wt"_qs;
    QTest::newRow("pounds in quarters") << fraction(13, 10) << u"lb"_qs << kitchen << u"1 1/4 lb"_qs;
    // 250 g is about 8.8 oz, rounded to 9. 1 kg is about 2.20 lb and is shown as 2 1/4 lb.
    QTest::newRow("250 g in ounces") << mpq_class(250) << u"g"_qs << us << u"9 oz wt"_qs;
    QTest::newRow("a kilogram in pounds") << mpq_class(1) << u"kg"_qs << us << u"2 1/4 lb"_qs;
    // 250 ml is about 1.06 US cups, so a single cup, about 5% less, is chosen.
    QTest::newRow("250 ml is a cup, 5% less") << mpq_class(250) << u"ml"_qs << us << u"1 cup"_qs;
    QTest::newRow("5 ml is a teaspoon") << mpq_class(5) << u"ml"_qs << us << u"1 tsp"_qs;
    QTest::newRow("'oz' is a fluid ounce") << mpq_class(4) << u"oz"_qs << us << u"1/2 cup"_qs;

    // Counts, with no unit or a unit that is not a measure, are given in halves. 1/3 goes to 1/2
    // and 8/3 to 2 1/2, and a tie such as 1 1/4 or 1 3/4 goes to the whole number. Any amount
    // above 0 shows at least 1/2.
    QTest::newRow("a third of an egg is half") << fraction(1, 3) << QString() << kitchen << u"1/2"_qs;
    QTest::newRow("1 1/4 goes to the whole number") << fraction(5, 4) << QString() << us << u"1"_qs;
    QTest::newRow("1 3/4 goes to the whole number") << fraction(7, 4) << QString() << metric << u"2"_qs;
    QTest::newRow("never 0 above 0") << fraction(1, 100) << u"can"_qs << kitchen << u"1/2 can"_qs;
    QTest::newRow("an unknown unit is a count") << fraction(8, 3) << u"handful"_qs << kitchen << u"2 1/2 handful"_qs;
    QTest::newRow("a count stays a count in Metric") << fraction(3, 2) << u"cloves"_qs << metric << u"1 1/2 cloves"_qs;
    QTest::newRow("zero is as written") << mpq_class(0) << u"cup"_qs << kitchen << u"0 cup"_qs;
    QTest::newRow("negative is as written") << fraction(-3, 2) << u"cup"_qs << kitchen << u"-2 1/2 cup"_qs;
    QTest::newRow("as written keeps the unit as typed")
        << fraction(1, 3) << u"Cups"_qs << Measures::as_written << u"1/3 Cups"_qs;
}

void MeasuresTest::measured_amounts()
{
    QFETCH(mpq_class, amount);
    QFETCH(QString, unit);
    QFETCH(Measures, measures);
    QFETCH(QString, expected);
    QCOMPARE(measured_amount_text(amount, unit, measures), expected);
}

// The unit spellings include abbreviations, plurals, case variants, the empty unit and counts, so
// unit recognition is exercised along with the choice of measures.
void MeasuresTest::measured_amounts_match_brute_force()
{
    const std::vector<std::string> units{"cup",  "C",      "tbsp",  "Tbsp.", "tsp",   "T",      "fl oz", "oz",
                                         "pint", "quarts", "gal",   "ml",    "l",     "liters", "g",     "kg",
                                         "lb",   "pounds", "oz wt", "",      "pinch", "cloves", "can",   "handful"};
    const std::vector<std::pair<Measures, std::string>> choices{
        {Measures::kitchen, "kitchen"}, {Measures::metric, "metric"}, {Measures::us, "us"}};
    // A fixed seed keeps the 1500 cases the same on every run, so any failure can be reproduced.
    QRandomGenerator random(20);
    for (int round = 0; round < 1500; ++round) {
        const std::string &unit = units[random.bounded(int(units.size()))];
        // Amounts from a few hundredths of the unit to a few hundred, with any denominator; half of
        // them small, where pairs of measures and the 10% rule decide.
        const int largest_denominator = random.bounded(2) == 0 ? 400 : 8;
        // Numerators run from 1 to 400 and denominators from 1 to 400 or 1 to 8, so amounts range
        // from 1/400 to 400.
        const mpq_class amount = fraction(1 + random.bounded(400), 1 + random.bounded(largest_denominator));
        const auto &[measures, name] = choices[random.bounded(int(choices.size()))];
        const QString actual = measured_amount_text(amount, QString::fromStdString(unit), measures);
        const std::string expected = measures_reference::measured_text(amount, unit, name);
        QVERIFY2(actual.toStdString() == expected,
                 qPrintable(mismatch(amount, unit, actual, expected) + u" ("_qs + measures_name(measures) + u')'));
    }
}

void MeasuresTest::kitchen_sweep_matches_brute_force()
{
    // Every eighth of a teaspoon up to 1 1/2 cups, and a point between each two: the grid on which the
    // measures lie, where ties, pairs and the 10% rule meet. From 1 1/4 cups on, cup amounts lie at
    // most 1/4 cup apart, so a single one is always within 10%.
    int pairs = 0;
    // 384 eighths of a teaspoon make a cup (48 tsp per cup), and 32 half ounces make a pound. The
    // first loop therefore stops at 576 eighths, which is 1 1/2 cups.
    constexpr long eighths_per_cup = 384;
    constexpr long halves_per_pound = 32;
    for (long eighths = 1; eighths <= eighths_per_cup * 3 / 2; ++eighths)
        for (const mpq_class &offset : {mpq_class(0), fraction(3, 7)}) {
            const mpq_class cups = (eighths + offset) / eighths_per_cup;
            const QString actual = measured_amount_text(cups, u"cup"_qs, Measures::kitchen);
            const std::string expected = measures_reference::measured_text(cups, "cup", "kitchen");
            QVERIFY2(actual.toStdString() == expected, qPrintable(mismatch(cups, "cup", actual, expected)));
            // Counts the results that combine two measures.
            pairs += actual.contains(u" + "_qs) ? 1 : 0;
        }
    // The same for every half ounce up to three pounds.
    for (long halves = 1; halves <= halves_per_pound * 3; ++halves)
        for (const mpq_class &offset : {mpq_class(0), fraction(3, 7)}) {
            const mpq_class pounds = (halves + offset) / halves_per_pound;
            const QString actual = measured_amount_text(pounds, u"lb"_qs, Measures::kitchen);
            const std::string expected = measures_reference::measured_text(pounds, "lb", "kitchen");
            QVERIFY2(actual.toStdString() == expected, qPrintable(mismatch(pounds, "lb", actual, expected)));
            pairs += actual.contains(u" + "_qs) ? 1 : 0;
        }
    // At least 100 pair results show that the sweep reaches the cases where two measures are
    // combined, not just single ones.
    QVERIFY2(pairs >= 100, qPrintable(QString::number(pairs)));
}

void MeasuresTest::as_written_is_the_pretty_fraction()
{
    // Seed 21 gives 500 fixed amounts, with numerators from -1000 to 2999 and denominators from 1
    // to 200, so negatives and zero are covered.
    QRandomGenerator random(21);
    for (int round = 0; round < 500; ++round) {
        const mpq_class amount = fraction(long(random.bounded(4000)) - 1000, 1 + random.bounded(200));
        // As written keeps the unit exactly as typed, and an empty unit adds no trailing space.
        for (const QString &unit : {u"cups"_qs, QString(), u"Pinch"_qs})
            QCOMPARE(measured_amount_text(amount, unit, Measures::as_written).toStdString(),
                     reference::nearest_sixteenth_text(amount) + (unit.isEmpty() ? "" : " " + unit.toStdString()));
    }
}

void MeasuresTest::shown_units_read_back_as_the_same_quantity()
{
    // Both cup and cups are expected to read back as the reference size of a cup.
    const std::vector<std::pair<ShownUnit, std::string>> shown{
        {ShownUnit::cup, "cup"}, {ShownUnit::cups, "cup"}, {ShownUnit::tbsp, "tbsp"}, {ShownUnit::tsp, "tsp"},
        {ShownUnit::ml, "ml"},   {ShownUnit::l, "l"},      {ShownUnit::lb, "lb"},     {ShownUnit::oz_wt, "oz wt"},
        {ShownUnit::g, "g"},     {ShownUnit::kg, "kg"}};
    for (const auto &[unit, reference_word] : shown) {
        const QString word = shown_unit_word(unit);
        // Each shown word must survive normalize_unit and have an exact size, equal to the
        // reference's base-unit size for the matching word.
        const std::optional<ExactSize> size = exact_unit_size(normalize_unit(word));
        QVERIFY2(size, qPrintable(word));
        QCOMPARE(exact_value(*size), measures_reference::size_of(reference_word)->base);
    }
}
