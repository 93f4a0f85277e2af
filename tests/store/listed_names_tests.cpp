/*
 * Tests ListedNames, which holds recipe names in the order recipe::list_order gives and follows a
 * changed RecipeMap through update. update returns either row edits (removals and insertions) or
 * std::nullopt when it sorted afresh. Each check compares the result with list_order, and any
 * edits with a replay on the rows shown before. The search tests check rows_matching: rows found
 * by name come first and are counted by by_name, then rows found by an ingredient, once
 * set_ingredients has been given, all compared through search_key. The random tests use fixed
 * seeds, so a failing step repeats.
 */
#include "store_test.h"

#include "ingredient_index.h"
#include "list_order.h"
#include "listed_names.h"
#include "text_folding.h"

#include <QRandomGenerator>
#include <QTest>

#include <optional>
#include <vector>

using namespace recipe;

namespace {

using Edits = std::optional<std::vector<ListEdit>>;

// Each recipe is an empty object, since only the names and their map order matter to the list.
RecipeMap map_of(const QStringList &names)
{
    RecipeMap recipes;
    for (const QString &name : names)
        recipes.assign(name, JsonValue::object({}));
    return recipes;
}

// The edits applied to the names they started from, as a view following them does.
QStringList replayed(QStringList names, const std::vector<ListEdit> &edits)
{
    // Edits apply one after another, so each row counts in the list as the earlier edits left it.
    // In the rename row, soups list as apple pie, Leek soup, Soup, zucchini: Remove 0 drops apple
    // pie, and Insert 0 then puts Apple tart ahead of Leek soup.
    for (const ListEdit &edit : edits) {
        if (edit.kind == ListEdit::Remove)
            names.removeAt(edit.row);
        else
            names.insert(edit.row, edit.name);
    }
    return names;
}

} // namespace

void StoreTest::listed_names_edit_in_place_data()
{
    // Both columns hold names in map order; ListedNames sorts them itself.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after"); // map order
    // std::nullopt stands for a list sorted afresh rather than edited.
    QTest::addColumn<Edits>("edits");

    // Listed, these read apple pie, Leek soup, Soup, zucchini.
    const QStringList soups{u"Leek soup"_s, u"apple pie"_s, u"Soup"_s, u"zucchini"_s};
    // "bread" sorts after "apple pie" and before "leek soup", so row 1.
    QTest::newRow("a new name is inserted at its place")
        << soups << soups + QStringList{u"Bread"_s} << Edits(std::vector<ListEdit>{{ListEdit::Insert, 1, u"Bread"_s}});
    // SOUP lowers to the same form as Soup at row 2 and comes later in the map, so it goes after
    // it, at row 3.
    QTest::newRow("a new name after the equal forms before it")
        << soups << soups + QStringList{u"SOUP"_s} << Edits(std::vector<ListEdit>{{ListEdit::Insert, 3, u"SOUP"_s}});
    // Soup is listed row 2.
    QTest::newRow("a removed name leaves its row")
        << soups << QStringList{u"Leek soup"_s, u"apple pie"_s, u"zucchini"_s}
        << Edits(std::vector<ListEdit>{{ListEdit::Remove, 2, {}}});
    QTest::newRow("a rename is a removal and an insertion")
        << soups << QStringList{u"Leek soup"_s, u"Soup"_s, u"zucchini"_s, u"Apple tart"_s}
        << Edits(std::vector<ListEdit>{{ListEdit::Remove, 0, {}}, {ListEdit::Insert, 0, u"Apple tart"_s}});
    // Before, the list is Bread, soup, Soup. Removing row 1 leaves Bread, Soup, and SOUP, last in
    // the map, goes after Soup at row 2.
    QTest::newRow("a rename among equal forms")
        << QStringList{u"soup"_s, u"Soup"_s, u"Bread"_s} << QStringList{u"Soup"_s, u"Bread"_s, u"SOUP"_s}
        << Edits(std::vector<ListEdit>{{ListEdit::Remove, 1, {}}, {ListEdit::Insert, 2, u"SOUP"_s}});
    QTest::newRow("the same names need no edit") << soups << soups << Edits(std::vector<ListEdit>{});
    // One change at most is followed in place; two insertions fall back to a fresh sort.
    QTest::newRow("two new names sort afresh")
        << soups << soups + QStringList{u"Bread"_s, u"Cake"_s} << Edits(std::nullopt);
    QTest::newRow("two removed names sort afresh")
        << soups << QStringList{u"Leek soup"_s, u"zucchini"_s} << Edits(std::nullopt);
    // Only a map read again from the file can reorder names it already held.
    QTest::newRow("equal forms in a new map order sort afresh")
        << QStringList{u"soup"_s, u"Soup"_s} << QStringList{u"Soup"_s, u"soup"_s} << Edits(std::nullopt);
    // Bread arrives in the middle of the map while zucchini goes, so the change is not a single
    // append.
    QTest::newRow("a new name that is not the map's last sorts afresh")
        << soups << QStringList{u"Leek soup"_s, u"Bread"_s, u"apple pie"_s, u"Soup"_s} << Edits(std::nullopt);
    // An empty list takes its first name as an insertion at row 0.
    QTest::newRow("from nothing") << QStringList{} << QStringList{u"Pie"_s}
                                  << Edits(std::vector<ListEdit>{{ListEdit::Insert, 0, u"Pie"_s}});
}

