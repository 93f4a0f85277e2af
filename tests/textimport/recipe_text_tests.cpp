/*
 * Exercises the plain-text recipe importer end to end: line splitting, the recipe name, servings
 * read or estimated, section headings, directions and notes, step-number stripping, skipped-line
 * reporting and the errors for texts that yield no recipe. Each *_data slot fills rows that its
 * matching slot fetches. That slot runs parse_txt_recipe, or a helper such as split_recipe_lines
 * or step_text, and compares ingredients as the 'amount|unit|name' strings that describe gives.
 * Servings are compared through number_text, so an estimated integer ('2') is told apart from a
 * read floating value ('8.0').
 */
#include "textimport_test.h"

#include "direction_lines.h"
#include "ingredient_description.h"
#include "input_error.h"
#include "number_text.h"
#include "recipe_lines.h"
#include "text_recipe.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace recipe;
using namespace Qt::StringLiterals;

namespace {

// Passed as the fallback name, and expected as the recipe name whenever the first line is taken as
// a heading instead of a name, as in the rows that start with a heading or a byte order mark
// before one.
const QString FALLBACK = u"From File"_s;

// 'cups=3.5 counted=2' for an estimate, empty when the servings were read.
QString describe_estimate(const ImportedRecipe &recipe)
{
    // The importer leaves estimate empty when a servings line was read, so those rows expect an
    // empty string here.
    if (!recipe.estimate)
        return QString();
    // Two volume ingredients of 2 and 1.5 cups give 'cups=3.5 counted=2'; unitless ingredients
    // such as eggs add nothing to either figure.
    return u"cups=%1 counted=%2"_s.arg(number_text(recipe.estimate->total_cups)).arg(recipe.estimate->counted);
}

} // namespace

void TextImportTest::line_boundaries()
{
    const QString text = u" a \nb\rc\r\nd\ve\ff\u001Cg\u001Dh\u001Ei\u0085j\u2028k\u2029l\u00A0\n\n\r\n\t m\u001Fn "_s;
    QStringList lines;
    for (const QStringView line : split_recipe_lines(text))
        lines.append(line.toString());
    QCOMPARE(lines,
             (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s, u"i"_s, u"j"_s, u"k"_s,
                          u"l"_s, u"m\u001Fn"_s}));
    // Text made only of whitespace and boundaries yields no lines at all, not one empty line.
    QVERIFY(split_recipe_lines(u" \r\n\u2029\t"_s).empty());
}

