/*
 * Checks the scaled recipe output built by `build_scaled_output_text` from editor field texts and
 * ingredient rows. It covers reading or estimating the original servings, gathering and validating
 * ingredient rows, and the exact layout of the output text. It also covers the directions, notes
 * and source sections that may end the text, the parsed parts kept beside the text, and which
 * error is raised first when several fields are wrong. The callback handed to the builder receives
 * the estimated servings text when the original servings are blank. The tests record or forbid
 * that call to check when an estimate is written back. The output puts a blank line between lines,
 * so splitting on "\n\n" gives one entry per line: name, underline, original servings, people
 * eating, scale factor, an empty entry, "Ingredients:", then one entry per ingredient.
 */
#include "rules_test.h"

#include "input_error.h"
#include "scaled_recipe.h"

#include <QTest>

using namespace recipe;

namespace {

using Rows = std::vector<IngredientRowTexts>;

// Fields in the order `EditorValues` declares them: recipe name, original servings text, people
// eating text, ingredient rows.
EditorValues editor(const QString &name, const QString &original, const QString &people, Rows rows)
{
    return {name, original, people, std::move(rows)};
}

// Builds and returns the text, failing the test on an InputError.
QString built_text(const EditorValues &values)
{
    // Servings must not be written back here, because every caller supplies original servings.
    return build_scaled_output_text(values, [](const QString &) { QFAIL("servings written back"); }).text;
}

QStringList text_lines(const QString &text)
{
    // The four newlines before "Ingredients:" leave an empty entry at index 5.
    return text.split(u"\n\n"_qs);
}

// Returns the message of the `InputError` raised, or an empty string if the build succeeds. Text
// written back before the error is still captured, and `kind` receives the `failure_kind` label.
QString error_of(const EditorValues &values, QString *written_back = nullptr, QString *kind = nullptr)
{
    try {
        build_scaled_output_text(values, [&](const QString &text) {
            if (written_back)
                *written_back = text;
        });
    } catch (const InputError &error) {
        if (kind)
            *kind = failure_kind(error);
        return error.message();
    }
    return QString();
}

} // namespace

// Typed servings stay floating even when whole, and surrounding spaces, including U+00A0, are
// trimmed. Blank or empty text gives an integer estimate along with its figures.
void RulesTest::original_servings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<NumberValue>("servings");
    QTest::addColumn<bool>("estimated");
    QTest::newRow("number is read") << u"2.5"_qs << NumberValue::floating(2.5) << false;
    QTest::newRow("whole number stays floating") << u"\u00A04 "_qs << NumberValue::floating(4) << false;
    QTest::newRow("blank estimates") << u" \t"_qs << NumberValue::integer(2) << true;
    QTest::newRow("empty estimates") << QString() << NumberValue::integer(2) << true;
}

void RulesTest::original_servings()
{
    QFETCH(QString, text);
    QFETCH(NumberValue, servings);
    QFETCH(bool, estimated);
    const std::vector<Ingredient> ingredients{{u"flour"_qs, NumberValue::floating(2), u"cups"_qs},
                                              {u"milk"_qs, NumberValue::floating(1), u"cup"_qs}};
    // Flour 2 cups and milk 1 cup give 3 total cups over 2 counted ingredients, which estimate 2
    // servings.
    const OriginalServings read = read_or_estimate_servings(text, ingredients);
    QCOMPARE(read.servings, servings);
    QCOMPARE(read.estimate.has_value(), estimated);
    if (estimated) {
        QCOMPARE(read.estimate->total_cups, 3.0);
        QCOMPARE(read.estimate->counted, 2L);
    }
}

