#include "webimport_test.h"

#include "ingredient_description.h"
#include "input_error.h"
#include "page_recipe.h"

#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;

// Pages built to exhaust the stack, the memory or the time of a reader. They only have to end with
// a recipe or an InputError; their timing is measured in the benchmark.

namespace {

const QByteArray RICE_RECIPE = R"(<script type="application/ld+json">
{"@type":"Recipe","name":"Rice","recipeYield":"2","recipeIngredient":["1 cup rice","2 cups water"]}
</script>)";

QStringList ingredients_of(QByteArrayView page)
{
    return describe(read_page_recipe(page, u"Fallback"_s).recipe.ingredients);
}

} // namespace

void WebImportTest::deeply_nested_markup()
{
    // The parser gives up below a fixed depth, so what follows the nesting may be lost, but the
    // recipe before it is read.
    const QByteArrayList tags{"<div>", "<a>", "<table><tr><td>", "<span itemscope itemprop=\"x\">"};
    for (const QByteArray &tag : tags) {
        const QByteArray page = RICE_RECIPE + tag.repeated(1'000'000 / tag.size());
        QCOMPARE(ingredients_of(page), (QStringList{u"1.0|cup|rice"_s, u"2.0|cups|water"_s}));
    }
}

void WebImportTest::ten_megabytes_of_script()
{
    // The parser ends the page at a text of ten million characters: a recipe behind such a script
    // is lost, one before it is read.
    const auto script = [](qsizetype size) { return "<script>var x = \"" + QByteArray(size, 'x') + "\";</script>"; };
    const QStringList rice{u"1.0|cup|rice"_s, u"2.0|cups|water"_s};
    QCOMPARE(ingredients_of(RICE_RECIPE + script(MAX_PAGE_BYTES - 1000)), rice);
    QCOMPARE(ingredients_of(script(9'000'000) + RICE_RECIPE), rice);
    const QByteArray ld = R"(<script type="application/ld+json">{"@type":"Recipe","description":")" +
        QByteArray(9'000'000, 'y') + R"(","recipeYield":1,"recipeIngredient":["1 cup rice"]}</script>)";
    QCOMPARE(ingredients_of(ld), QStringList{u"1.0|cup|rice"_s});
}

void WebImportTest::broken_utf8()
{
    // Bytes that are no UTF-8 anywhere: in the markup, in the name, inside an ingredient line.
    const QByteArray page = "<html><head><title>\xff\xfe</title>\xc3<script type=\"application/ld+json\">"
                            "{\"@type\":\"Recipe\",\"name\":\"Ri\xe9z\",\"recipeYield\":2,"
                            "\"recipeIngredient\":[\"1 cup ri\xc3\x28 ce\",\"2 cups water\"]}</script></head></html>";
    const ImportedRecipe recipe = read_page_recipe(page, u"Fallback"_s);
    QVERIFY(!recipe.name.isEmpty());
    QCOMPARE(recipe.recipe.ingredients.size(), std::size_t(2));
    QCOMPARE(describe(recipe.recipe.ingredients[1]), u"2.0|cups|water"_s);
}

void WebImportTest::json_nested_hundred_thousand_levels()
{
    const QByteArray deep = "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"recipeIngredient\":" +
        QByteArray("[").repeated(100'000) + "\"1 cup sand\"" + QByteArray("]").repeated(100'000) + "}</script>";
    QVERIFY_THROWS_EXCEPTION(InputError, read_page_recipe(deep, u"Fallback"_s));
    QCOMPARE(ingredients_of(deep + RICE_RECIPE), (QStringList{u"1.0|cup|rice"_s, u"2.0|cups|water"_s}));
    const QByteArray objects = "<script type=\"application/ld+json\">" + QByteArray("{\"a\":").repeated(100'000) + "1" +
        QByteArray("}").repeated(100'000) + "</script>";
    QCOMPARE(ingredients_of(objects + RICE_RECIPE), (QStringList{u"1.0|cup|rice"_s, u"2.0|cups|water"_s}));
}

void WebImportTest::thousands_of_ingredients()
{
    QByteArray lines;
    QByteArray items;
    for (int i = 0; i < 5'000; ++i) {
        lines += "\"" + QByteArray::number(i + 1) + " cups flour\",";
        items += "<li itemprop=\"recipeIngredient\">pinch " + QByteArray::number(i) + "</li>";
    }
    lines.chop(1);
    const ImportedRecipe ld = read_page_recipe(
        "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"recipeIngredient\":[" + lines + "]}</script>",
        u"Fallback"_s);
    QCOMPARE(ld.recipe.ingredients.size(), std::size_t(5'000));
    QCOMPARE(describe(ld.recipe.ingredients.back()), u"5000.0|cups|flour"_s);
    QCOMPARE(ld.recipe.servings, NumberValue::integer(8'335'000)); // 12,502,500 cups at 1.5 a person

    const ImportedRecipe microdata = read_page_recipe("<ul itemscope itemtype=\"http://schema.org/Recipe\">" + items +
                                                          "<li itemprop=\"recipeIngredient\">1 cup "
                                                          "milk</li></ul>",
                                                      u"Fallback"_s);
    QCOMPARE(microdata.skipped_lines.size(), 5'000);
    QCOMPARE(recipe::skipped_lines_note(microdata.skipped_lines),
             u"Not imported (no amount): pinch 0; pinch 1; pinch 2; pinch 3; pinch 4; pinch 5; pinch 6; pinch 7; "
             "pinch 8; pinch 9; and 4990 more"_s);
}

namespace {

constexpr int MANY_STEPS = 100'000;

} // namespace

void WebImportTest::many_steps_data()
{
    QTest::addColumn<QByteArray>("page");

    const QByteArray start = R"(<script type="application/ld+json">{"@type":"Recipe","recipeYield":1,)"
                             R"("recipeIngredient":["1 cup rice"],"recipeInstructions":")";
    QTest::newRow("one JSON-LD text") << start + QByteArray("Stir &amp; wait.<br>").repeated(MANY_STEPS) +
            "\"}</script>";
    const QByteArray microdata = R"(<div itemscope itemtype="http://schema.org/Recipe"><p itemprop="recipeIngredient">)"
                                 R"(1 cup rice</p><div itemprop="recipeInstructions">)";
    QTest::newRow("microdata list items")
        << microdata + "<ol>" + QByteArray("<li>Stir &amp; wait.</li>").repeated(MANY_STEPS) + "</ol></div></div>";
    QTest::newRow("microdata paragraphs")
        << microdata + QByteArray("<p>Stir &amp; wait.</p>").repeated(MANY_STEPS) + "</div></div>";
}

void WebImportTest::many_steps()
{
    // Each text is cut into steps in one pass over its markup.
    QFETCH(QByteArray, page);
    const ImportedRecipe recipe = read_page_recipe(page, u"Fallback"_s);
    QCOMPARE(recipe.recipe.directions.size(), MANY_STEPS);
    QCOMPARE(recipe.recipe.directions.constLast(), u"Stir & wait."_s);
}