void TextImportTest::recipe_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("servings"); // number_text, so '8.0' is read and '2' estimated
    QTest::addColumn<QStringList>("ingredients");
    QTest::addColumn<QString>("estimate");

    QTest::newRow("section with markers")
        << u"Banana Bread\nServes 8\nIngredients:\n- 2 cups flour\n- 1 1/2 cups mashed banana\n"
           "- 1/2 cup sugar\n- 2 eggs\nDirections\n1. Preheat oven to 350 degrees\n"_s
        << u"Banana Bread"_s << u"8.0"_s
        << QStringList{u"2.0|cups|flour"_s, u"1.5|cups|mashed banana"_s, u"0.5|cup|sugar"_s, u"2.0||eggs"_s}
        << QString();
    // Without a section, lines that begin with an amount are ingredients. With no servings line,
    // servings are estimated from the volume: 3.5 cups over 2 counted ingredients is paired with
    // servings 2.
    QTest::newRow("amount lines without section")
        << u"Pancakes\n\n2 cups flour\n1 1/2 cups milk\n2 eggs\nMix and cook on a hot griddle.\n"_s << u"Pancakes"_s
        << u"2"_s << QStringList{u"2.0|cups|flour"_s, u"1.5|cups|milk"_s, u"2.0||eggs"_s} << u"cups=3.5 counted=2"_s;
    QTest::newRow("heading as first line")
        << u"Ingredients:\n2 cups rice\n4 cups water\nMethod\nCook 20 minutes.\n"_s << FALLBACK << u"4"_s
        << QStringList{u"2.0|cups|rice"_s, u"4.0|cups|water"_s} << u"cups=6.0 counted=2"_s;
    // The first pass finds no plain amount line here, so a second pass reads the lines that carry
    // a list marker.
    QTest::newRow("marked lines read by the fallback pass")
        << u"Pancakes\n- 2 cups flour\n- 1 cup milk\nMix.\n"_s << u"Pancakes"_s << u"2"_s
        << QStringList{u"2.0|cups|flour"_s, u"1.0|cup|milk"_s} << u"cups=3.0 counted=2"_s;
    // The fallback pass takes even a servings-bearing line as an ingredient, yet still reads
    // servings 4 from it, so no estimate is made.
    QTest::newRow("fallback pass reads servings lines")
        << u"X\n4 people, serves 4\n- 1 cup milk\n"_s << u"X"_s << u"4.0"_s
        << QStringList{u"4.0||people, serves 4"_s, u"1.0|cup|milk"_s} << QString();
    // In the first pass a line with a servings phrase supplies servings and is not an ingredient,
    // even though it starts with an amount.
    QTest::newRow("servings line is no ingredient in the first pass")
        << u"Stock\n2 cups stock, serves 4\n1 cup water\n"_s << u"Stock"_s << u"4.0"_s
        << QStringList{u"1.0|cup|water"_s} << QString();
    // The servings phrase needs the number after the word, so '4 servings' is an ordinary amount
    // line. Having no volume unit, it is not counted, hence counted=1.
    QTest::newRow("number before the servings word is an amount line")
        << u"Soup\n4 servings\n3 cups stock\n"_s << u"Soup"_s << u"2"_s
        << QStringList{u"4.0||servings"_s, u"3.0|cups|stock"_s} << u"cups=3.0 counted=1"_s;
    // When several servings lines appear, the last one read sets the servings.
    QTest::newRow("later servings line wins") << u"X\nServes 2\n1 cup milk\nServings: 6\n"_s << u"X"_s << u"6.0"_s
                                              << QStringList{u"1.0|cup|milk"_s} << QString();
    // 'Method' ends the ingredients section, so the marked milk line is no longer taken. The bare
    // amount line after it still counts, although 'degrees' gives it no volume.
    QTest::newRow("method closes the section, amount lines still count")
        << u"X\nIngredients\n- 2 cups flour\nMethod\n- 1 cup milk\nBake at 350 degrees.\n"
           "350 degrees for 20 minutes\n"_s
        << u"X"_s << u"1"_s << QStringList{u"2.0|cups|flour"_s, u"350.0||degrees for 20 minutes"_s}
        << u"cups=2.0 counted=1"_s;
    // The first line is always the name, even when it holds a servings phrase or an amount; this
    // row and the next show both cases.
    QTest::newRow("first line with servings is the name") << u"Serves 4\n2 cups rice\n"_s << u"Serves 4"_s << u"1"_s
                                                          << QStringList{u"2.0|cups|rice"_s} << u"cups=2.0 counted=1"_s;
    QTest::newRow("first line with an amount is the name")
        << u"2 cups flour\n1 cup milk\n"_s << u"2 cups flour"_s << u"1"_s << QStringList{u"1.0|cup|milk"_s}
        << u"cups=1.0 counted=1"_s;
    // 'Directions' on the first line counts as a heading and the fallback name is used, while
    // 'Method' in the next row does not and becomes the name.
    QTest::newRow("Directions as first line is a heading")
        << u"Directions:\n2 cups rice\n"_s << FALLBACK << u"1"_s << QStringList{u"2.0|cups|rice"_s}
        << u"cups=2.0 counted=1"_s;
    QTest::newRow("Method as first line is the name") << u"Method\n2 cups rice\n"_s << u"Method"_s << u"1"_s
                                                      << QStringList{u"2.0|cups|rice"_s} << u"cups=2.0 counted=1"_s;
    // The first line is the name, so it opens no section. '1 cup milk' satisfies the first pass,
    // so the fallback pass never reads the marked rice line.
    QTest::newRow("Ingredient as first line is the name and opens nothing")
        << u"Ingredient:\n- 2 cups rice\n1 cup milk\n"_s << u"Ingredient:"_s << u"1"_s << QStringList{u"1.0|cup|milk"_s}
        << u"cups=1.0 counted=1"_s;
    // A leading U+FEFF is dropped before the heading or name test, as the next row shows for a
    // name.
    QTest::newRow("byte order mark before a heading") << u"\uFEFFIngredients\n2 cups flour\n"_s << FALLBACK << u"1"_s
                                                      << QStringList{u"2.0|cups|flour"_s} << u"cups=2.0 counted=1"_s;
    QTest::newRow("byte order mark before the name") << u"\uFEFFPancakes\n2 cups flour\n"_s << u"Pancakes"_s << u"1"_s
                                                     << QStringList{u"2.0|cups|flour"_s} << u"cups=2.0 counted=1"_s;
    QTest::newRow("vulgar fractions without a section")
        << u"Cake\n\u00bc cup sugar\n1\u00bd cups water\n"_s << u"Cake"_s << u"1"_s
        << QStringList{u"0.25|cup|sugar"_s, u"1.5|cups|water"_s} << u"cups=1.75 counted=2"_s;

    // Each heading sits between the name and a '*'-marked flour line. A heading that opens a
    // section makes the marked line an ingredient too: 2 cups + 1 cup gives cups=3.0 and servings
    // 2. Otherwise only the milk line is taken. Matching ignores case and accepts the singular and
    // doubled colons. It fails on a space before the colon, on extra words, and on a dotted
    // capital I.
    const QStringList both{u"2.0|cups|flour"_s, u"1.0|cup|milk"_s};
    const QStringList milk{u"1.0|cup|milk"_s};
    const struct {
        const char *row;
        QString heading;
        bool opens;
    } headings[] = {
        {"heading Ingredients:", u"Ingredients:"_s, true},
        {"heading Ingredients::", u"Ingredients::"_s, true},
        {"heading INGREDIENTS", u"INGREDIENTS"_s, true},
        {"heading ingredient", u"ingredient"_s, true},
        {"heading with space before colon", u"Ingredients :"_s, false},
        {"heading with more words", u"Ingredients for the sauce"_s, false},
        {"heading with dotted capital I", u"\u0130ngredients"_s, false},
    };
    for (const auto &h : headings)
        QTest::newRow(h.row) << u"X\n%1\n* 2 cups flour\n1 cup milk\n"_s.arg(h.heading) << u"X"_s
                             << (h.opens ? u"2"_s : u"1"_s) << (h.opens ? both : milk)
                             << (h.opens ? u"cups=3.0 counted=2"_s : u"cups=1.0 counted=1"_s);

    QTest::newRow("every line boundary")
        << u"Soup\r1 cup a\r\n1 cup b\v1 cup c\f1 cup d\u001C1 cup e\u001D1 cup f\u001E1 cup g\u00851 cup h"
           "\u20281 cup i\u20291 cup j\n1\u001Fcup k"_s
        << u"Soup"_s << u"7"_s
        << QStringList{u"1.0|cup|a"_s, u"1.0|cup|b"_s, u"1.0|cup|c"_s, u"1.0|cup|d"_s, u"1.0|cup|e"_s, u"1.0|cup|f"_s,
                       u"1.0|cup|g"_s, u"1.0|cup|h"_s, u"1.0|cup|i"_s, u"1.0|cup|j"_s, u"1.0|cup|k"_s}
        << u"cups=11.0 counted=11"_s;
}

