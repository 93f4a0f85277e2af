// Storing what was read (names taken, duplicates), the export that reads back as the same
// collection, and the summary.
#include "collectionimport_test.h"

#include "archive_fixture.h"
#include "collection_export.h"
#include "collection_file.h"
#include "collection_reading.h"
#include "exported_recipe.h"
#include "json_reader.h"
#include "json_writer.h"
#include "recipe_change.h"
#include "recipe_json.h"

#include <QTemporaryDir>
#include <QTest>

using namespace recipe;

namespace {

// Builds a sourced recipe with one ingredient, a cup of water. Calls differ only in name,
// servings, originating file and skipped lines, so two calls with the same name and servings give
// equal recipes, which the duplicate checks rely on.
SourcedRecipe sourced(const QString &name, double servings, const QString &file = QStringLiteral("f.txt"),
                      QStringList skipped = {})
{
    ImportedRecipe imported;
    imported.name = name;
    imported.recipe.servings = NumberValue::floating(servings);
    imported.recipe.ingredients = {{QStringLiteral("water"), NumberValue::floating(1), QStringLiteral("cup")}};
    imported.skipped_lines = std::move(skipped);
    return {{std::move(imported)}, file};
}

// Parses a store document. A fixture that fails to parse stops the whole test run through qFatal
// instead of failing a single test.
RecipeMap map_of(const QByteArray &store_json)
{
    std::optional<RecipeMap> map = parse_recipe_map(store_json);
    if (!map)
        qFatal("fixture store does not parse");
    return std::move(*map);
}

// A collection with what a store can hold: estimated (integer) and typed servings, units the
// line reader does not know, directions, notes, sources, a hand-edited member, a name only symbols
// make up, names whose file names collide, a lone surrogate and an amount in exponent form.
const QByteArray VARIED_STORE = R"({
  "Pancakes": {"servings": 4.0, "ingredients": [{"name": "flour", "amount": 1.5, "unit": "cups"},
     {"name": "milk", "amount": 1.25, "unit": "cup"}],
     "directions": ["Mix.", "Fry on a hot griddle."], "notes": "Rest the batter.\nServe warm.",
     "source": "https://example.org/pancakes"},
  "Estimated Soup": {"servings": 3, "ingredients": [{"name": "stock", "amount": 4.5, "unit": "cups"}]},
  "A/B": {"servings": 2.0, "ingredients": [{"name": "raisins", "amount": 8.0, "unit": "oz wt"}],
     "source": "Grandma's card"},
  "A_B": {"servings": 2.0, "ingredients": [{"name": "cup flour", "amount": 2.0, "unit": ""}]},
  "???": {"servings": 1.0, "ingredients": [{"name": "salt", "amount": 1e-7, "unit": "tsp"}], "rating": 5},
  "Odd \udc00 name": {"servings": 1.0, "ingredients": []},
  "Hand edited": {"servings": "four", "ingredients": [{"name": "egg", "amount": "2", "unit": ""}]}
})";

} // namespace

