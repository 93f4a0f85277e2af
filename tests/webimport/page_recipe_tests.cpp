/*
 * Tests what read_page_recipe takes from a page: name, servings, ingredients, skipped lines,
 * directions, notes and source, from JSON-LD or microdata. It also tests the messages it raises
 * when a page holds no usable recipe. Pages come from fixture files under WEBIMPORT_PAGES, or from
 * page_with_json_ld, which wraps a JSON-LD text in a small UTF-8 page with a title. Ingredients
 * are compared through describe as amount|unit|name strings, and servings through number_text.
 * Each data function fills rows that its test function fetches by column name; skipped_lines_note
 * and read_page_file are checked as well.
 */
#include "webimport_test.h"

#include "ingredient_description.h"
#include "input_error.h"
#include "page_file.h"
#include "page_recipe.h"

#include <QTemporaryDir>
#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;

namespace {

// The page declares UTF-8 and is encoded with toUtf8, so non-ASCII text in the JSON reads back
// unchanged. The title is where the name comes from when the JSON gives none.
QByteArray page_with_json_ld(const QString &json, const QString &title = u"A page"_s)
{
    return (u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>"_s + title +
            u"</title><script type=\"application/ld+json\">"_s + json + u"</script></head><body></body></html>"_s)
        .toUtf8();
}

// Reads a fixture page by file name; a missing file ends the whole run with qFatal instead of
// failing one row.
QByteArray read_fixture(const QString &name)
{
    QFile file(QStringLiteral(WEBIMPORT_PAGES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture page");
    return file.readAll();
}

// Returns the InputError message of a read, or '(no failure)' when the read succeeds, so a row
// that expects a message fails with a readable value. Other exceptions are not caught here.
QString failure_of(QByteArrayView page)
{
    try {
        read_page_recipe(page, u"Fallback"_s);
    } catch (const InputError &error) {
        return error.message();
    }
    return u"(no failure)"_s;
}

} // namespace

// Fixture pages with the expected name, servings as number_text writes them, described
// ingredients, and lines left out for lacking an amount.
void WebImportTest::saved_pages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("servings");
    QTest::addColumn<QStringList>("ingredients");
    QTest::addColumn<QStringList>("skipped");

    QTest::newRow("JSON-LD object") << u"json-ld-object.html"_s << u"Banana Bread"_s << u"8.0"_s
                                    << QStringList{u"2.0|cups|flour"_s, u"1.5|cups|mashed banana"_s, u"0.5|cup|sugar"_s,
                                                   u"2.0||eggs"_s}
                                    << QStringList{};
    QTest::newRow("JSON-LD array, full type URL, yield as number")
        << u"json-ld-array.html"_s << u"Lemonade"_s << u"4.0"_s
        << QStringList{u"4.0|cups|water"_s, u"1.0|cup|lemon juice"_s, u"0.75|cup|sugar"_s} << QStringList{};
    // 'salt to taste' starts with no amount, so it is left out of the ingredients and listed among
    // the skipped lines.
    QTest::newRow("@graph, @type array, yield array, a line without amount")
        << u"json-ld-graph.html"_s << u"Weeknight Chili"_s << u"6.0"_s
        << QStringList{u"1.0|lb|beef"_s, u"2.0|cans|beans"_s, u"1.0|cup|broth"_s} << QStringList{u"salt to taste"_s};
    // A comment wrapper, raw line breaks in strings, trailing commas, entities and tags in values,
    // vulgar fractions.
    QTest::newRow("sloppy JSON-LD") << u"sloppy-json-ld.html"_s << u"Mac & Cheese Deluxe"_s << u"4.0"_s
                                    << QStringList{u"2.0|cups|elbow macaroni"_s, u"1.5|cups|milk"_s,
                                                   u"0.25|cup|butter"_s, u"2.0|cups|grated cheddar"_s,
                                                   u"1.0||tsp. salt"_s}
                                    << QStringList{};
    // The author's name belongs to a nested item, not to the recipe.
    QTest::newRow("microdata") << u"microdata.html"_s << u"Grandma\u2019s Pancakes"_s << u"4.0"_s
                               << QStringList{u"2.0|cups|flour"_s, u"1.5|cups|milk"_s, u"2.0||eggs"_s}
                               << QStringList{u"a pinch of salt"_s};
}

void WebImportTest::saved_pages()
{
    QFETCH(QString, file);
    const ImportedRecipe page = read_page_recipe(read_fixture(file), u"Fallback"_s);
    QTEST(page.name, "name");
    // number_text writes servings as a decimal, so 8 reads as 8.0.
    QTEST(number_text(page.recipe.servings), "servings");
    // Each fixture gives a yield, so no estimate is made.
    QVERIFY(!page.estimate);
    QTEST(describe(page.recipe.ingredients), "ingredients");
    QTEST(page.skipped_lines, "skipped");
}

// A row gives the recipe data in another shape; all rows but two expect the same rice lines.
void WebImportTest::recipe_data_shapes_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("ingredients");