void TextImportTest::recipe_text()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, servings);
    QFETCH(QStringList, ingredients);
    QFETCH(QString, estimate);

    const ImportedRecipe recipe = parse_txt_recipe(text, FALLBACK);
    QCOMPARE(recipe.name, name);
    QCOMPARE(number_text(recipe.recipe.servings), servings);
    QCOMPARE(describe(recipe.recipe.ingredients), ingredients);
    QCOMPARE(describe_estimate(recipe), estimate);
    // An estimated servings value must be the integer estimate itself, never a floating copy of
    // it.
    if (recipe.estimate)
        QCOMPARE(recipe.recipe.servings, NumberValue::integer(recipe.estimate->estimated));
}

void TextImportTest::servings_line_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("servings"); // NaN: no servings phrase

    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("plain") << u"Serves 4"_s << 4.0;
    QTest::newRow("point without digits") << u"Serves 4."_s << 4.0;
    QTest::newRow("decimal") << u"Serves 4.5"_s << 4.5;
    QTest::newRow("range takes the first") << u"Serves 6-8"_s << 6.0;
    QTest::newRow("colon") << u"Servings: 6"_s << 6.0;
    QTest::newRow("upper case, no space") << u"SERVINGS:4"_s << 4.0;
    QTest::newRow("singular") << u"serving 2"_s << 2.0;
    QTest::newRow("hyphen between spaces") << u"Serves - 3"_s << 3.0;
    QTest::newRow("inside a longer word") << u"Preserves: 2 jars"_s << 2.0;
    // The first 'Serves' has no number right after it, so the later 'servings: 4' is the phrase
    // that matches.
    QTest::newRow("leftmost phrase with a number") << u"Serves about 6, servings: 4"_s << 4.0;
    QTest::newRow("zero") << u"Serves 0"_s << 0.0;
    QTest::newRow("wide whitespace around the colon") << u"Serves\u00A0\t:\u2003\u001F5"_s << 5.0;
    QTest::newRow("Arabic-Indic digits") << u"Serves \u0664.\u0665"_s << 4.5;
    QTest::newRow("digit outside the BMP") << u"Serves \U0001D7D1"_s << 3.0;
    QTest::newRow("long s folds to s") << u"\u017Ferves 4"_s << 4.0;
    QTest::newRow("too large reads as infinity")
        << u"Serves 1"_s + QString(400, u'0') << std::numeric_limits<double>::infinity();
    QTest::newRow("two separators") << u"Serves :: 3"_s << none;
    QTest::newRow("number before the word") << u"Makes 4 servings"_s << none;
    QTest::newRow("no number") << u"Serves about 6"_s << none;
    QTest::newRow("dotted capital I") << u"SERV\u0130NGS 4"_s << none;
}