void RulesTest::gather_ingredients_reads_rows()
{
    // A row with a blank name is dropped without its amount being read. A negative amount is kept,
    // " 1_0 " reads as 10, names and units are trimmed, and an empty unit stays empty.
    const Rows rows{{u" flour "_qs, u"2.0"_qs, u" cups "_qs},
                    {u"   "_qs, u"not read"_qs, u"x"_qs},
                    {u"eggs"_qs, u"-0.5"_qs, QString()},
                    {u"salt"_qs, u" 1_0 "_qs, u"pinch"_qs}};
    const std::vector<Ingredient> ingredients = gather_ingredients(rows);
    QCOMPARE(ingredients.size(), std::size_t(3));
    QCOMPARE(ingredients[0], (Ingredient{u"flour"_qs, NumberValue::floating(2.0), u"cups"_qs}));
    QCOMPARE(ingredients[1], (Ingredient{u"eggs"_qs, NumberValue::floating(-0.5), QString()}));
    QCOMPARE(ingredients[2].amount, NumberValue::floating(10.0));
}

void RulesTest::gather_ingredients_names_the_bad_cell()
{
    // Text, empty, a written fraction and "inf" are all refused. The message quotes the cell
    // exactly as typed, and the error is an amount cell error.
    for (const QString &cell : {u"abc"_qs, QString(), u"1/2"_qs, u"inf"_qs}) {
        try {
            gather_ingredients({{u"flour"_qs, cell, u"cups"_qs}});
            QFAIL("accepted");
        } catch (const InputError &error) {
            QCOMPARE(error.message(), u"Amount '%1' is not a number."_qs.arg(cell));
            QCOMPARE(failure_kind(error), u"amount cell"_qs);
        }
    }
}

void RulesTest::scaled_text_worked_example()
{
    // The factor is 6 / 4 = 1.5, so flour becomes 3 cups, milk 1.5 becomes 2.25 shown as "2 1/4",
    // eggs 3 with no trailing space since they have no unit, and baking powder 3 tsp. The
    // underline has the name's eight characters.
    const Rows rows{{u"flour"_qs, u"2"_qs, u"cups"_qs},
                    {u"milk"_qs, u"1.5"_qs, u"cups"_qs},
                    {u"eggs"_qs, u"2"_qs, QString()},
                    {u"baking powder"_qs, u"2"_qs, u"tsp"_qs}};
    const ScaledOutput output = build_scaled_output_text(editor(u"Pancakes"_qs, u"4"_qs, u"6"_qs, rows),
                                                         [](const QString &) { QFAIL("written"); });
    QCOMPARE(output.text,
             u"Pancakes\n\n========\n\nOriginal servings: 4\n\nPeople eating:    6\n\nScale factor:     1.50\n\n\n\n"
             "Ingredients:\n\n- flour: 3 cups\n\n- milk: 2 1/4 cups\n\n- eggs: 3\n\n- baking powder: 3 tsp"_qs);
    QCOMPARE(output.recipe_name, u"Pancakes"_qs);
    QVERIFY(!output.estimated_message);
}

void RulesTest::scaled_text_ends_with_directions_and_notes_data()
{
    // The fields are directions, notes and source, in that order.
    QTest::addColumn<DirectionsAndNotes>("written");
    QTest::addColumn<QString>("ending"); // what follows the last ingredient line

    QTest::newRow("none: the text as without them") << DirectionsAndNotes{} << QString();
    // Whitespace, including U+2029, in every field gives the same text as no fields at all.
    QTest::newRow("blank texts count as none")
        << DirectionsAndNotes{u" \n\u2029\t"_qs, u"\n \n"_qs, u" "_qs} << QString();
    // Lines split at CR LF, LF and U+2028. Each step is trimmed, blank lines are skipped, and
    // numbering counts only the kept steps. Each section follows four newlines.
    QTest::newRow("steps numbered in order, trimmed, blank lines dropped")
        << DirectionsAndNotes{u" Mix the batter. \r\n\n\nFry.\u2028Serve."_qs, {}, {}}
        << u"\n\n\n\nDirections:\n\n1. Mix the batter.\n\n2. Fry.\n\n3. Serve."_qs;
    QTest::newRow("notes keep their lines") << DirectionsAndNotes{{}, u"Best warm.\n\n  Keeps a day. "_qs, {}}
                                            << u"\n\n\n\nNotes:\n\nBest warm.\n\nKeeps a day."_qs;
    QTest::newRow("source alone") << DirectionsAndNotes{{}, {}, u" https://example.com/p "_qs}
                                  << u"\n\n\n\nSource: https://example.com/p"_qs;
    QTest::newRow("all three, in order")
        << DirectionsAndNotes{u"Mix.\nFry."_qs, u"Best warm."_qs, u"Grandma"_qs}
        << u"\n\n\n\nDirections:\n\n1. Mix.\n\n2. Fry.\n\n\n\nNotes:\n\nBest warm.\n\n\n\nSource: Grandma"_qs;
}

