// One small fixture per format, made here; each checks what its format adds to the shared rules.
#include "collectionimport_test.h"

#include "archive_fixture.h"
#include "collection_file.h"
#include "collection_reading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace recipe;
using recipe::testing::ArchiveFile;

namespace {

// A default ReadContext, so each test depends only on the bytes and the file name it passes.
FileReading read(const QByteArray &bytes, const QString &name)
{
    return read_collection_bytes(bytes, name, ReadContext{});
}

// "amount|unit|name" per ingredient.
QStringList rows_of(const ImportedRecipe &recipe)
{
    // QString::number prints 1.5 as "1.5" and 2 as "2"; an ingredient without a unit leaves the
    // middle field empty, as in "2||large Eggs".
    QStringList rows;
    for (const Ingredient &ingredient : recipe.recipe.ingredients)
        rows.push_back(QString::number(ingredient.amount.as_floating()) + u'|' + ingredient.unit + u'|' +
                       ingredient.name);
    return rows;
}

QStringList names_of(const FileReading &reading)
{
    // Names in reading order, so a test can compare the whole list at once.
    QStringList names;
    for (const FoundRecipe &recipe : reading.recipes)
        names.push_back(recipe.imported.name);
    return names;
}

} // namespace

void CollectionImportTest::mealmaster_columns_units_and_several_recipes()
{
    // Three recipes follow the opening words. The first has a v8.06 header, a FROSTING section
    // line and a two-column block. The second opens with a header of dashes, gives "Servings:"
    // rather than "Yield:" and ends at "-----". The third has no line with an amount.
    const QByteArray text = "Some words before the first recipe are passed over.\r\n"
                            "\r\n"
                            "MMMMM----- Recipe via Meal-Master (tm) v8.06\r\n"
                            "\r\n"
                            "      Title: Spice Cake\r\n"
                            " Categories: Cakes, Desserts\r\n"
                            "      Yield: 12 servings\r\n"
                            "\r\n"
                            "      2 c  Flour\r\n"
                            "      1 t  Soda\r\n"
                            "  1 1/2 T  Butter, softened and\r\n"
                            "           -beaten until light\r\n"
                            "      8 oz Raisins\r\n"
                            "           Salt to taste\r\n"
                            "MMMMM-----------------------------FROSTING---------------------------\r\n"
                            "      1 c  Sugar                              2 lg Eggs\r\n"
                            "      4 fl Milk                               1 pn Nutmeg\r\n"
                            "    1/2 ts Vanilla\r\n"
                            "\r\n"
                            "  Mix the dry things. Cream the butter\r\n"
                            "  and add the rest.\r\n"
                            "\r\n"
                            "  Bake 40 minutes.\r\n"
                            "\r\n"
                            "MMMMM\r\n"
                            "---------- Recipe via Meal-Master (tm) v8.02\r\n"
                            "      Title: Plain Rice\r\n"
                            " Categories: Sides\r\n"
                            "   Servings:  4\r\n"
                            "\r\n"
                            "      1 c  Rice\r\n"
                            "      2 c  Water\r\n"
                            "  Simmer 20 minutes.\r\n"
                            "-----\r\n"
                            "MMMMM----- Recipe via Meal-Master (tm) v8.06\r\n"
                            "      Title: Nothing Measured\r\n"
                            "           Salt\r\n"
                            "MMMMM\r\n";
    const FileReading reading = read(text, QStringLiteral("cakes.mmf"));
    // The recipe without amounts produces no recipe, only a failure whose text starts with its
    // title in quotes.
    QCOMPARE(names_of(reading), (QStringList{QStringLiteral("Spice Cake"), QStringLiteral("Plain Rice")}));
    QCOMPARE(reading.failures.size(), 1);
    QVERIFY2(reading.failures[0].startsWith(u"'Nothing Measured': "), qPrintable(reading.failures[0]));

    const ImportedRecipe &cake = reading.recipes[0].imported;
    // "Yield: 12 servings" is read as the floating number 12, so no estimate is made.
    QCOMPARE(cake.recipe.servings, NumberValue::floating(12));
    QVERIFY(!cake.estimate);
    // 'T' is a tablespoon and 't' a teaspoon; MealMaster's ounce is a weight; the two-column block
    // is read left column first.
    QCOMPARE(rows_of(cake),
             (QStringList{
                 QStringLiteral("2|cup|Flour"),
                 QStringLiteral("1|tsp|Soda"),
                 QStringLiteral("1.5|tbsp|Butter, softened and beaten until light"),
                 QStringLiteral("8|oz wt|Raisins"),
                 QStringLiteral("1|cup|Sugar"),
                 QStringLiteral("4|fl oz|Milk"),
                 QStringLiteral("0.5|tsp|Vanilla"),
                 QStringLiteral("2||large Eggs"),
                 QStringLiteral("1|pinch|Nutmeg"),
             }));
    // The line starting with '-' continues the butter line (see its row), while "Salt to taste"
    // has no amount column and is skipped.
    QCOMPARE(cake.skipped_lines, QStringList{QStringLiteral("Salt to taste")});
    // Blank lines separate directions; the two wrapped lines of the first paragraph join with a
    // single space.
    QCOMPARE(cake.recipe.directions,
             (QStringList{QStringLiteral("Mix the dry things. Cream the butter and add the rest."),
                          QStringLiteral("Bake 40 minutes.")}));

    const ImportedRecipe &rice = reading.recipes[1].imported;
    // "Servings:  4", with two spaces, still gives 4, and the "-----" line ends the recipe before
    // the third header.
    QCOMPARE(rice.recipe.servings, NumberValue::floating(4));
    QCOMPARE(rows_of(rice), (QStringList{QStringLiteral("1|cup|Rice"), QStringLiteral("2|cup|Water")}));
    QCOMPARE(rice.recipe.directions, QStringList{QStringLiteral("Simmer 20 minutes.")});
}