void TextImportTest::servings_line()
{
    QFETCH(QString, line);
    QFETCH(double, servings);

    const ImportedRecipe recipe = parse_txt_recipe(u"Soup\n%1\n3 cups stock"_s.arg(line), FALLBACK);
    // When no phrase is read, servings fall back to the estimate, which for 3 cups of stock is the
    // integer 2.
    if (std::isnan(servings)) {
        QVERIFY(recipe.estimate.has_value());
        QCOMPARE(recipe.recipe.servings, NumberValue::integer(2));
    } else {
        QVERIFY(!recipe.estimate.has_value());
        QCOMPARE(recipe.recipe.servings, NumberValue::floating(servings));
    }
    // Whatever the servings line holds, it never becomes an ingredient here.
    QCOMPARE(describe(recipe.recipe.ingredients), QStringList{u"3.0|cups|stock"_s});
}

void TextImportTest::recipe_text_failures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString empty = u"TXT file is empty."_s;
    const QString no_ingredients =
        u"Could not find ingredients in that TXT file. Use lines like '2 cups flour' or add an Ingredients section."_s;
    const QString no_volume =
        u"Couldn't estimate servings from volume because none of the ingredients used measurable volume units like "
        "cups, tbsp, tsp, oz, ml, or liters."_s;

    // An empty text and one made only of whitespace or boundaries share the same message.
    QTest::newRow("empty") << QString() << empty;
    QTest::newRow("whitespace and boundaries only") << u" \n\t\r\n\u00A0\u2028\u001F\n"_s << empty;
    QTest::newRow("title only") << u"Pancakes"_s << no_ingredients;
    QTest::newRow("method sentences only")
        << u"Toast\nPut the bread in the toaster.\nWait until it pops.\n1. Butter it\n"_s << no_ingredients;
    QTest::newRow("no servings and no volume") << u"Chili\nServes about 6\n1 lb beef\n1 can beans\n"_s << no_volume;
    // '2 eggs' satisfies the first pass, so the marked volume lines are never read. The egg line
    // has no volume unit, so the estimate fails.
    QTest::newRow("first pass keeps the fallback from running")
        << u"Pancakes\n- 2 cups flour\n- 1 cup milk\nMix.\n2 eggs\n"_s << no_volume;
    // An amount of zero gives no volume, so it fails like having no volume unit at all.
    QTest::newRow("zero volume") << u"X\n0 cups water\n"_s << no_volume;
}