void StoreTest::listed_names_edit_in_place()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(Edits, edits);

    // The list starts from the before map, and shown keeps its rows for the replay below.
    ListedNames names(map_of(before));
    const QStringList shown = names.names();
    const RecipeMap recipes = map_of(after);
    const Edits made = names.update(recipes);

    QCOMPARE(made, edits);
    QCOMPARE(names.names(), recipe::list_order(recipes));
    // When edits come back, replaying them on the old rows must land on the same list a fresh sort
    // gives.
    if (made)
        QCOMPARE(replayed(shown, *made), names.names());
}

// Saves, renames and deletes at random, with names that differ only in case, against sorting afresh.
void StoreTest::listed_names_follow_random_changes()
{
    // Case variants, an accented pair, Greek capitals and a name above U+FFFF, so many steps touch
    // names with equal lower-case forms.
    const QStringList pool{u"soup"_s,        u"Soup"_s,        u"SOUP"_s,         u"Pie"_s,        u"pie crust"_s,
                           u"\u00c9clair"_s, u"\u00e9clair"_s, u"\u0391\u03a3"_s, u"\U0001F600"_s, u"Dal"_s};
    QRandomGenerator random(1215);
    RecipeMap recipes;
    ListedNames names(recipes);
    for (int step = 0; step < 2000; ++step) {
        // A digit from 0 to 2 is added, giving 30 possible names, so saves often hit a name
        // already held.
        const QString name = pool[random.bounded(pool.size())] + QString::number(random.bounded(3));
        // other is drawn from the map by position, or is the new name while the map is empty.
        const QString other = recipes.isEmpty() ? name : recipes.name_at(random.bounded(recipes.size()));
        // Cases 0 and 1 are both saves, so half the steps save, a quarter delete and a quarter
        // rename.
        switch (random.bounded(4)) {
        case 0:
        case 1: // Save Recipe or Import TXT
            recipes.assign(name, JsonValue::object({}));
            break;
        case 2: // Delete
            recipes.remove(other);
            break;
        default: // a rename
            // When the drawn name already is other, the rename is just a save of the same name.
            if (other != name)
                recipes.remove(other);
            recipes.assign(name, JsonValue::object({}));
            break;
        }
        const QStringList shown = names.names();
        const Edits made = names.update(recipes);
        // Each step removes at most one name and appends or overwrites at most one, which update
        // must always follow in place.
        QVERIFY2(made, qPrintable(u"sorted afresh at step %1"_s.arg(step)));
        QCOMPARE(names.names(), recipe::list_order(recipes));
        QCOMPARE(replayed(shown, *made), names.names());
        // row_of must undo name_at for every row, so its lookup stays in step with the edits.
        for (qsizetype row = 0; row < names.size(); ++row)
            QCOMPARE(names.row_of(names.name_at(row)), row);
    }
    QCOMPARE(names.row_of(u"SOUP"_s), -1); // pool names always carry a digit
}

namespace {

// "Name: first ingredient, second ingredient" for each recipe, in map order.
RecipeMap map_with_ingredients(const QStringList &recipes)
{
    RecipeMap map;
    for (const QString &line : recipes) {
        // Two servings and a cup of each ingredient; only the ingredient names matter to the
        // search.
        Recipe recipe{NumberValue::integer(2), {}};
        // The text after the first ": " lists the ingredients; "Bread: leek, flour" gives leek and
        // flour, and a line without ": " gives none.
        const QString ingredients = line.section(u": "_s, 1);
        if (!ingredients.isEmpty()) {
            for (const QString &name : ingredients.split(u", "_s))
                recipe.ingredients.push_back({name, NumberValue::floating(1), u"cups"_s});
        }
        // The name is the text before the first ": ", so "Bread" for the line above.
        map.assign(line.section(u": "_s, 0, 0), recipe);
    }
    return map;
}

// The names the search shows, those found by ingredient after a "|".
QStringList shown(const ListedNames &names, const QString &text)
{
    // rows holds name matches first; by_name is both their count and the index where ingredient
    // matches begin.
    const ListedNames::Matches matches = names.rows_matching(text);
    QStringList result;
    for (std::size_t i = 0; i < matches.rows.size(); ++i) {
        // The marker goes before the first ingredient match only, so a search found wholly by name
        // shows no "|".
        if (qsizetype(i) == matches.by_name)
            result.append(u"|"_s);
        result.append(names.name_at(matches.rows[i]));
    }
    return result;
}

} // namespace