void RulesTest::scaled_text_ends_with_directions_and_notes()
{
    QFETCH(DirectionsAndNotes, written);
    QFETCH(QString, ending);
    // With factor 2 / 4 = 0.5, flour 2 cup becomes 1 cup and eggs 2 become 1.
    const QString without = u"x\n\n=\n\nOriginal servings: 4\n\nPeople eating:    2\n\nScale factor:     0.50\n\n\n\n"
                            "Ingredients:\n\n- flour: 1 cup\n\n- eggs: 1"_qs;
    EditorValues values =
        editor(u"x"_qs, u"4"_qs, u"2"_qs, {{u"flour"_qs, u"2"_qs, u"cup"_qs}, {u"eggs"_qs, u"2"_qs, QString()}});
    values.directions_and_notes = written;
    const ScaledOutput output = build_scaled_output_text(values, [](const QString &) { QFAIL("written"); });
    QCOMPARE(output.text, without + ending);

    // A printed page shows what the text shows.
    const ScaledRecipe &parts = output.parts;
    // The parts hold the same shown amounts and factor as the text, and the directions split by
    // `steps_from_text`.
    QCOMPARE(parts.ingredients,
             (std::vector<ScaledIngredient>{{u"flour"_qs, u"1"_qs, u"cup"_qs}, {u"eggs"_qs, u"1"_qs, {}}}));
    QCOMPARE(parts.scale_factor, u"0.50"_qs);
    QCOMPARE(parts.directions, steps_from_text(written.directions));
}