    // The ingredient member is put into each JSON object with arg, so the rows differ only in how
    // the recipe is wrapped.
    const QString lines = u"\"recipeIngredient\":[\"1 cup rice\",\"2 cups water\"]"_s;
    const QStringList rice{u"1.0|cup|rice"_s, u"2.0|cups|water"_s};
    QTest::newRow("prefixed type") << page_with_json_ld(u"{\"@type\":\"schema:Recipe\",%1}"_s.arg(lines)) << rice;
    QTest::newRow("recipe as the main entity of a web page")
        << page_with_json_ld(u"{\"@type\":\"WebPage\",\"mainEntity\":{\"@type\":\"Recipe\",%1}}"_s.arg(lines)) << rice;
    QTest::newRow("older ingredients property")
        << page_with_json_ld(u"{\"@type\":\"Recipe\",\"ingredients\":[\"1 cup rice\",\"2 cups water\"]}"_s) << rice;
    // The section's name does not enter the lines, and a HowToStep's text counts as a line just
    // like a plain string.
    QTest::newRow("ingredient sections")
        << page_with_json_ld(
               u"{\"@type\":\"Recipe\",\"recipeIngredient\":[{\"@type\":\"HowToSection\",\"name\":\"For the sauce\","
               "\"itemListElement\":[\"1 cup rice\",{\"@type\":\"HowToStep\",\"text\":\"2 cups water\"}]}]}"_s)
        << rice;
    // The first Recipe lists no ingredients, so the reader must go on to the second.
    QTest::newRow("the first recipe that lists ingredients")
        << page_with_json_ld(u"[{\"@type\":\"Recipe\",\"name\":\"Teaser\"},{\"@type\":\"Recipe\",%1}]"_s.arg(lines))
        << rice;
    // Two whole pages are joined, so the reader must go on to a later JSON-LD block after one that
    // fails to parse.
    QTest::newRow("a block that is no JSON is passed over")
        << (page_with_json_ld(u"{{{ not json"_s) + page_with_json_ld(u"{\"@type\":\"Recipe\",%1}"_s.arg(lines)))
        << rice;
    // The microdata '3 eggs' would add a line, so the two expected lines show that only the
    // JSON-LD was used.
    QTest::newRow("JSON-LD before microdata")
        << (page_with_json_ld(u"{\"@type\":\"Recipe\",%1}"_s.arg(lines)) +
            "<div itemscope itemtype=\"http://schema.org/Recipe\"><p itemprop=\"recipeIngredient\">3 eggs</p></div>")
        << rice;
    // The line break and blank inside the span read as one space, giving '2 cups water'.
    QTest::newRow("microdata: meta content, older ingredients property")
        << QByteArray("<html><body><div itemscope itemtype=\"http://schema.org/Recipe\">"
                      "<meta itemprop=\"ingredients\" content=\"1 cup rice\">"
                      "<span itemprop=\"ingredients\">2 cups\n water</span></div></body></html>")
        << rice;
    // No charset is declared and no HTTP label is passed, yet the bytes must read as UTF-8,
    // keeping ½ and è.
    QTest::newRow("UTF-8 without a charset declaration")
        << u"<html><body><div itemscope itemtype=\"http://schema.org/Recipe\"><p itemprop=\"recipeIngredient\">"
           "\u00bd cup cr\u00e8me</p></div></body></html>"_s.toUtf8()
        << QStringList{u"0.5|cup|cr\u00e8me"_s};
    // Tags are removed and entities decoded once, so &amp;amp; becomes &amp; and stays so; the
    // escaped \n reads as a space.
    QTest::newRow("entities, tags and line breaks in lines")
        << page_with_json_ld(u"{\"@type\":\"Recipe\",\"recipeIngredient\":[\"1 cup <a href='/c'>cr&egrave;me "
                             "fra&icirc;che</a>\",\"2 cups milk &amp;amp; water\",\"3 tbsp\\nhoney\"]}"_s)
        << QStringList{u"1.0|cup|cr\u00e8me fra\u00eeche"_s, u"2.0|cups|milk &amp; water"_s, u"3.0|tbsp|honey"_s};
    // Trace: 1½ is 1 + 0.5; ⅓ is written as the nearest double; 2 1⁄2 is 2 + 1/2; a superscript
    // one, the fraction slash and a subscript two read as 1/2; &frac34; decodes to ¾ before the
    // amount is read.
    QTest::newRow("vulgar fractions and the fraction slash")
        << page_with_json_ld(u"{\"@type\":\"Recipe\",\"recipeIngredient\":[\"1\u00bd cups milk\",\"\u2153 cup oil\","
                             "\"2 1\u20442 tbsp honey\",\"\u00b9\u2044\u2082 tsp salt\",\"&frac34; cup sugar\"]}"_s)
        << QStringList{u"1.5|cups|milk"_s, u"0.3333333333333333|cup|oil"_s, u"2.5|tbsp|honey"_s, u"0.5|tsp|salt"_s,
                       u"0.75|cup|sugar"_s};
}

