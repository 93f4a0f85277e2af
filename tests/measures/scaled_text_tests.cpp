/*
 * Tests the whole scaled recipe text produced by build_scaled_recipe for a scale request and a
 * measures choice. It is checked against the older build_scaled_output_text, against
 * measured_amount_text for each ingredient, and against full expected texts. Helpers build the
 * editor values and the three kinds of request. outcome runs a build, turns an InputError into a
 * 'failed: ' text, and records what was written back to Original servings and the estimate
 * message. Other tests fix the order in which input errors are reported, and check that a factor
 * with π, known only through bounds, still gives the exact text near halfway points.
 */
#include "measures_test.h"

#include "exact_numbers.h"
#include "input_error.h"
#include "measures_reference.h"
#include "number_text.h"
#include "reference_arithmetic.h"
#include "scaled_recipe_text.h"

#include <QTest>

#include <cmath>

using namespace recipe;
using measures_reference::fraction;

namespace {

using Rows = std::vector<IngredientRowTexts>;

// Each row is name, amount text and unit text; eggs have no unit and so count as a count.
const Rows PANCAKES{{u"flour"_qs, u"2"_qs, u"cups"_qs},
                    {u"milk"_qs, u"1.5"_qs, u"cups"_qs},
                    {u"eggs"_qs, u"2"_qs, QString()},
                    {u"baking powder"_qs, u"2"_qs, u"tsp"_qs}};

EditorValues editor(const QString &name, const QString &original, const QString &people, Rows rows)
{
    // Fields in order: recipe name, Original servings, People eating, ingredient rows.
    return {name, original, people, std::move(rows)};
}

ScaleRequest by_factor(const QString &factor)
{
    // A default-constructed request scales by People eating, as the banana bread row shows; each
    // helper sets only the fields its way reads.
    ScaleRequest request;
    request.by = ScaleBy::factor;
    request.factor = factor;
    return request;
}

ScaleRequest by_amount_on_hand(std::optional<std::size_t> row, const QString &amount, const QString &unit = {})
{
    ScaleRequest request;
    request.by = ScaleBy::ingredient_on_hand;
    // This indexes the ingredient table; nullopt means no ingredient is chosen.
    request.ingredient_row = row;
    request.amount_on_hand = amount;
    request.unit_on_hand = unit;
    return request;
}

ScaleRequest by_pans(const PanSize &recipe_pan, const PanSize &your_pan)
{
    ScaleRequest request;
    request.by = ScaleBy::pan_size;
    request.recipe_pan = recipe_pan;
    request.your_pan = your_pan;
    return request;
}

// The text, or "failed: " and the message; written receives what was written back to Original
// Servings.
QString outcome(const std::function<ScaledOutput(const std::function<void(const QString &)> &)> &build,
                QString *written = nullptr, std::optional<QString> *estimated = nullptr)
{
    try {
        // The callback stores only when a target was given. A build that never writes back leaves
        // *written unchanged, so callers start it empty.
        const ScaledOutput output = build([&](const QString &text) {
            if (written)
                *written = text;
        });
        // The estimate is read only on success; on failure it keeps whatever it held before.
        if (estimated)
            *estimated = output.estimated_message;
        return output.text;
    } catch (const InputError &error) {
        return u"failed: "_qs + error.message();
    }
}

} // namespace