void TextImportTest::recipe_text_failures()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // parse_txt_recipe must throw InputError; returning normally fails the row.
    try {
        parse_txt_recipe(text, FALLBACK);
        QFAIL("no InputError");
    } catch (const InputError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TextImportTest::directions_and_notes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("directions");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("ingredients"); // as without directions

    QTest::newRow("numbered steps lose their numbers")
        << u"Banana Bread\nServes 8\nIngredients:\n- 2 cups flour\n- 2 eggs\nDirections\n"
           "1. Preheat oven to 350 degrees.\n2) Mix.\nStep 3: Bake 60 minutes.\n"_s
        << QStringList{u"Preheat oven to 350 degrees."_s, u"Mix."_s, u"Bake 60 minutes."_s} << QString()
        << QStringList{u"2.0|cups|flour"_s, u"2.0||eggs"_s};
    QTest::newRow("an amount line of the method is a step and still an ingredient")
        << u"X\nIngredients\n- 2 cups flour\nMethod\n- Stir well.\n350 degrees for 20 minutes\n"_s
        << QStringList{u"Stir well."_s, u"350 degrees for 20 minutes"_s} << QString()
        << QStringList{u"2.0|cups|flour"_s, u"350.0||degrees for 20 minutes"_s};
    // Notes end the directions. Each note line is trimmed and the lines are joined with '\n'.
    QTest::newRow("notes end the directions and keep their lines")
        << u"Rice\n2 cups rice\nInstructions:\nCook.\nNotes:\nGood cold.\n  Freezes well.\n"_s
        << QStringList{u"Cook."_s} << u"Good cold.\nFreezes well."_s << QStringList{u"2.0|cups|rice"_s};
    // 'Preparation' opens the directions without closing the ingredients section, so the marked
    // water line is both a step, without its marker, and an ingredient.
    QTest::newRow("preparation opens directions, the ingredients section goes on")
        << u"Rice\nIngredients\n2 cups rice\nPreparation\nRinse the rice.\n- 1 cup water\n"_s
        << QStringList{u"Rinse the rice."_s, u"1 cup water"_s} << QString()
        << QStringList{u"2.0|cups|rice"_s, u"1.0|cup|water"_s};
    QTest::newRow("a servings line is no step")
        << u"Rice\n2 cups rice\nMethod\nBoil.\nServes 4\n"_s << QStringList{u"Boil."_s} << QString()
        << QStringList{u"2.0|cups|rice"_s};
    QTest::newRow("an ingredients heading ends the directions")
        << u"Rice\nDirections\nBoil.\nIngredients\n- 2 cups rice\n"_s << QStringList{u"Boil."_s} << QString()
        << QStringList{u"2.0|cups|rice"_s};
    // When the first line is a heading that opens directions, the rice line is both a step and an
    // ingredient.
    QTest::newRow("a heading as the first line opens the directions")
        << u"Directions:\n2 cups rice\n"_s << QStringList{u"2 cups rice"_s} << QString()
        << QStringList{u"2.0|cups|rice"_s};
    QTest::newRow("no heading, no directions") << u"Pancakes\n2 cups flour\nMix and cook.\n"_s << QStringList{}
                                               << QString() << QStringList{u"2.0|cups|flour"_s};
}

void TextImportTest::directions_and_notes()
{
    QFETCH(QString, text);
    const ImportedRecipe recipe = parse_txt_recipe(text, FALLBACK);
    QTEST(recipe.recipe.directions, "directions");
    QTEST(recipe.recipe.notes, "notes");
    QTEST(describe(recipe.recipe.ingredients), "ingredients");
    // Text imports never set a source.
    QVERIFY(recipe.recipe.source.isEmpty());
}