void StoreTest::search_finds_data()
{
    QTest::addColumn<QStringList>("recipes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // by name, then "|" and by ingredient when any

    const QStringList dishes{u"Tomato Soup: tomatoes, water"_s, u"banana bread: bananas, flour"_s,
                             u"Apple Pie: apples, flour, butter"_s, u"Soupe \u00e0 l'oignon: onions, water"_s};
    // "soupe à l'oignon" sorts before "tomato soup", hence this order.
    QTest::newRow("case is ignored, list order kept")
        << dishes << u"SOUP"_s << QStringList{u"Soupe \u00e0 l'oignon"_s, u"Tomato Soup"_s};
    QTest::newRow("anywhere in the name") << dishes << u"nan"_s << QStringList{u"banana bread"_s};
    // With empty text every row matches by name, so the result is the whole list with no marker.
    QTest::newRow("empty text finds every name")
        << dishes << QString() << recipe::list_order(map_with_ingredients(dishes));
    QTest::newRow("text that folds to nothing finds every name")
        << dishes << u"\u0301"_s << recipe::list_order(map_with_ingredients(dishes));
    QTest::newRow("no match") << dishes << u"cake"_s << QStringList{};
    // Leek soup matches by name; Bread and Zucchini bake match by an ingredient, listed B before
    // Z; Apple pie not at all.
    QTest::newRow("ingredient matches after name matches, each in list order")
        << QStringList{u"Zucchini bake: leeks"_s, u"Leek soup: water"_s, u"Apple pie: apples"_s,
                       u"Bread: leek, flour"_s}
        << u"leek"_s << QStringList{u"Leek soup"_s, u"|"_s, u"Bread"_s, u"Zucchini bake"_s};
    QTest::newRow("found by name, not again by ingredient")
        << QStringList{u"Leek tart: leeks"_s, u"Stew: leeks"_s} << u"leek"_s
        << QStringList{u"Leek tart"_s, u"|"_s, u"Stew"_s};
    QTest::newRow("ingredients fold too") << QStringList{u"Salsa: JALAPE\u00d1O, lime"_s, u"Gratin: gruy\u00e8re"_s}
                                          << u"jalapeno"_s << QStringList{u"|"_s, u"Salsa"_s};
    QTest::newRow("never across two ingredients") << QStringList{u"Soup: ab, cd"_s} << u"bc"_s << QStringList{};
    QTest::newRow("never across two names") << QStringList{u"ab"_s, u"cd"_s} << u"bc"_s << QStringList{};
    // The search text n occurs many times in the name and also as its ingredient, yet the row is
    // listed once.
    QTest::newRow("a name whose text repeats is found once")
        << QStringList{u"Nan's naan: n"_s, u"Bread"_s} << u"n"_s << QStringList{u"Nan's naan"_s};
    // "creme caramel" lists before "crème brûlée" because plain e comes before è.
    QTest::newRow("accents ignored both ways")
        << QStringList{u"Cr\u00e8me Br\u00fbl\u00e9e"_s, u"Creme caramel"_s, u"Cream tea"_s} << u"CR\u00c9ME"_s
        << QStringList{u"Creme caramel"_s, u"Cr\u00e8me Br\u00fbl\u00e9e"_s};
    QTest::newRow("a letter with a hook and a horn")
        << QStringList{u"Ph\u1edf b\u00f2"_s, u"Photo"_s} << u"pho "_s << QStringList{u"Ph\u1edf b\u00f2"_s};
    // smorrebrod must match Smørrebrød only, the stroke folding to a plain o.
    QTest::newRow("stroke, ligature and sharp s")
        << QStringList{u"Sm\u00f8rrebr\u00f8d"_s, u"B\u0153uf bourguignon"_s, u"Stra\u00dfenbrot"_s} << u"smorrebrod"_s
        << QStringList{u"Sm\u00f8rrebr\u00f8d"_s};
    // With ß as ss, STRASS fits Straßenbrot but not Strasbourg, where "strasb" follows.
    QTest::newRow("sharp s as two letters")
        << QStringList{u"Stra\u00dfenbrot"_s, u"Strasbourg pie"_s} << u"STRASS"_s << QStringList{u"Stra\u00dfenbrot"_s};
    // The fi ligature searches as the two letters f and i.
    QTest::newRow("compatibility forms") << QStringList{u"Fish pie"_s, u"Fig jam"_s} << u"\ufb01sh"_s
                                         << QStringList{u"Fish pie"_s};
    // U+0130 decomposes to I and a dot above, which a search ignores.
    QTest::newRow("capital I with dot") << QStringList{u"\u0130stanbul simit"_s, u"Oslo"_s} << u"ist"_s
                                        << QStringList{u"\u0130stanbul simit"_s};
    // U+10400 and U+10428 are a capital and small Deseret pair, so the second finds the first.
    QTest::newRow("beyond U+FFFF") << QStringList{u"\U00010400 cake"_s, u"\U0001F600"_s} << u"\U00010428"_s
                                   << QStringList{u"\U00010400 cake"_s};
    // Capital, small and final sigma are one letter to a search.
    QTest::newRow("final sigma") << QStringList{u"\u039f\u0394\u039f\u03a3"_s, u"\u03a3\u039f"_s} << u"\u03bf\u03c2"_s
                                 << QStringList{u"\u039f\u0394\u039f\u03a3"_s};
}

void StoreTest::search_finds()
{
    QFETCH(QStringList, recipes);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    const RecipeMap map = map_with_ingredients(recipes);
    ListedNames names(map);
    // Without ingredients set, rows_matching finds names only, as the random test shows before
    // step 100.
    names.set_ingredients(read_ingredients(map.texts(), names.names()).ingredients);
    QCOMPARE(shown(names, text), found);
}

// Saves, renames and deletes with random ingredients, the ingredients given once in between: every
// search against one worked out from the map itself.
void StoreTest::search_follows_changes()
{
    const QStringList pool{u"soup"_s, u"Leek"_s, u"l\u00e9ek"_s, u"Pie"_s, u"crust"_s, u"\u00c9clair"_s};
    // Short texts, some with an accent, so most steps find several rows.
    const QStringList texts{u"le"_s, u"e"_s, u"ek"_s, u"s"_s, u"cr"_s, u"\u00e9"_s};
    QRandomGenerator random(22);
    RecipeMap recipes;
    ListedNames names(recipes);
    for (int step = 0; step < 400; ++step) {
        const QString name = pool[random.bounded(pool.size())] + QString::number(random.bounded(3));
        // A quarter of the steps delete a recipe once the map holds any; the rest save one, new or
        // not.
        if (random.bounded(4) == 0 && !recipes.isEmpty()) {
            recipes.remove(recipes.name_at(random.bounded(recipes.size())));
        } else {
            Recipe recipe{NumberValue::integer(1), {}};
            // Zero to two ingredients, drawn from the same pool as the names.
            for (int k = int(random.bounded(3)); k > 0; --k)
                recipe.ingredients.push_back({pool[random.bounded(pool.size())], NumberValue::floating(1), {}});
            recipes.assign(name, recipe);
        }
        // Each step changes at most one name, so update must always return edits.
        QVERIFY(names.update(recipes));
        if (step == 100) // from here on the ingredients are kept
            names.set_ingredients(read_ingredients(recipes.texts(), names.names()).ingredients);
        // The expected result is worked out from the map's own JSON, so the ingredients given at
        // step 100 must have followed every later change.
        for (const QString &text : texts) {
            const std::string needle = search_key(text);
            std::vector<qsizetype> by_name;
            std::vector<qsizetype> by_ingredient;
            for (qsizetype row = 0; row < names.size(); ++row) {
                // A name match wins: the row is not looked at again for its ingredients.
                if (search_key(names.name_at(row)).find(needle) != std::string::npos) {
                    by_name.push_back(row);
                    continue;
                }
                // Before step 100 no ingredients were given, so nothing is found by them.
                if (step < 100)
                    continue;
                const JsonValue &value = *recipes.find(names.name_at(row));
                for (const JsonValue &ingredient : value.member(u"ingredients")->as_array()) {
                    if (search_key(ingredient.member(u"name")->as_string()).find(needle) != std::string::npos) {
                        by_ingredient.push_back(row);
                        // One matching ingredient is enough; the row is counted once.
                        break;
                    }
                }
            }
            const ListedNames::Matches matches = names.rows_matching(text);
            QCOMPARE(matches.by_name, qsizetype(by_name.size()));
            by_name.insert(by_name.end(), by_ingredient.begin(), by_ingredient.end());
            // Name matches then ingredient matches, each in row order, as rows_matching must list
            // them.
            QCOMPARE(matches.rows, by_name);
        }
    }
}