void RulesTest::scaled_text_lines_data()
{
    // `line` is an index into the text split on blank lines.
    QTest::addColumn<EditorValues>("values");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    const Rows cup{{u"milk"_qs, u"1"_qs, u"cup"_qs}};
    // A blank name becomes "Untitled Recipe", and the underline's 15 '=' match that title.
    QTest::newRow("blank name") << editor(u"  "_qs, u"4"_qs, u"4"_qs, cup) << 0 << u"Untitled Recipe"_qs;
    QTest::newRow("blank name underline") << editor(QString(), u"4"_qs, u"4"_qs, cup) << 1 << QString(15, u'=');
    // The pancake emoji is two UTF-16 units but one code point, so "Crêpes 🥞" gets 8 '=' and not
    // 9.
    QTest::newRow("underline counts code points")
        << editor(u"Cr\u00EApes \U0001F95E"_qs, u"4"_qs, u"4"_qs, cup) << 1 << QString(8, u'=');
    // Original servings print as a pretty fraction, and 5 / 2.5 gives a factor of 2.00.
    QTest::newRow("fractional servings") << editor(u"x"_qs, u"2.5"_qs, u"5"_qs, cup) << 2
                                         << u"Original servings: 2 1/2"_qs;
    QTest::newRow("factor of two") << editor(u"x"_qs, u"2.5"_qs, u"5"_qs, cup) << 4 << u"Scale factor:     2.00"_qs;
    QTest::newRow("a third") << editor(u"x"_qs, u"3"_qs, u"1"_qs, cup) << 4 << u"Scale factor:     0.33"_qs;
    QTest::newRow("a third of a cup") << editor(u"x"_qs, u"3"_qs, u"1"_qs, cup) << 7 << u"- milk: 1/3 cup"_qs;
    QTest::newRow("a third of two tbsp") << editor(u"x"_qs, u"3"_qs, u"1"_qs, {{u"sugar"_qs, u"2"_qs, u"tbsp"_qs}}) << 7
                                         << u"- sugar: 2/3 tbsp"_qs;
    QTest::newRow("no unit") << editor(u"x"_qs, u"3"_qs, u"1"_qs, {{u"egg"_qs, u"1"_qs, u" "_qs}}) << 7
                             << u"- egg: 1/3"_qs;
    // 0.125 / 4 = 0.03125 is 1/32, a tie that goes to 0, so the line shows "0 tsp".
    QTest::newRow("tiny amount shows zero")
        << editor(u"x"_qs, u"4"_qs, u"1"_qs, {{u"salt"_qs, u"0.125"_qs, u"tsp"_qs}}) << 7 << u"- salt: 0 tsp"_qs;
    QTest::newRow("unit kept as typed") << editor(u"x"_qs, u"4"_qs, u"4"_qs, {{u"rice"_qs, u"1"_qs, u"Cups"_qs}}) << 7
                                        << u"- rice: 1 Cups"_qs;
    // 201 / 200 = 1.005 is stored below the decimal half, so the factor shows 1.00 and the milk is
    // nearest 1 cup.
    QTest::newRow("201 for 200") << editor(u"x"_qs, u"200"_qs, u"201"_qs, cup) << 4 << u"Scale factor:     1.00"_qs;
    QTest::newRow("201 for 200 cup") << editor(u"x"_qs, u"200"_qs, u"201"_qs, cup) << 7 << u"- milk: 1 cup"_qs;
    // People eating is shown in full as 1e20, and the factor 1e20 / 4 is printed positionally.
    QTest::newRow("huge people count") << editor(u"x"_qs, u"4"_qs, u"1e20"_qs, cup) << 3
                                       << u"People eating:    1"_qs + QString(20, u'0');
    QTest::newRow("huge factor") << editor(u"x"_qs, u"4"_qs, u"1e20"_qs, cup) << 4
                                 << u"Scale factor:     25"_qs + QString(18, u'0') + u".00"_qs;
    QTest::newRow("people eating untrimmed")
        << editor(u"x"_qs, u"4"_qs, u"\u00A08 "_qs, cup) << 3 << u"People eating:    8"_qs;
}

void RulesTest::scaled_text_lines()
{
    QFETCH(EditorValues, values);
    QFETCH(int, line);
    QFETCH(QString, expected);
    const QStringList lines = text_lines(built_text(values));
    QCOMPARE(lines.value(line), expected);
    // Every row also checks the fixed header layout. `QStringList::value` returns an empty string
    // past the end, so a short text fails at this comparison rather than crashing.
    QCOMPARE(lines.value(5), QString());
    QCOMPARE(lines.value(6), u"Ingredients:"_qs);
}

void RulesTest::scaled_text_estimates_blank_servings()
{
    // A blank original servings field is estimated from 2 + 1 cups as 2. That 2 is written back,
    // and it gives a factor of 6 / 2 = 3.00 with flour scaled to 6 cups.
    QString written;
    const ScaledOutput output = build_scaled_output_text(
        editor(u"Bread"_qs, u" "_qs, u"6"_qs, {{u"flour"_qs, u"2"_qs, u"cups"_qs}, {u"milk"_qs, u"1"_qs, u"cup"_qs}}),
        [&](const QString &text) { written = text; });
    QCOMPARE(written, u"2"_qs);
    QCOMPARE(
        *output.estimated_message,
        u"No original servings were listed, so I estimated 2 servings from about 3 cups across 2 volume-based ingredients."_qs);
    const QStringList lines = text_lines(output.text);
    QCOMPARE(lines[2], u"Original servings: 2"_qs);
    QCOMPARE(lines[4], u"Scale factor:     3.00"_qs);
    QCOMPARE(lines[7], u"- flour: 6 cups"_qs);

    // One teaspoon counts as a volume ingredient yet rounds to about 0 cups, and the estimate is
    // still 1 serving.
    const ScaledOutput vanilla = build_scaled_output_text(
        editor(u"v"_qs, QString(), u"1"_qs, {{u"vanilla"_qs, u"1"_qs, u"tsp"_qs}}), [](const QString &) {});
    QCOMPARE(
        *vanilla.estimated_message,
        u"No original servings were listed, so I estimated 1 servings from about 0 cups across 1 volume-based ingredients."_qs);
}

