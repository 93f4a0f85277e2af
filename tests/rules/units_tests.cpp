/*
 * Tests for unit-name normalisation, the cups-per-unit table, exact unit sizes and the servings
 * estimate built from them. Rows feed `normalize_unit` raw spellings, then look the result up in
 * the floating-point cups table and in the exact GMP-fraction table. The two tables are
 * cross-checked against each other. The estimate tests trace total cups, the servings rounding and
 * the ingredient count, and then the error messages and kinds for estimates that cannot be made.
 */
#include "rules_test.h"

#include "estimate_messages.h"
#include "input_error.h"
#include "units.h"

#include <QTest>

#include <limits>

using namespace recipe;

namespace {

// Only the amount and unit matter to the estimate, so every ingredient gets the same placeholder
// name.
Ingredient item(double amount, const QString &unit)
{
    return {u"x"_qs, NumberValue::floating(amount), unit};
}

// numerator / denominator in lowest terms, as GMP's arithmetic expects its operands.
mpq_class fraction(const mpz_class &numerator, const mpz_class &denominator)
{
    mpq_class value(numerator, denominator);
    value.canonicalize();
    return value;
}

} // namespace

// Case is folded except where capitals change meaning: T means teaspoon and C means cup. Points
// are removed, runs of spaces and no-break spaces become one space, and a lone oz is read as
// fluid.
void RulesTest::normalize_unit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capitalised") << u"Cups"_qs << u"cups"_qs;
    QTest::newRow("capital T is a teaspoon") << u"T"_qs << u"tsp"_qs;
    QTest::newRow("trailing point") << u"Tbsp."_qs << u"tbsp"_qs;
    QTest::newRow("capital C") << u"C"_qs << u"cup"_qs;
    QTest::newRow("fl. oz") << u"fl. oz"_qs << u"fl oz"_qs;
    QTest::newRow("spaces collapse") << u"Fl.  Oz"_qs << u"fl oz"_qs;
    QTest::newRow("oz is fluid") << u"OZ"_qs << u"floz"_qs;
    QTest::newRow("fluid oz") << u"fluid oz"_qs << u"fluid ounce"_qs;
    // With the point removed and no space left behind, "Fl.Oz" normalises to the joined form
    // "floz", unlike "fl. oz".
    QTest::newRow("Fl.Oz") << u"Fl.Oz"_qs << u"floz"_qs;
    QTest::newRow("no-break space inside") << u"fl\u00A0oz"_qs << u"fl oz"_qs;
    QTest::newRow("weight stays") << u"lb"_qs << u"lb"_qs;
    // A blank unit normalises to an empty QString rather than to spaces.
    QTest::newRow("blank") << u"  "_qs << QString();
    // Removing the point does not trim, so the space after it survives at the front.
    QTest::newRow("space left by a removed point") << u". cup"_qs << u" cup"_qs;
}

void RulesTest::normalize_unit()
{
    QFETCH(QString, unit);
    QFETCH(QString, expected);
    QCOMPARE(recipe::normalize_unit(unit), expected);
}

void RulesTest::volume_table_constants()
{
    // The table must hold 27 entries; a new or dropped spelling changes this count.
    QCOMPARE(VOLUME_TO_CUPS.size(), std::size_t(27));
    // A teaspoon is 1/48 cup, stored as the nearest double.
    QCOMPARE(*cups_per_unit(u"tsp"), 0.020833333333333332);
    QCOMPARE(*cups_per_unit(u"milliliters"), 0.0042267570629110525);
    // The litre entry is pinned at the rounded 4.22675, not 1000 times the millilitre entry.
    QCOMPARE(*cups_per_unit(u"l"), 4.22675);
    QVERIFY(!cups_per_unit(u"lb"));
    // The unspaced plural "fluidounces" has no entry, so it adds no volume.
    QVERIFY(!cups_per_unit(u"fluidounces"));
}