void CollectionImportTest::taken_names_are_numbered_and_duplicates_skipped()
{
    // The store already holds 'Soup' with 2 servings and 'Soup (2)' with 3.
    RecipeMap stored;
    stored.assign(QStringLiteral("Soup"), recipe_to_json(sourced(QStringLiteral("Soup"), 2).found.imported.recipe));
    stored.assign(QStringLiteral("Soup (2)"), recipe_to_json(sourced(QStringLiteral("Soup"), 3).found.imported.recipe));

    const ImportPlan plan = plan_import(stored,
                                        {
                                            sourced(QStringLiteral("Soup"), 2), // equals "Soup"
                                            sourced(QStringLiteral("Soup"), 3), // equals "Soup (2)"
                                            sourced(QStringLiteral("Soup"), 4), // new: "Soup (3)"
                                            sourced(QStringLiteral("Soup"), 4), // equals the one before
                                            sourced(QStringLiteral("Soup"), 5), // "Soup (4)"
                                            sourced(QStringLiteral("Stew"), 1), // free
                                        });
    // Each outcome is rendered as kind:name. In the expected list, 0 marks a free name taken as it
    // is, 1 a recipe stored under a numbered name, and 2 one equal to a recipe stored before or
    // earlier in the same import.
    QStringList outcomes;
    for (const ImportOutcome &outcome : plan.outcomes)
        outcomes.push_back(QStringLiteral("%1:%2").arg(int(outcome.kind)).arg(outcome.stored_name));
    // Numbering skips names already taken. With Soup and Soup (2) in the store, the first new Soup
    // becomes Soup (3), its twin from the same import counts as a duplicate of it, and the Soup
    // with 5 servings moves on to Soup (4).
    QCOMPARE(outcomes,
             (QStringList{QStringLiteral("2:Soup"), QStringLiteral("2:Soup (2)"), QStringLiteral("1:Soup (3)"),
                          QStringLiteral("2:Soup (3)"), QStringLiteral("1:Soup (4)"), QStringLiteral("0:Stew")}));
    // Only new names are stored: undoing the import is removing them.
    QStringList put;
    // Every step puts a value under a name missing from the store, so the change never overwrites
    // or removes anything. The steps follow the order of the import.
    for (const RecipeChange::Step &step : plan.change.steps) {
        QVERIFY(step.value && !stored.contains(step.name));
        put.push_back(step.name);
    }
    QCOMPARE(put, (QStringList{QStringLiteral("Soup (3)"), QStringLiteral("Soup (4)"), QStringLiteral("Stew")}));
}

void CollectionImportTest::export_imports_back_as_the_same_collection()
{
    // The store mixes integer and floating servings, unknown units, a lone surrogate and a
    // hand-edited member, and all of these must survive the round trip.
    const RecipeMap collection = map_of(VARIED_STORE);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("recipes.zip"));
    export_collection_file(collection, zip);

    // Reading the exported zip back must produce no failures at all.
    const CollectionReading reading = read_collection(collect_import_sources({zip}), ReadContext{});
    QCOMPARE(reading.failures.size(), std::size_t(0));
    // Planning into an empty map stores every recipe under its own name, so applying the plan
    // rebuilds the collection.
    RecipeMap empty;
    const ImportPlan plan = plan_import(empty, reading.recipes);
    apply_change(empty, plan.change);
    // Comparing the serialised forms checks names, order and every value, including integer versus
    // floating servings. Both sides are converted to QString so that a mismatch is printed as
    // text.
    QCOMPARE(QString::fromLatin1(serialise_recipe_map(empty)), QString::fromLatin1(serialise_recipe_map(collection)));

    // Into the collection it came from: every recipe is a duplicate.
    const ImportPlan again = plan_import(collection, reading.recipes);
    QVERIFY(again.change.empty());
    // There is one outcome per stored recipe. In the file-name check that follows, names are
    // listed in store order: spaces and the slash become underscores, a repeated result gets -2, a
    // name made only of symbols falls back to recipe, and the lone surrogate drops out with its
    // spaces.
    QCOMPARE(again.outcomes.size(), std::size_t(collection.size()));

    // Safe, distinct file names, whatever the recipe names.
    QCOMPARE(exported_file_names(collection.names()),
             (QStringList{QStringLiteral("Pancakes.json"), QStringLiteral("Estimated_Soup.json"),
                          QStringLiteral("A_B.json"), QStringLiteral("A_B-2.json"), QStringLiteral("recipe.json"),
                          QStringLiteral("Odd_name.json"), QStringLiteral("Hand_edited.json")}));
}