void CollectionImportTest::cooklang_mentions_metadata_and_steps()
{
    // Front matter between "---" lines supplies title, servings and source. The "--" line is a
    // comment, the ">" line becomes the notes, and the "[- -]" text is dropped. The "==" section
    // line does not appear among the directions. Cookware (#oven{}) and a timer (~{10%minutes})
    // read as plain words in the steps.
    const QByteArray text = "---\n"
                            "title: Garlic Bread\n"
                            "servings: 6 slices\n"
                            "source: https://example.org/bread\n"
                            "---\n"
                            "-- a comment line\n"
                            "> Best with soup.\n"
                            "\n"
                            "Mix @butter{1/2%cup} with @garlic{3%cloves} [- or more -] and @salt.\n"
                            "Spread on @french bread{1%loaf}.\n"
                            "\n"
                            "== Baking ==\n"
                            "Bake in a #oven{} for ~{10%minutes}, then add @&butter{2%tbsp}.\n"
                            "Top with @parsley{1%handful}(chopped).\n";
    const FileReading reading = read(text, QStringLiteral("garlic-bread.cook"));
    QCOMPARE(reading.recipes.size(), std::size_t(1));
    const ImportedRecipe &bread = reading.recipes[0].imported;
    QCOMPARE(bread.name, QStringLiteral("Garlic Bread"));
    // "6 slices" gives 6 servings.
    QCOMPARE(bread.recipe.servings, NumberValue::floating(6));
    // One row per mention, in order; a unit the line reader does not know stays as given.
    QCOMPARE(rows_of(bread),
             (QStringList{
                 QStringLiteral("0.5|cup|butter"),
                 QStringLiteral("3|cloves|garlic"),
                 QStringLiteral("1|loaf|french bread"),
                 QStringLiteral("2|tbsp|butter"),
                 QStringLiteral("1|handful|parsley"),
             }));
    // @salt has no quantity, so it appears as a skipped line and not as a row.
    QCOMPARE(bread.skipped_lines, QStringList{QStringLiteral("salt")});
    // Each paragraph becomes one step, with every mention, the reference @&butter included, shown
    // by its name alone.
    QCOMPARE(
        bread.recipe.directions,
        (QStringList{QStringLiteral("Mix butter with garlic and salt. Spread on french bread."),
                     QStringLiteral("Bake in a oven for 10 minutes, then add butter. Top with parsley(chopped).")}));
    QCOMPARE(bread.recipe.notes, QStringLiteral("Best with soup."));
    QCOMPARE(bread.recipe.source, QStringLiteral("https://example.org/bread"));

    // '>>' metadata, the file's name when there is no title, and a mention without a name is none.
    const FileReading plain = read(">> servings: 2\nBoil @water{2%cups} and @{1%tbsp}.\n", QStringLiteral("tea.cook"));
    QCOMPARE(plain.recipes[0].imported.name, QStringLiteral("tea"));
    QCOMPARE(rows_of(plain.recipes[0].imported), QStringList{QStringLiteral("2|cups|water")});
    QCOMPARE(plain.recipes[0].imported.skipped_lines, QStringList());
    QCOMPARE(plain.recipes[0].imported.recipe.servings, NumberValue::floating(2));
}