void RulesTest::exact_unit_sizes_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("system");
    QTest::addColumn<mpq_class>("size"); // ml or g
    // The definitions, written out here: a cup is 236.5882365 ml and a pound 453.59237 g.
    const mpq_class cup = fraction(2365882365, 10000000);
    const mpq_class pound = fraction(45359237, 100000);
    const auto us_volume = int(UnitSystem::us_volume);
    const auto metric_volume = int(UnitSystem::metric_volume);
    const auto us_weight = int(UnitSystem::us_weight);
    const auto metric_weight = int(UnitSystem::metric_weight);
    QTest::newRow("cup") << u"Cups"_qs << us_volume << cup;
    QTest::newRow("C is a cup") << u"C"_qs << us_volume << cup;
    // Tablespoon, teaspoon and fluid ounce are exact fractions of the cup (1/16, 1/48, 1/8), so
    // their rows derive from it rather than from rounded decimals.
    QTest::newRow("tablespoon") << u"Tbsp."_qs << us_volume << mpq_class(cup / 16);
    QTest::newRow("T is a teaspoon") << u"T"_qs << us_volume << mpq_class(cup / 48);
    QTest::newRow("oz is a fluid ounce") << u"oz"_qs << us_volume << mpq_class(cup / 8);
    QTest::newRow("fluid oz") << u"fluid oz"_qs << us_volume << mpq_class(cup / 8);
    QTest::newRow("pint") << u"pt"_qs << us_volume << mpq_class(cup * 2);
    QTest::newRow("quart") << u"quarts"_qs << us_volume << mpq_class(cup * 4);
    QTest::newRow("gallon") << u"gal"_qs << us_volume << mpq_class(cup * 16);
    QTest::newRow("millilitre") << u"ml"_qs << metric_volume << mpq_class(1);
    QTest::newRow("litre") << u"liters"_qs << metric_volume << mpq_class(1000);
    QTest::newRow("pound") << u"lbs"_qs << us_weight << pound;
    // 28.349523125 g is exactly the pound divided by 16.
    QTest::newRow("ounce weight") << u"Oz. Wt."_qs << us_weight << fraction(28349523125, 1000000000);
    QTest::newRow("gram") << u"grams"_qs << metric_weight << mpq_class(1);
    QTest::newRow("kilogram") << u"kg"_qs << metric_weight << mpq_class(1000);
}

void RulesTest::exact_unit_sizes()
{
    QFETCH(QString, unit);
    QFETCH(int, system);
    QFETCH(mpq_class, size);
    // Rows give raw spellings, so the unit is normalised first, as the application does before the
    // lookup.
    const std::optional<ExactSize> found = exact_unit_size(recipe::normalize_unit(unit));
    QVERIFY(found);
    QCOMPARE(int(found->system), system);
    // The found fraction is rebuilt in lowest terms, because `mpq_class` equality compares
    // numerator and denominator as stored.
    QCOMPARE(fraction(found->numerator, found->denominator), size);
}

void RulesTest::exact_sizes_leave_the_estimate_alone()
{
    // Count words, an empty unit, the bare word "ounce" and "fluidounces" must all have no exact
    // size.
    for (const QString &count : {u"pinch"_qs, u"cloves"_qs, u"can"_qs, QString(), u"ounce"_qs, u"fluidounces"_qs})
        QVERIFY2(!exact_unit_size(recipe::normalize_unit(count)), qPrintable(count));
    // Every word the estimate counts converts, and its cups agree with its exact size to the
    // estimate's own rounding (236.588 ml for a cup); weights and 'oz wt' add no volume.
    const mpq_class cup = fraction(2365882365, 10000000);
    for (const UnitWord &word : UNIT_WORDS) {
        const QString name = QStringView(word.word).toString();
        // Words flagged as short forms are skipped, so each remaining word is checked once.
        if (word.is_short_form())
            continue;
        const std::optional<double> cups = cups_per_unit(name);
        const std::optional<ExactSize> size = exact_unit_size(name);
        // A word has a cups value exactly when its exact size is a volume; weights have an exact
        // size but no cups.
        QCOMPARE(cups.has_value(), size && size->is_volume());
        if (!cups)
            continue;
        const mpq_class exact_cups = fraction(size->numerator, size->denominator) / cup;
        // The relative tolerance is 1/100000. For example, a litre is 1000/236.5882365 ≈ 4.2267528
        // exact cups against the stored 4.22675, a gap of about 6e-7 of the value.
        QVERIFY2(abs(exact_cups - mpq_class(*cups)) <= exact_cups / 100000, qPrintable(name));
    }
    QVERIFY(!cups_per_unit(u"oz wt"));
}

// The rows imply about 1.5 cups per serving, with ties rounded to even and a floor of one serving.
// For example, 2 cups + 1 cup + 2 tbsp is 3.125 cups and 3.125 / 1.5 ≈ 2.08, so 2 servings.
void RulesTest::estimate_data()
{
    QTest::addColumn<std::vector<Ingredient>>("ingredients");
    QTest::addColumn<long>("estimated");
    QTest::addColumn<double>("total_cups");
    QTest::addColumn<long>("counted");
    QTest::newRow("flour, milk, sugar") << std::vector{item(2, u"cups"_qs), item(1, u"cup"_qs), item(2, u"tbsp"_qs)}
                                        << 2L << 3.125 << 3L;
    // 3.75 cups / 1.5 = 2.5, which rounds to the even 2.
    QTest::newRow("2.5 ties down to even")
        << std::vector{item(2.5, u"cups"_qs), item(1.25, u"cups"_qs)} << 2L << 3.75 << 2L;
    // 5.25 cups / 1.5 = 3.5, which rounds to the even 4.
    QTest::newRow("3.5 ties up to even") << std::vector{item(3.5, u"cups"_qs), item(1.75, u"cups"_qs)} << 4L << 5.25
                                         << 2L;
    // 1/48 cup rounds to 0 servings, which is raised to 1.
    QTest::newRow("a teaspoon still serves one") << std::vector{item(1, u"tsp"_qs)} << 1L << 1.0 / 48 << 1L;
    // A pint is 2 cups, so 2.25 cups / 1.5 = 1.5, which rounds to the even 2.
    QTest::newRow("pint and a quarter cup")
        << std::vector{item(1, u"pt"_qs), item(0.25, u"cup"_qs)} << 2L << 2.25 << 2L;
    QTest::newRow("half a serving rounds to zero, then one") << std::vector{item(0.75, u"cup"_qs)} << 1L << 0.75 << 1L;
    QTest::newRow("250 ml") << std::vector{item(250, u"ml"_qs)} << 1L << 250 / 236.588 << 1L;
    // 48 teaspoons, 8 oz and 8 fl oz are one cup each, so 3 cups give 2 servings from 3 counted
    // ingredients.
    QTest::newRow("T, oz and fl nbsp oz count")
        << std::vector{item(48, u"T"_qs), item(8, u"oz"_qs), item(8, u"fl\u00A0oz"_qs)} << 2L << 3.0 << 3L;
    // The zero-cup item is still counted while the weight is not, so 2 ingredients are counted.
    QTest::newRow("zero amount counts, weight does not")
        << std::vector{item(0, u"cups"_qs), item(3, u"cups"_qs), item(2, u"lb"_qs)} << 2L << 3.0 << 2L;
}