void WebImportTest::recipe_data_shapes()
{
    QFETCH(QByteArray, page);
    QTEST(describe(read_page_recipe(page, u"Fallback"_s).recipe.ingredients), "ingredients");
}

// Each yield goes into the JSON as written, so rows with text carry their own quotes.
void WebImportTest::servings_data()
{
    QTest::addColumn<QString>("yield");
    QTest::addColumn<QString>("servings");

    QTest::newRow("whole number") << u"4"_s << u"4.0"_s;
    QTest::newRow("decimal number") << u"2.5"_s << u"2.5"_s;
    QTest::newRow("number in a phrase") << u"\"Makes 12 cookies\""_s << u"12.0"_s;
    // A range gives its lower end, 4.
    QTest::newRow("range") << u"\"4-6 servings\""_s << u"4.0"_s;
    // The period after 4.5 ends a sentence and is not read as part of the number.
    QTest::newRow("decimal in text, trailing point") << u"\"Serves 4.5. Enjoy\""_s << u"4.5"_s;
    // Entries are tried in order and the first with a number wins, so 12 comes before the later 6.
    QTest::newRow("array: the first yield with a number")
        << u"[\"about a dozen\", \"12 muffins\", \"6\"]"_s << u"12.0"_s;
    // The Arabic-Indic digit four reads as 4.
    QTest::newRow("digits of another script") << u"\"\u0664 servings\""_s << u"4.0"_s;
    // A QuantitativeValue gives its value member.
    QTest::newRow("quantity") << u"{\"@type\":\"QuantitativeValue\",\"value\":3}"_s << u"3.0"_s;
}

void WebImportTest::servings()
{
    QFETCH(QString, yield);
    // '1 lb beef' has no volume, so any servings found come from the yield and not from an
    // estimate.
    const QByteArray page = page_with_json_ld(
        u"{\"@type\":\"Recipe\",\"recipeYield\":%1,\"recipeIngredient\":[\"1 lb beef\"]}"_s.arg(yield));
    const ImportedRecipe recipe = read_page_recipe(page, u"Fallback"_s);
    QTEST(number_text(recipe.recipe.servings), "servings");
    QVERIFY(!recipe.estimate);
}

void WebImportTest::estimated_servings()
{
    // The empty string leaves out recipeYield; the other gives a yield with no number. Both must
    // fall back to an estimate.
    for (const QString &yield : {u""_s, u"\"recipeYield\":\"a big bowl\","_s}) {
        const QByteArray page = page_with_json_ld(
            u"{\"@type\":\"Recipe\",%1\"recipeIngredient\":[\"2 cups flour\",\"1\u00bd cups milk\",\"2 eggs\"]}"_s.arg(
                yield));
        const ImportedRecipe recipe = read_page_recipe(page, u"Fallback"_s);
        QVERIFY(recipe.estimate);
        // Trace: 2 cups flour and 1½ cups milk make 3.5 cups from two counted lines; 2 eggs has no
        // volume unit and is not counted; the estimate gives 2 servings.
        QCOMPARE(recipe.recipe.servings, NumberValue::integer(2));
        QCOMPARE(recipe.estimate->total_cups, 3.5);
        QCOMPARE(recipe.estimate->counted, 2);
    }
}