void CollectionImportTest::paprika_archive_and_single_recipe()
{
    const QByteArray pancakes = R"({"name": "Pancakes", "servings": "Makes 12",
        "ingredients": "1\u00bd cups flour\n2 &frac12; tbsp sugar\n\nFor the topping:\n1 cup <b>berries</b>",
        "directions": "1. Mix.\n2) Fry.\n\nStep 3: Serve.", "description": "Fluffy.", "notes": "Rest the batter.",
        "source": "Grandma", "source_url": "https://example.org/pancakes", "photo_data": null})";
    const QByteArray no_servings = R"({"name": "Lemonade", "servings": "",
        "ingredients": "3 cups water\n1 cup lemon juice", "directions": "", "source": "Aunt May"})";
    const QByteArray archive = testing::zip_of({
        {QStringLiteral("Pancakes.paprikarecipe"), testing::gzip_of(pancakes)},
        {QStringLiteral("Lemonade.paprikarecipe"), testing::gzip_of(no_servings)},
        {QStringLiteral("cover.jpg"), QByteArray("\xff\xd8\xff", 3)}, // passed over: no recipe file name
    });
    const FileReading reading = read(archive, QStringLiteral("My Recipes.paprikarecipes"));
    QCOMPARE(reading.failures, QStringList());
    QCOMPARE(names_of(reading), (QStringList{QStringLiteral("Pancakes"), QStringLiteral("Lemonade")}));

    const ImportedRecipe &first = reading.recipes[0].imported;
    QCOMPARE(first.recipe.servings, NumberValue::floating(12));
    // "1½" gives 1.5 and "2 &frac12;" gives 2.5, and the <b> tags are removed from "berries".
    QCOMPARE(rows_of(first),
             (QStringList{QStringLiteral("1.5|cups|flour"), QStringLiteral("2.5|tbsp|sugar"),
                          QStringLiteral("1|cup|berries")}));
    QCOMPARE(first.skipped_lines, QStringList{QStringLiteral("For the topping:")});
    // The "1.", "2)" and "Step 3:" prefixes are removed, and the blank line yields no empty step.
    QCOMPARE(first.recipe.directions,
             (QStringList{QStringLiteral("Mix."), QStringLiteral("Fry."), QStringLiteral("Serve.")}));
    // description and notes are joined with a line feed, and source_url is taken over the source
    // text.
    QCOMPARE(first.recipe.notes, QStringLiteral("Fluffy.\nRest the batter."));
    QCOMPARE(first.recipe.source, QStringLiteral("https://example.org/pancakes"));

    const ImportedRecipe &second = reading.recipes[1].imported;
    QVERIFY(second.estimate); // 4 cups of volume
    // An estimated count is an integer NumberValue, while a count read from the file is floating.
    QCOMPARE(second.recipe.servings, NumberValue::integer(3));
    // Without a source_url, the source text is used as the source.
    QCOMPARE(second.recipe.source, QStringLiteral("Aunt May"));

    // One recipe alone: gzip-compressed JSON.
    const FileReading single = read(testing::gzip_of(no_servings), QStringLiteral("Lemonade.paprikarecipe"));
    QCOMPARE(names_of(single), QStringList{QStringLiteral("Lemonade")});
}

void CollectionImportTest::schema_json_shapes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("names");

    // The JSON shapes the reader accepts: one object, an array, an @graph whose other nodes are
    // ignored, an @type array that includes Recipe, Paprika objects recognised without @type, and
    // trailing commas.
    const QByteArray soup = R"({"@type": "Recipe", "name": "Soup", "recipeYield": ["4 bowls"],
        "recipeIngredient": ["2 cups stock", "1 onion"]})";
    const QByteArray stew = R"({"@type": ["Recipe", "Thing"], "name": "Stew", "recipeYield": 6,
        "recipeIngredient": ["1 lb beef"]})";
    QTest::newRow("one object") << soup << QStringList{QStringLiteral("Soup")};
    QTest::newRow("an array") << "[" + soup + "," + stew + "]"
                              << QStringList{QStringLiteral("Soup"), QStringLiteral("Stew")};
    // The WebPage node in the graph is no recipe, so only Stew is read.
    QTest::newRow("a graph") << R"({"@context": "https://schema.org", "@graph": [{"@type": "WebPage"}, )" + stew + "]}"
                             << QStringList{QStringLiteral("Stew")};
    QTest::newRow("Paprika objects in an array")
        << QByteArray(R"([{"name": "Toast", "ingredients": "2 slices bread", "servings": "1"}])")
        << QStringList{QStringLiteral("Toast")};
    // Trailing commas after the last array element and after the last member are accepted.
    QTest::newRow("sloppy JSON-LD, repaired") << QByteArray("{\"@type\": \"Recipe\", \"name\": \"Tea\",\n"
                                                            "\"recipeIngredient\": [\"2 cups water\",],}")
                                              << QStringList{QStringLiteral("Tea")};
}