void MeasuresTest::people_as_written_is_the_old_text_data()
{
    QTest::addColumn<EditorValues>("values");
    QTest::addColumn<Measures>("measures");
    // Every row runs through both builders with the default request.
    QTest::newRow("worked example") << editor(u"Pancakes"_qs, u"4"_qs, u"6"_qs, PANCAKES) << Measures::as_written;
    QTest::newRow("estimated servings") << editor(
                                               u"Bread"_qs, u" "_qs, u"6"_qs,
                                               {{u"flour"_qs, u"2"_qs, u"cups"_qs}, {u"milk"_qs, u"1"_qs, u"cup"_qs}})
                                        << Measures::as_written;
    QTest::newRow("thirds and a tiny amount")
        << editor(QString(), u"3"_qs, u"1"_qs,
                  {{u"sugar"_qs, u"2"_qs, u"tbsp"_qs}, {u"salt"_qs, u"0.05"_qs, u"tsp"_qs}})
        << Measures::as_written;
    QTest::newRow("huge people count") << editor(u"x"_qs, u"4"_qs, u"1e20"_qs, PANCAKES) << Measures::as_written;
    QTest::newRow("people eating fails after the estimate")
        << editor(u"x"_qs, QString(), u"x"_qs, PANCAKES) << Measures::as_written;
    QTest::newRow("overflowing amount") << editor(u"x"_qs, u"1"_qs, u"10"_qs, {{u"milk"_qs, u"1e308"_qs, u"cup"_qs}})
                                        << Measures::as_written;
    // 1e300 people over 1e-300 servings. Under kitchen measures the text must match only if the
    // old builder failed, but the written-back value and the estimate must match regardless.
    QTest::newRow("overflowing factor with kitchen measures")
        << editor(u"x"_qs, u"1e-300"_qs, u"1e300"_qs, PANCAKES) << Measures::kitchen;
    QTest::newRow("people eating fails with metric measures")
        << editor(u"x"_qs, u"4"_qs, u"0"_qs, PANCAKES) << Measures::metric;
}

void MeasuresTest::people_as_written_is_the_old_text()
{
    QFETCH(EditorValues, values);
    QFETCH(Measures, measures);
    QString old_written;
    QString new_written;
    std::optional<QString> old_estimate;
    std::optional<QString> new_estimate;
    const QString old_text = outcome([&](const auto &write) { return build_scaled_output_text(values, write); },
                                     &old_written, &old_estimate);
    const QString new_text =
        outcome([&](const auto &write) { return build_scaled_recipe(values, ScaleRequest{}, measures, write); },
                &new_written, &new_estimate);
    // Under converting measures the amounts may differ, so the texts must match only when nothing
    // is converted or when the old builder failed.
    if (measures == Measures::as_written || old_text.startsWith(u"failed: "_qs))
        QCOMPARE(new_text, old_text);
    QCOMPARE(new_written, old_written);
    QCOMPARE(new_estimate, old_estimate);
}

void MeasuresTest::people_with_measures_changes_only_amounts()
{
    const EditorValues values = editor(u"Stew"_qs, u"3"_qs, u"7"_qs,
                                       {{u"stock"_qs, u"1.5"_qs, u"l"_qs},
                                        {u"beef"_qs, u"2"_qs, u"lb"_qs},
                                        {u"oil"_qs, u"2"_qs, u"tbsp"_qs},
                                        {u"onions"_qs, u"2"_qs, QString()},
                                        {u"bay leaves"_qs, u"1"_qs, u"pinch"_qs}});
    // Splitting on blank lines gives blocks 0 to 6 (title, underline, servings, people, factor, an
    // empty block and 'Ingredients:'), and block 7 + i is ingredient i.
    const QStringList old_lines = build_scaled_output_text(values, [](const QString &) {}).text.split(u"\n\n"_qs);
    // 7 people over 3 servings.
    const mpq_class factor = fraction(7, 3);
    for (const Measures measures : {Measures::kitchen, Measures::metric, Measures::us}) {
        const QStringList lines =
            build_scaled_recipe(values, ScaleRequest{}, measures, [](const QString &) {}).text.split(u"\n\n"_qs);
        QCOMPARE(lines.size(), old_lines.size());
        QCOMPARE(lines.mid(0, 7), old_lines.mid(0, 7));
        for (std::size_t i = 0; i < values.rows.size(); ++i) {
            const IngredientRowTexts &row = values.rows[i];
            // The amount text passes through a double, then becomes the exact rational of that
            // double before scaling.
            const mpq_class scaled = reference::exact(row[1].toDouble()) * factor;
            // Count rows such as onions and the pinch go through the same function as unit rows.
            QCOMPARE(lines[7 + qsizetype(i)],
                     u"- "_qs + row[0] + u": "_qs + measured_amount_text(scaled, row[2], measures));
        }
    }
}