// The estimate is written back before people eating is checked, so the callback has already
// received "2" when the error for "x" is raised.
void RulesTest::scaled_text_keeps_estimate_when_people_eating_fails()
{
    QString written;
    const QString message =
        error_of(editor(u"x"_qs, QString(), u"x"_qs, {{u"flour"_qs, u"3"_qs, u"cups"_qs}}), &written);
    QCOMPARE(written, u"2"_qs);
    QCOMPARE(message, u"People eating must be a number greater than 0."_qs);
}

void RulesTest::scaled_text_failures_in_order_data()
{
    QTest::addColumn<EditorValues>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("kind");
    // Each row sets several fields wrong, and the first check that fails decides the message. The
    // amount cells are checked first, then whether any ingredient is left, then the original
    // servings or the volume estimate, then people eating, then the factor and each scaled amount.
    const Rows cup{{u"milk"_qs, u"1"_qs, u"cup"_qs}};
    QTest::newRow("bad amount cell comes first")
        << editor(u"x"_qs, u"0"_qs, u"0"_qs, {{u"milk"_qs, u"lots"_qs, u"cup"_qs}})
        << u"Amount 'lots' is not a number."_qs << u"amount cell"_qs;
    QTest::newRow("no ingredients") << editor(u"x"_qs, u"0"_qs, u"0"_qs, {{u" "_qs, u"1"_qs, u"cup"_qs}})
                                    << u"Add at least one ingredient."_qs << u"input"_qs;
    QTest::newRow("original servings zero") << editor(u"x"_qs, u"0"_qs, u"0"_qs, cup)
                                            << u"Original servings must be a number greater than 0."_qs << u"input"_qs;
    QTest::newRow("original servings infinite")
        << editor(u"x"_qs, u"inf"_qs, u"4"_qs, cup) << u"Original servings must be a number greater than 0."_qs
        << u"input"_qs;
    QTest::newRow("blank servings without volume")
        << editor(u"x"_qs, QString(), u"0"_qs, {{u"beef"_qs, u"2"_qs, u"lb"_qs}})
        << u"Couldn't estimate servings from volume because none of the ingredients used measurable volume units like "
           "cups, tbsp, tsp, oz, ml, or liters."_qs
        << u"input"_qs;
    QTest::newRow("people eating negative") << editor(u"x"_qs, u"4"_qs, u"-2"_qs, cup)
                                            << u"People eating must be a number greater than 0."_qs << u"input"_qs;
    // 1e300 / 1e-300 = 1e600 overflows a double, so this is a too-large error rather than an input
    // error.
    QTest::newRow("factor overflows")
        << editor(u"x"_qs, u"1e-300"_qs, u"1e300"_qs, cup)
        << u"The scale factor is too large to work with. Check Original Servings and People Eating."_qs
        << u"too large"_qs;
    // 1e308 cups times 10 overflows, and the message names the ingredient.
    QTest::newRow("scaled amount overflows")
        << editor(u"x"_qs, u"1"_qs, u"10"_qs, {{u"milk"_qs, u"1e308"_qs, u"cup"_qs}})
        << u"The scaled amount of milk is too large to show."_qs << u"too large"_qs;
}

void RulesTest::scaled_text_failures_in_order()
{
    QFETCH(EditorValues, values);
    QFETCH(QString, message);
    QFETCH(QString, kind);
    QString raised;
    // The message and the error kind are both compared, so the same text from the wrong subclass
    // fails.
    QCOMPARE(error_of(values, nullptr, &raised), message);
    QCOMPARE(raised, kind);
}