void CollectionImportTest::schema_json_shapes()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, names);
    QCOMPARE(names_of(read(json, QStringLiteral("recipes.json"))), names);
}

void CollectionImportTest::recognised_by_content_before_name_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("directions");

    // The page's JSON-LD gives no recipeInstructions, so its rows expect no directions.
    const QByteArray page = R"(<!DOCTYPE html><html><head><title>T</title><script type="application/ld+json">
        {"@type": "Recipe", "name": "Page Soup", "recipeIngredient": ["2 cups stock"], "recipeYield": "2"}
        </script></head><body></body></html>)";
    QTest::newRow("a page named .txt") << page << QStringLiteral("soup.txt") << QStringLiteral("Page Soup")
                                       << QStringList();
    // page.sliced(15) drops "<!DOCTYPE html>" (15 characters) and a plain line goes first, so the
    // .html name is what marks it as a page.
    QTest::newRow("a page by name") << QByteArray("Saved from the web\n" + page.sliced(15))
                                    << QStringLiteral("soup.html") << QStringLiteral("Page Soup") << QStringList();
    QTest::newRow("MealMaster named .txt")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.06\n      Title: Mm\n   Servings: 2\n\n"
                      "      1 c  Milk\n  Warm it.\nMMMMM\n")
        << QStringLiteral("old.txt") << QStringLiteral("Mm") << QStringList{QStringLiteral("Warm it.")};
    QTest::newRow("Cooklang named .txt") << QByteArray(">> title: Cl\n>> servings: 2\nWarm @milk{1%cup}.\n")
                                         << QStringLiteral("x.txt") << QStringLiteral("Cl")
                                         << QStringList{QStringLiteral("Warm milk.")};
    // The first line becomes the name; ".text" is no recipe extension, yet the content is still
    // read.
    QTest::newRow("plain text under any name")
        << QByteArray("Cocoa\nServes 2\n2 cups milk\n") << QStringLiteral("cocoa.text") << QStringLiteral("Cocoa")
        << QStringList();
}

void CollectionImportTest::recognised_by_content_before_name()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file_name);
    QFETCH(QString, name);
    QFETCH(QStringList, directions);
    const FileReading reading = read(bytes, file_name);
    QCOMPARE(names_of(reading), QStringList{name});
    QCOMPARE(reading.recipes[0].imported.recipe.directions, directions);
}

void CollectionImportTest::windows_1252_text_is_read_and_flagged()
{
    // 'Crème' and a curly quote in Windows-1252: bytes that are no UTF-8.
    const QByteArray text = "Cr\xe8me \x93"
                            "Br\xfbl\xe9\x94\nServes 4\n2 cups cr\xe8me\n";
    const FileReading reading = read(text, QStringLiteral("old.txt"));
    // The bytes are no valid UTF-8, so the file is read as Windows-1252 and flagged; the plain
    // ASCII file below keeps the flag false.
    QVERIFY(reading.windows_1252);
    QCOMPARE(reading.recipes[0].imported.name, QStringLiteral("Crème \u201cBrûlé\u201d"));
    QCOMPARE(reading.recipes[0].imported.recipe.ingredients[0].name, QStringLiteral("crème"));
    QVERIFY(!read("Tea\nServes 1\n1 cup tea\n", QStringLiteral("tea.txt")).windows_1252);
}

void CollectionImportTest::folders_are_searched_for_recipe_files()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    // The files are created empty: only their names and extensions matter to the search.
    for (const char *name : {"z.txt", "a/b/y.mmf", "a/x.cook", "a/photo.jpg", "notes"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString lone = dir.filePath(QStringLiteral("notes")); // picked by itself: read whatever its name
    const ImportSources sources = collect_import_sources({dir.path(), lone});
    // A folder's files come back sorted by path, deeper folders included; the file picked by
    // itself follows them, in the order the sources were given.
    QCOMPARE(sources.files,
             (QStringList{dir.filePath(QStringLiteral("a/b/y.mmf")), dir.filePath(QStringLiteral("a/x.cook")),
                          dir.filePath(QStringLiteral("z.txt")), lone}));
    // "notes" is counted as passed over when found in the folder, yet taken when it is picked by
    // itself.
    QCOMPARE(sources.passed_over, 2); // photo.jpg and notes, found in the folder
}