void MeasuresTest::scaled_text_by_each_way_data()
{
    QTest::addColumn<EditorValues>("values");
    QTest::addColumn<ScaleRequest>("request");
    QTest::addColumn<Measures>("measures");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("written");

    // People Eating holds no number: no way but People reads it.
    QTest::newRow("factor, as written")
        << editor(u"Pancakes"_qs, u"4"_qs, u"x"_qs, PANCAKES) << by_factor(u"1 1/2"_qs) << Measures::as_written
        << u"Pancakes\n\n========\n\nOriginal servings: 4\n\nPeople eating:    6\n\nScale factor:     1.50\n\n"
           "Scaled for: factor 1 1/2\n\n\n\nIngredients:\n\n- flour: 3 cups\n\n- milk: 2 1/4 cups\n\n- eggs: 3\n\n"
           "- baking powder: 3 tsp"_qs
        << QString();
    // 3 eggs on hand for 2 gives 3/2. Under kitchen measures, 3 tsp becomes 1 tbsp, an exact
    // match, because the teaspoon ladder stops at 2 3/4.
    QTest::newRow("eggs on hand, kitchen")
        << editor(u"Pancakes"_qs, u"4"_qs, u"x"_qs, PANCAKES) << by_amount_on_hand(2, u"3"_qs) << Measures::kitchen
        << u"Pancakes\n\n========\n\nOriginal servings: 4\n\nPeople eating:    6\n\nScale factor:     1.50\n\n"
           "Scaled for: 3 eggs on hand instead of 2\n\n\n\nIngredients:\n\n- flour: 3 cups\n\n- milk: 2 1/4 cups\n\n"
           "- eggs: 3\n\n- baking powder: 1 tbsp"_qs
        << QString();
    // Factor 529/400 = 1.3225. Flour is 2 cups ≈ 473.18 ml, × 1.3225 ≈ 625.8, shown as 626 ml.
    QTest::newRow("two round pans, metric")
        << editor(u"Cake"_qs, u"8"_qs, QString(),
                  {{u"flour"_qs, u"2"_qs, u"cups"_qs},
                   {u"butter"_qs, u"0.5"_qs, u"cup"_qs},
                   {u"sugar"_qs, u"1"_qs, u"cup"_qs}})
        << by_pans({PanShape::round, u"20"_qs, {}, LengthUnit::cm}, {PanShape::round, u"23"_qs, {}, LengthUnit::cm})
        << Measures::metric
        << u"Cake\n\n====\n\nOriginal servings: 8\n\nPeople eating:    10 7/12\n\nScale factor:     1.32\n\n"
           "Scaled for: 23 cm round pan instead of 20 cm round pan\n\n\n\nIngredients:\n\n- flour: 626 ml\n\n"
           "- butter: 156 ml\n\n- sugar: 313 ml"_qs
        << QString();
    // Factor 5/8. Sugar is 15/32 cup, exactly 7 1/2 tbsp. Eggs at 1.25 tie and round to 1, and
    // bananas at 1.875 become 2. Baking soda at 5/8 tsp has no ladder amount within 10%, since 1/2
    // and 3/4 both miss by 1/8, so it stays as written.
    QTest::newRow("banana bread for 5 instead of 8, kitchen")
        << editor(u"Banana Bread"_qs, u"8"_qs, u"5"_qs,
                  {{u"flour"_qs, u"2"_qs, u"cups"_qs},
                   {u"salt"_qs, u"0.25"_qs, u"tsp"_qs},
                   {u"melted butter"_qs, number_text(1.0 / 3), u"cup"_qs},
                   {u"sugar"_qs, u"0.75"_qs, u"cup"_qs},
                   {u"eggs"_qs, u"2"_qs, QString()},
                   {u"bananas"_qs, u"3"_qs, QString()},
                   {u"baking soda"_qs, u"1"_qs, u"tsp"_qs}})
        << ScaleRequest{} << Measures::kitchen
        << u"Banana Bread\n\n============\n\nOriginal servings: 8\n\nPeople eating:    5\n\nScale factor:     "
           u"0.62\n\n\n\n"
           "Ingredients:\n\n- flour: 1 1/4 cups\n\n- salt: 2/13 tsp\n\n- melted butter: 3 1/2 tbsp\n\n"
           "- sugar: 7 1/2 tbsp\n\n- eggs: 1\n\n- bananas: 2\n\n- baking soda: 5/8 tsp"_qs
        << QString();
    // 500 g ≈ 1.102 lb shows 1 lb, and 1000 ml ≈ 4.227 cups shows 4 1/4 cups. The pinch count
    // stays '2 pinch'.
    QTest::newRow("metric recipe doubled, US")
        << editor(u"Cr\u00EApes"_qs, u"4"_qs, QString(),
                  {{u"flour"_qs, u"250"_qs, u"g"_qs},
                   {u"milk"_qs, u"500"_qs, u"ml"_qs},
                   {u"eggs"_qs, u"3"_qs, QString()},
                   {u"salt"_qs, u"1"_qs, u"pinch"_qs}})
        << by_factor(u"2"_qs) << Measures::us
        << u"Cr\u00EApes\n\n======\n\nOriginal servings: 4\n\nPeople eating:    8\n\nScale factor:     2.00\n\n"
           "Scaled for: factor 2\n\n\n\nIngredients:\n\n- flour: 1 lb\n\n- milk: 4 1/4 cups\n\n- eggs: 6\n\n"
           "- salt: 2 pinch"_qs
        << QString();
    // Original servings is blank, so the estimate '2' is written back and factor 2 then gives 4
    // people. As written, the unit 'cup' is kept unchanged.
    QTest::newRow("estimated servings, then the factor")
        << editor(u"Bread"_qs, QString(), QString(),
                  {{u"flour"_qs, u"2"_qs, u"cups"_qs}, {u"milk"_qs, u"1"_qs, u"cup"_qs}})
        << by_factor(u"2"_qs) << Measures::as_written
        << u"Bread\n\n=====\n\nOriginal servings: 2\n\nPeople eating:    4\n\nScale factor:     2.00\n\n"
           "Scaled for: factor 2\n\n\n\nIngredients:\n\n- flour: 4 cups\n\n- milk: 2 cup"_qs
        << u"2"_qs;
    // 1/3 cup is 16/3 tbsp, and over 3 tbsp that gives 16/9 ≈ 1.78. 3 servings × 16/9 = 5 1/3
    // people, oil becomes 5 1/3 tbsp and vinegar 1 7/9 tbsp.
    QTest::newRow("cups on hand for tablespoons, exact factor")
        << editor(u"Dressing"_qs, u"3"_qs, QString(),
                  {{u"oil"_qs, u"3"_qs, u"tbsp"_qs}, {u"vinegar"_qs, u"1"_qs, u"tbsp"_qs}})
        << by_amount_on_hand(0, u"1/3"_qs, u"cup"_qs) << Measures::as_written
        << u"Dressing\n\n========\n\nOriginal servings: 3\n\nPeople eating:    5 1/3\n\nScale factor:     1.78\n\n"
           "Scaled for: 1/3 cup oil on hand instead of 3 tbsp\n\n\n\nIngredients:\n\n- oil: 5 1/3 tbsp\n\n"
           "- vinegar: 1 7/9 tbsp"_qs
        << QString();
}