// step_text strips a list marker and then a step number made of digits with '.', ')' or ':', or
// the word Step. A decimal, a time, or a number without a mark or the word Step is not a step
// number and stays. A marker glued to the next character is not a marker.
void TextImportTest::step_numbers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("step");

    QTest::newRow("number and point") << u"1. Preheat"_s << u"Preheat"_s;
    QTest::newRow("number and parenthesis") << u"12)\tMix well "_s << u"Mix well"_s;
    QTest::newRow("number and colon") << u"3: Rest"_s << u"Rest"_s;
    QTest::newRow("the word Step") << u"Step 3: Bake"_s << u"Bake"_s;
    QTest::newRow("the word Step without a mark") << u"STEP 4 Serve"_s << u"Serve"_s;
    QTest::newRow("digits of another script") << u"\u0661. Mix"_s << u"Mix"_s;
    QTest::newRow("list marker") << u"\u2022 Stir"_s << u"Stir"_s;
    QTest::newRow("list marker and number") << u"- 2. Fold"_s << u"Fold"_s;
    QTest::newRow("number alone") << u"4."_s << QString();
    QTest::newRow("decimal amount") << u"1.5 cups of the milk"_s << u"1.5 cups of the milk"_s;
    QTest::newRow("amount without mark") << u"350 degrees for 20 minutes"_s << u"350 degrees for 20 minutes"_s;
    QTest::newRow("time with colon") << u"1:30 hours in the oven"_s << u"1:30 hours in the oven"_s;
    QTest::newRow("the word step in a sentence") << u"Step up the heat."_s << u"Step up the heat."_s;
    QTest::newRow("marker glued to a word") << u"-2 cups"_s << u"-2 cups"_s;
}

void TextImportTest::step_numbers()
{
    QFETCH(QString, line);
    QTEST(step_text(line), "step");
}

// Inside an ingredients section every line not taken is listed, trimmed. Outside one, only lines
// that start like an ingredient are listed, such as ranges and marked lines. Numbered steps and
// sentences are not.
void TextImportTest::skipped_lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ingredients");
    QTest::addColumn<QStringList>("skipped");

    QTest::newRow("in a section: anything not taken")
        << u"Stew\nServes 4\nIngredients\n2 cups stock\nsalt to taste\n2 to 3 sprigs thyme\n  For the top:  \n"
           "Method\nStir well.\n"_s
        << QStringList{u"2.0|cups|stock"_s}
        << QStringList{u"salt to taste"_s, u"2 to 3 sprigs thyme"_s, u"For the top:"_s};
    QTest::newRow("outside a section: lines that start like an ingredient")
        << u"Stew\nServes 4\n2 cups stock\n2-3 cloves garlic\n2 - 3 bay leaves\n- 1 cup peas\n"
           "1. Simmer for an hour.\n2) Serve.\nSalt it well.\n"_s
        << QStringList{u"2.0|cups|stock"_s}
        << QStringList{u"2-3 cloves garlic"_s, u"2 - 3 bay leaves"_s, u"- 1 cup peas"_s};
    // The first pass finds nothing, so the fallback pass takes the marked lines and only the range
    // line is left skipped.
    QTest::newRow("taken by the fallback pass, so not listed")
        << u"Pancakes\nServes 2\n- 2 cups flour\n- 1 cup milk\n2-3 eggs\n"_s
        << QStringList{u"2.0|cups|flour"_s, u"1.0|cup|milk"_s} << QStringList{u"2-3 eggs"_s};
    QTest::newRow("steps of the directions are kept, not listed")
        << u"Fish\nServes 2\nIngredients\n2 fillets\nPreparation\n2 to 3 minutes on each side.\n"_s
        << QStringList{u"2.0||fillets"_s} << QStringList();
    QTest::newRow("vulgar fractions are read, not listed")
        << u"Cake\nServes 8\nIngredients\n\u00bc cup sugar\n1\u00bd cups water\n"_s
        << QStringList{u"0.25|cup|sugar"_s, u"1.5|cups|water"_s} << QStringList();
}

void TextImportTest::skipped_lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ingredients);
    QFETCH(QStringList, skipped);

    const ImportedRecipe recipe = parse_txt_recipe(text, FALLBACK);
    QCOMPARE(describe(recipe.recipe.ingredients), ingredients);
    QCOMPARE(recipe.skipped_lines, skipped);
}