// The name is cleaned of entities, tags and runs of blanks. When nothing is left, or the JSON has
// no name, the title is used, cleaned the same way; when that is blank too, the fallback passed to
// read_page_recipe is used.
void WebImportTest::name_fallbacks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name with entities, tags and line breaks")
        << u"\"  Mac &amp;\\n <b>Cheese</b> \""_s << u"Page"_s << u"Mac & Cheese"_s;
    // The name holds only a tag and blanks, so it counts as empty and the trimmed title with its
    // runs of blanks collapsed is used.
    QTest::newRow("empty name: the title")
        << u"\" <i></i> \""_s << u"\n Weeknight   Chili | Site "_s << u"Weeknight Chili | Site"_s;
    QTest::newRow("no name: the title") << QString() << u"Soup"_s << u"Soup"_s;
    QTest::newRow("no name, blank title: the fallback") << QString() << u"  "_s << u"Fallback"_s;
}

void WebImportTest::name_fallbacks()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    // A null name leaves the name member out of the JSON altogether, which differs from an empty
    // name.
    const QString name_member = name.isNull() ? QString() : u"\"name\":%1,"_s.arg(name);
    const QByteArray page = page_with_json_ld(
        u"{\"@type\":\"Recipe\",%1\"recipeYield\":2,\"recipeIngredient\":[\"1 cup rice\"]}"_s.arg(name_member), title);
    QTEST(read_page_recipe(page, u"Fallback"_s).name, "expected");
}

// A row gives a page and the message of the InputError it must raise.
void WebImportTest::failures_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("message");

    const QString no_recipe = u"No recipe found in the page: it carries no schema.org Recipe data."_s;
    QTest::newRow("no recipe data") << read_fixture(u"no-recipe.html"_s) << no_recipe;
    // An empty page gives the same message as a page without recipe data.
    QTest::newRow("empty page") << QByteArray() << no_recipe;
    QTest::newRow("recipe without ingredients")
        << page_with_json_ld(u"{\"@type\":\"Recipe\",\"name\":\"Air\",\"recipeYield\":2}"_s)
        << u"The recipe in the page lists no ingredients."_s;
    // A range is no amount, written with a dash or with 'to'.
    QTest::newRow("no line with an amount")
        << page_with_json_ld(
               u"{\"@type\":\"Recipe\",\"recipeIngredient\":[\"salt to taste\",\"2\u20133 cloves\",\"2 to 3 sprigs thyme\"]}"_s)
        << u"None of the recipe's ingredient lines starts with an amount, such as '2 cups flour'."_s;
    // Pounds and cans are no volume units and there is no yield, so servings can't be estimated.
    QTest::newRow("no yield and no volume")
        << page_with_json_ld(u"{\"@type\":\"Recipe\",\"recipeIngredient\":[\"1 lb beef\",\"1 can beans\"]}"_s)
        << u"Couldn't estimate servings from volume because none of the ingredients used measurable volume units "
           "like cups, tbsp, tsp, oz, ml, or liters."_s;
    // One byte over MAX_PAGE_BYTES is enough, and the page is all blanks, so only its size can
    // cause the failure.
    QTest::newRow("larger than 10 MB") << QByteArray(MAX_PAGE_BYTES + 1, ' ') << u"The page is larger than 10 MB."_s;
}

void WebImportTest::failures()
{
    QFETCH(QByteArray, page);
    QTEST(failure_of(page), "message");
}

void WebImportTest::skipped_lines_note_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("note");

    // Twelve lines, so the note lists the first ten and counts the other two.
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(u"line %1"_s.arg(i));
    // No skipped lines give a null note, not a sentence.
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("two") << QStringList{u"salt to taste"_s, u"pepper"_s}
                         << u"Not imported (no amount): salt to taste; pepper"_s;
    QTest::newRow("ten listed, the rest counted")
        << twelve << u"Not imported (no amount): "_s + twelve.first(10).join(u"; "_s) + u"; and 2 more"_s;
}

void WebImportTest::skipped_lines_note()
{
    QFETCH(QStringList, lines);
    QTEST(recipe::skipped_lines_note(lines), "note");
}