void MeasuresTest::scaled_text_by_each_way()
{
    QFETCH(EditorValues, values);
    QFETCH(ScaleRequest, request);
    QFETCH(Measures, measures);
    QFETCH(QString, expected);
    QFETCH(QString, written);
    // This stays empty unless the build writes back.
    QString written_back;
    QCOMPARE(outcome([&](const auto &write) { return build_scaled_recipe(values, request, measures, write); },
                     &written_back),
             expected);
    QCOMPARE(written_back, written);
}

void MeasuresTest::scaled_text_with_a_round_and_a_square_pan()
{
    const PanSize round_pan{PanShape::round, u"20"_qs, {}, LengthUnit::cm};
    const PanSize square_pan{PanShape::square, u"20"_qs, {}, LengthUnit::cm};
    const EditorValues cake = editor(
        u"Cake"_qs, u"8"_qs, QString(),
        {{u"flour"_qs, u"2"_qs, u"cups"_qs}, {u"sugar"_qs, u"1"_qs, u"cup"_qs}, {u"eggs"_qs, u"2"_qs, QString()}});
    // Factor 4/π ≈ 1.273. 8 servings become about 10.19, flour about 2.546 cups shows 2 1/2 cups,
    // sugar about 1.273 cups shows 1 1/4 cups, and 2 eggs become about 2.546, which rounds to 2
    // 1/2.
    QCOMPARE(build_scaled_recipe(cake, by_pans(round_pan, square_pan), Measures::kitchen, [](const QString &) {}).text,
             u"Cake\n\n====\n\nOriginal servings: 8\n\nPeople eating:    10 3/16\n\nScale factor:     1.27\n\n"
             "Scaled for: 20 cm square pan instead of 20 cm round pan\n\n\n\nIngredients:\n\n- flour: 2 1/2 cups\n\n"
             "- sugar: 1 1/4 cups\n\n- eggs: 2 1/2"_qs);

    // The factor is 4/π. Look for egg counts whose scaled amount lies so close to a halfway point
    // (k + 1/4 or k + 3/4, where the nearest half changes) that the factor's first bounds fall on
    // either side of it; the text must still be the one the exact factor gives.
    const mpq_class pi = measures_reference::pi_reference();
    // An amount straddles when amount × lower and amount × upper lie on opposite sides of a
    // halfway point, so these bounds alone cannot decide the nearest half.
    const FactorBounds first = factor_bounds({4, -1, QString()}, 64);
    int straddling = 0;
    // The search stops after three straddling amounts or 4000 halfway points, whichever comes
    // first.
    for (int k = 1; k < 4000 && straddling < 3; ++k) {
        // (2k + 1)/4: k = 1 gives 3/4, and k = 2 gives 1 1/4.
        const mpq_class halfway = fraction(2 * k + 1, 4);
        // The double nearest the egg count whose exact scaled value is the halfway point.
        double amount = reference::nearest_double(halfway * pi / 4);
        // Steps through up to eight consecutive doubles upward, since the nearest one need not
        // straddle.
        for (int step = 0; step < 8; ++step, amount = std::nextafter(amount, 1e9)) {
            const mpq_class exact = exact_value(amount);
            if (!(exact * first.lower < halfway && halfway < exact * first.upper))
                continue;
            ++straddling;
            const EditorValues eggs =
                editor(u"Eggs"_qs, u"1"_qs, QString(), {{u"eggs"_qs, number_text(amount), QString()}});
            const QString text =
                build_scaled_recipe(eggs, by_pans(round_pan, square_pan), Measures::kitchen, [](const QString &) {
                }).text;
            // The expected text comes from the exact factor, using the 2000-bit π.
            const std::string expected = measures_reference::nearest_half_text(mpq_class(exact * 4 / pi));
            QCOMPARE(text.split(u"\n\n"_qs).last(), u"- eggs: "_qs + QString::fromStdString(expected));
        }
    }
    // At least one straddling amount must be found, or the loop checked nothing.
    QVERIFY2(straddling > 0, "no amount put a halfway point between the first bounds");
}