void RulesTest::estimate()
{
    QFETCH(std::vector<Ingredient>, ingredients);
    QFETCH(long, estimated);
    QFETCH(double, total_cups);
    QFETCH(long, counted);
    const ServingsEstimate estimate = estimate_servings_from_ingredients(ingredients);
    QCOMPARE(estimate.estimated, mpz_class(estimated));
    // For doubles `QCOMPARE` uses Qt's fuzzy comparison, so a total such as 250 / 236.588 need not
    // match to the last bit.
    QCOMPARE(estimate.total_cups, total_cups);
    QCOMPARE(estimate.counted, counted);
}

void RulesTest::estimate_failures_data()
{
    QTest::addColumn<std::vector<Ingredient>>("ingredients");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("kind");
    const QString no_volume =
        u"Couldn't estimate servings from volume because none of the ingredients used measurable volume units like "
        "cups, tbsp, tsp, oz, ml, or liters."_qs;
    QTest::newRow("weight and count only")
        << std::vector{item(2, u"lb"_qs), item(3, QString())} << no_volume << u"input"_qs;
    // A zero total fails, even though a zero amount is counted when other volume is present.
    QTest::newRow("zero cups") << std::vector{item(0, u"cups"_qs)} << no_volume << u"input"_qs;
    QTest::newRow("fluidounces is no volume unit")
        << std::vector{item(2, u"fluidounces"_qs)} << no_volume << u"input"_qs;
    QTest::newRow("nothing") << std::vector<Ingredient>{} << no_volume << u"input"_qs;
    // Gallons of the largest double overflow to infinity once converted to cups. A NaN amount
    // takes the same "too large" path.
    const double huge = std::numeric_limits<double>::max();
    QTest::newRow("total overflows")
        << std::vector{item(huge, u"gallons"_qs)}
        << u"Couldn't estimate servings because the total volume of the ingredients is too large to measure."_qs
        << u"too large"_qs;
    QTest::newRow("stored NaN amount")
        << std::vector{item(std::numeric_limits<double>::quiet_NaN(), u"cups"_qs)}
        << u"Couldn't estimate servings because the total volume of the ingredients is too large to measure."_qs
        << u"too large"_qs;
}

void RulesTest::estimate_failures()
{
    QFETCH(std::vector<Ingredient>, ingredients);
    QFETCH(QString, message);
    QFETCH(QString, kind);
    // Only `InputError` is caught, so any other exception escapes and fails the row. Returning
    // normally reaches `QFAIL`.
    try {
        estimate_servings_from_ingredients(ingredients);
        QFAIL("estimated");
    } catch (const InputError &error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(failure_kind(error), kind);
    }
}

void RulesTest::estimate_messages()
{
    // The fields are, in order, 3 estimated servings, 4.5 total cups and 12 counted ingredients.
    // The messages show 4.5 cups as the mixed fraction "4 1/2".
    const ServingsEstimate estimate{mpz_class(3), 4.5, 12};
    QCOMPARE(original_servings_estimated_message(estimate),
             u"No original servings were listed, so I estimated 3 servings from about 4 1/2 cups across 12 "
             "volume-based ingredients."_qs);
    QCOMPARE(listed_servings_estimated_message(estimate),
             u"No servings were listed, so I estimated 3 servings from about 4 1/2 cups across 12 volume-based "
             "ingredients."_qs);
    QCOMPARE(servings_estimate_report(estimate),
             u"Estimated servings: 3\n\nMeasured volume found: 4 1/2 cups\nVolume-based ingredients counted: 12\n"
             "Rule used: about 1.5 cups per person."_qs);
}