void CollectionImportTest::edited_export_is_read_from_its_schema_members()
{
    // Another program (or a hand) changed an exported recipe: its schema.org members are the truth.
    const RecipeMap collection = map_of(VARIED_STORE);
    // exported_recipe_object builds the schema.org object for one stored recipe. Only its
    // recipeYield member is rewritten, from the stored 4.0 servings to the text '8 servings'.
    JsonValue object = exported_recipe_object(QStringLiteral("Pancakes"), *collection.find(QStringLiteral("Pancakes")));
    for (JsonMember &member : object.as_object())
        if (member.key == u"recipeYield")
            member.value = JsonValue::string(QStringLiteral("8 servings"));
    // The edited object is serialised and read as a plain .json file.
    const FileReading reading = read_collection_bytes(serialise_json(object), QStringLiteral("p.json"), ReadContext{});
    QCOMPARE(reading.recipes.size(), std::size_t(1));
    const FoundRecipe &found = reading.recipes[0];
    // For the edited object, exact_value is false and the servings come from the edited yield text
    // (8) rather than the stored 4.0. Every other member still matches the Pancakes entry of the
    // store.
    QVERIFY(!found.exact_value);
    const Recipe &pancakes = found.imported.recipe;
    QCOMPARE(found.imported.name, QStringLiteral("Pancakes"));
    QCOMPARE(pancakes.servings, NumberValue::floating(8));
    QCOMPARE(pancakes.ingredients,
             (std::vector<Ingredient>{
                 {QStringLiteral("flour"), NumberValue::floating(1.5), QStringLiteral("cups")},
                 {QStringLiteral("milk"), NumberValue::floating(1.25), QStringLiteral("cup")},
             }));
    QCOMPARE(pancakes.directions, (QStringList{QStringLiteral("Mix."), QStringLiteral("Fry on a hot griddle.")}));
    QCOMPARE(pancakes.notes, QStringLiteral("Rest the batter.\nServe warm."));
    QCOMPARE(pancakes.source, QStringLiteral("https://example.org/pancakes"));
}

void CollectionImportTest::summary_lists_every_outcome()
{
    // The store holds 'Soup' with 2 servings. The import brings an identical Soup, a 6-serving
    // Soup with one skipped line, and a new Tea.
    RecipeMap stored;
    stored.assign(QStringLiteral("Soup"), recipe_to_json(sourced(QStringLiteral("Soup"), 2).found.imported.recipe));
    CollectionReading reading;
    reading.recipes = {
        sourced(QStringLiteral("Soup"), 2, QStringLiteral("/r/a.mmf")),
        sourced(QStringLiteral("Soup"), 6, QStringLiteral("/r/b.cook"), {QStringLiteral("salt to taste")}),
        sourced(QStringLiteral("Tea"), 1, QStringLiteral("/r/c.txt"))};
    // One unreadable file, one file decoded as Windows-1252, four files read and three passed
    // over. These counts are set by hand, independent of the recipes above.
    reading.failures = {{QStringLiteral("/r/d.json"), QStringLiteral("The JSON cannot be read.")}};
    reading.windows_1252_files = {QStringLiteral("/r/a.mmf")};
    reading.files = 4;
    reading.passed_over = 3;
    // The summary must mention each of these: two recipes imported (Soup (2) and Tea), the renamed
    // and the duplicate Soup with their files, the failure, the encoding note, the skipped line
    // under the name it was stored as, and the passed-over count. Any missing phrase is reported
    // together with the whole summary.
    const QString text = import_summary_text(plan_import(stored, reading.recipes), reading);
    for (const char *expected : {"Recipes imported: 2. Files read: 4.", "'Soup' stored as 'Soup (2)' (/r/b.cook)",
                                 "'Soup' equals the stored 'Soup' (/r/a.mmf)", "/r/d.json: The JSON cannot be read.",
                                 "/r/a.mmf: not UTF-8, read as Windows-1252", "'Soup (2)': salt to taste",
                                 "passed over (no recipe format): 3"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + QStringLiteral("\n---\n") + text));
}