void MeasuresTest::scaled_text_failures_in_order_data()
{
    QTest::addColumn<EditorValues>("values");
    QTest::addColumn<ScaleRequest>("request");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written");
    const Rows milk{{u"milk"_qs, u"1"_qs, u"cup"_qs}};
    const QString factor_message = u"Factor must be a number like 2, 1.5, 1/2 or 1 1/2, greater than 0."_qs;
    const QString choose = u"Choose the ingredient you have on hand under Ingredient."_qs;
    // An unreadable amount cell is reported before the invalid factor 'x'.
    QTest::newRow("an amount cell before the factor")
        << editor(u"x"_qs, u"4"_qs, QString(), {{u"milk"_qs, u"lots"_qs, u"cup"_qs}}) << by_factor(u"x"_qs)
        << u"Amount 'lots' is not a number."_qs << QString();
    // A row whose name is blank counts as no ingredient.
    QTest::newRow("no ingredient before the factor")
        << editor(u"x"_qs, u"4"_qs, QString(), {{u" "_qs, u"1"_qs, u"cup"_qs}}) << by_factor(u"x"_qs)
        << u"Add at least one ingredient."_qs << QString();
    QTest::newRow("original servings before the factor")
        << editor(u"x"_qs, u"0"_qs, QString(), milk) << by_factor(u"x"_qs)
        << u"Original servings must be a number greater than 0."_qs << QString();
    // With servings blank, the estimate '2' is written back before factor '0' fails.
    QTest::newRow("the factor after the estimate is written")
        << editor(u"x"_qs, QString(), QString(), {{u"flour"_qs, u"3"_qs, u"cups"_qs}}) << by_factor(u"0"_qs)
        << factor_message << u"2"_qs;
    // Three ways of missing the ingredient row share one message: none chosen, a row with an empty
    // name, and an index past the last row.
    QTest::newRow("no ingredient chosen")
        << editor(u"x"_qs, u"4"_qs, QString(), milk) << by_amount_on_hand(std::nullopt, u"2"_qs) << choose << QString();
    QTest::newRow("a row without a name")
        << editor(u"x"_qs, u"4"_qs, QString(), {{u"milk"_qs, u"1"_qs, u"cup"_qs}, {u""_qs, u"1"_qs, u"cup"_qs}})
        << by_amount_on_hand(1, u"2"_qs) << choose << QString();
    QTest::newRow("a row beyond the table")
        << editor(u"x"_qs, u"4"_qs, QString(), milk) << by_amount_on_hand(1, u"2"_qs) << choose << QString();
    // 1e308 cups × 10 exceeds double range.
    QTest::newRow("scaled amount too large")
        << editor(u"x"_qs, u"4"_qs, QString(), {{u"milk"_qs, u"1e308"_qs, u"cup"_qs}}) << by_factor(u"10"_qs)
        << u"The scaled amount of milk is too large to show."_qs << QString();
    // Original servings of 1e308 fail with the factor message rather than a servings message.
    QTest::newRow("servings too large") << editor(u"x"_qs, u"1e308"_qs, QString(), milk) << by_factor(u"10"_qs)
                                        << u"The scale factor is too large to work with. Check Factor."_qs << QString();
    // The default request reads People eating, and -1 fails there.
    QTest::newRow("people eating with kitchen measures")
        << editor(u"x"_qs, u"4"_qs, u"-1"_qs, milk) << ScaleRequest{}
        << u"People eating must be a number greater than 0."_qs << QString();
}

void MeasuresTest::scaled_text_failures_in_order()
{
    QFETCH(EditorValues, values);
    QFETCH(ScaleRequest, request);
    QFETCH(QString, message);
    QFETCH(QString, written);
    QString written_back;
    // Every row runs under kitchen measures.
    QCOMPARE(outcome([&](const auto &write) { return build_scaled_recipe(values, request, Measures::kitchen, write); },
                     &written_back),
             u"failed: "_qs + message);
    QCOMPARE(written_back, written);
}