void WebImportTest::page_file()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(u"page.html"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(read_fixture(u"microdata.html"_s)), read_fixture(u"microdata.html"_s).size());
    file.close();
    // The file must read back byte for byte as written.
    QCOMPARE(read_page_file(path), read_fixture(u"microdata.html"_s));

    // resize on the closed QFile works by its path and makes the file one byte over the limit,
    // which must be refused like a path that does not exist.
    QVERIFY(file.resize(MAX_PAGE_BYTES + 1));
    QVERIFY_THROWS_EXCEPTION(InputError, read_page_file(path));
    QVERIFY_THROWS_EXCEPTION(InputError, read_page_file(directory.filePath(u"missing.html"_s)));
}

// A row gives a page, the expected directions, the notes taken from the description, and the
// source link.
void WebImportTest::directions_notes_and_source_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("directions");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("source");

    // Sections name their first step; the canonical link wins over og:url.
    QTest::newRow("sections of steps, description, canonical link")
        << read_fixture(u"json-ld-steps.html"_s)
        << QStringList{u"For the sauce: Brown the beef in a large pan."_s,
                       u"Stir in the tomato sauce and simmer for 20 minutes."_s,
                       u"To assemble: Layer sheets, sauce and ricotta in a dish."_s,
                       u"Bake at 375\u00b0F for 45 minutes."_s, u"Rest 10 minutes before cutting."_s}
        << u"A family lasagne & a good make-ahead dish."_s << u"https://sunday.example/recipes/lasagne"_s;

    // Wraps members after a one-line ingredient list, so each row gives only the members it tests.
    const auto recipe = [](const QString &members) {
        return page_with_json_ld(u"{\"@type\":\"Recipe\",\"recipeIngredient\":[\"1 cup rice\"],%1}"_s.arg(members));
    };
    const QStringList two{u"Rinse the rice."_s, u"Boil it."_s};
    // The leading '1. ' and '2. ' are taken off each line.
    QTest::newRow("one text, numbered lines")
        << recipe(u"\"recipeInstructions\":\"1. Rinse the rice.\\n2. Boil it.\""_s) << two << QString() << QString();
    QTest::newRow("one text, paragraphs and breaks")
        << recipe(u"\"recipeInstructions\":\"<p>Rinse the rice.</p><p>Boil <b>it</b>.</p>\""_s) << two << QString()
        << QString();
    QTest::newRow("one text, a list") << recipe(
                                             u"\"recipeInstructions\":\"<ol><li>Rinse the rice.<li>Boil it.</ol>\""_s)
                                      << two << QString() << QString();
    // 'Step 2: ' is taken off, and both <BR/> and the &#10; entity split the text into steps.
    QTest::newRow("one text, entities and a line break as an entity")
        << recipe(u"\"recipeInstructions\":\"Rinse &amp; drain.<BR/>Step 2: Boil it.&#10;Serve.\""_s)
        << QStringList{u"Rinse & drain."_s, u"Boil it."_s, u"Serve."_s} << QString() << QString();
    // The blank string gives no step.
    QTest::newRow("texts") << recipe(u"\"recipeInstructions\":[\"Rinse the rice.\",\" \",\"Boil it.\"]"_s) << two
                           << QString() << QString();
    // The first step has only a name, which serves as its text; the second has both, and its text
    // is used.
    QTest::newRow("steps with a name only, text before name")
        << recipe(u"\"recipeInstructions\":[{\"@type\":\"HowToStep\",\"name\":\"Rinse the rice.\"},"
                  "{\"@type\":\"HowToStep\",\"name\":\"Boil\",\"text\":\"Boil it.\"}]"_s)
        << two << QString() << QString();
    QTest::newRow("an item list of steps")
        << recipe(u"\"recipeInstructions\":{\"@type\":\"ItemList\",\"itemListElement\":[{\"@type\":\"ListItem\","
                  "\"text\":\"Rinse the rice.\"},\"Boil it.\"]}"_s)
        << two << QString() << QString();
    // The blanks and line break in the description collapse to single spaces and the ends are
    // trimmed.
    QTest::newRow("no instructions, description as notes")
        << recipe(u"\"description\":\"  Plain\\n rice. \""_s) << QStringList{} << u"Plain rice."_s << QString();
    // The canonical href is relative, so it is passed over for the absolute og:url.
    QTest::newRow("og:url when there is no canonical link")
        << recipe(u"\"name\":\"R\""_s)
               .replace("</head>",
                        "<link rel=\"canonical\" href=\"/rice\"><meta property=\"og:url\" "
                        "content=\"http://a.example/r\"></head>")
        << QStringList{} << QString() << u"http://a.example/r"_s;
    // rel holds a list separated by spaces and matches in any case; the blanks around the href are
    // trimmed.
    QTest::newRow("canonical among other relations")
        << recipe(u"\"name\":\"R\""_s)
               .replace("</head>", "<LINK REL=\"alternate Canonical\" HREF=\" https://a.example/r \"></head>")
        << QStringList{} << QString() << u"https://a.example/r"_s;
    // The link inside template is not used, an ftp link is no web link, and r.html is not
    // absolute, so there is no source.
    QTest::newRow("no absolute web link, and one in a template")
        << recipe(u"\"name\":\"R\""_s)
               .replace("</head>",
                        "<template><link rel=canonical href=https://a.example/t></template>"
                        "<link rel=canonical href=\"ftp://a.example/r\"><meta property=og:url content=r.html></head>")
        << QStringList{} << QString() << QString();

    // A microdata recipe with one ingredient, so the rows add only the parts they test.
    const auto microdata = [](const QByteArray &inside) {
        return "<html><body><div itemscope itemtype=\"http://schema.org/Recipe\">"
               "<span itemprop=\"recipeIngredient\">1 cup rice</span>" +
            inside + "</div></body></html>";
    };
    QTest::newRow("microdata: a list of steps and a description")
        << microdata("<p itemprop=\"description\">Plain rice.</p><ol itemprop=\"recipeInstructions\">"
                     "<li>Rinse the rice.</li><li>Boil it.</li></ol>")
        << two << u"Plain rice."_s << QString();
    // A HowToStep item gives its text, not its name, and a plain item loses its leading number.
    QTest::newRow("microdata: steps as items of their own")
        << microdata("<ol><li itemprop=\"recipeInstructions\" itemscope itemtype=\"http://schema.org/HowToStep\">"
                     "<span itemprop=\"name\">Rinse</span><span itemprop=\"text\">Rinse the rice.</span></li>"
                     "<li itemprop=\"recipeInstructions\">2. Boil it.</li></ol>")
        << two << QString() << QString();
    // Only the outer list's items are steps; text beside them is no step.
    QTest::newRow("microdata: nested lists and a heading")
        << microdata("<div itemprop=\"recipeInstructions\"><h3>Method</h3><ol><li>Rinse <b>the</b>\n rice.</li>"
                     "<li>Boil it:<ul><li>stir</li><li>cover</li></ul></li></ol></div>")
        << QStringList{u"Rinse the rice."_s, u"Boil it: stir cover"_s} << QString() << QString();
    // Line breaks in the markup of a paragraph read as blanks, while <br> splits the text into two
    // steps.
    QTest::newRow("microdata: paragraphs without list items, line breaks in the markup")
        << microdata("<div itemprop=\"recipeInstructions\"><p>1. Rinse\nthe rice.</p>Boil<br>it.</div>")
        << QStringList{u"Rinse the rice."_s, u"Boil"_s, u"it."_s} << QString() << QString();
    // recipeInstructions marked again on the items must not double the steps.
    QTest::newRow("microdata: steps marked again inside the instructions")
        << microdata("<ol itemprop=\"recipeInstructions\"><li itemprop=\"recipeInstructions\">Rinse the rice.</li>"
                     "<li itemprop=\"recipeInstructions\" itemscope><span>Boil it.</span></li></ol>")
        << two << QString() << QString();
    // The blank description is passed over for the next one, the meta content splits on its line
    // break, and the link in the body gives the source.
    QTest::newRow("microdata: values in attributes, the first description that is not empty, a link")
        << microdata("<meta itemprop=\"description\" content=\" \"><p itemprop=\"description\">Plain <i>rice</i>.</p>"
                     "<p itemprop=\"description\">Other</p><meta itemprop=\"recipeInstructions\" "
                     "content=\"Rinse the rice.\nBoil it.\"><link rel=\"canonical\" href=\"https://b.example/rice\">")
        << two << u"Plain rice."_s << u"https://b.example/rice"_s;
}

void WebImportTest::directions_notes_and_source()
{
    QFETCH(QByteArray, page);
    const ImportedRecipe imported = read_page_recipe(page, u"Fallback"_s);
    // Columns holding QString() expect no notes or no source from the read.
    QTEST(imported.recipe.directions, "directions");
    QTEST(imported.recipe.notes, "notes");
    QTEST(imported.recipe.source, "source");
}
