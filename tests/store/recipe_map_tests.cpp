#include "tst_store.h"

#include "recipe_map.h"

#include <QTest>

using namespace recipe;

void StoreTest::map_keeps_insertion_order()
{
    RecipeMap recipes;
    for (const QString &name : {u"Soup"_s, u"soup"_s, u"Bread"_s, u"Cake"_s})
        recipes.assign(name, JsonValue::string(name));
    QCOMPARE(recipes.names(), QStringList({u"Soup"_s, u"soup"_s, u"Bread"_s, u"Cake"_s}));

    recipes.assign(u"soup"_s, Recipe{NumberValue::integer(3), {}});
    QCOMPARE(recipes.names(), QStringList({u"Soup"_s, u"soup"_s, u"Bread"_s, u"Cake"_s}));
    QCOMPARE(*recipes.find(u"soup"_s), recipe_to_json(Recipe{NumberValue::integer(3), {}}));

    // A rename: the old name goes, the new one is appended, and lookups behind the gap still work.
    QVERIFY(recipes.remove(u"Soup"_s));
    QVERIFY(!recipes.remove(u"Soup"_s));
    recipes.assign(u"Tomato Soup"_s, JsonValue::integer(1));
    QCOMPARE(recipes.names(), QStringList({u"soup"_s, u"Bread"_s, u"Cake"_s, u"Tomato Soup"_s}));
    QCOMPARE(recipes.size(), 4);
    QVERIFY(!recipes.contains(u"Soup"_s));
    QCOMPARE(recipes.find(u"Soup"_s), nullptr);
    QCOMPARE(*recipes.find(u"Cake"_s), JsonValue::string(u"Cake"_s));
    recipes.assign(u"Bread"_s, JsonValue::null());
    QCOMPARE(recipes.names(), QStringList({u"soup"_s, u"Bread"_s, u"Cake"_s, u"Tomato Soup"_s}));
    QVERIFY(recipes.find(u"Bread"_s)->is_null());
}

void StoreTest::map_from_file_merges_repeated_names()
{
    const std::optional<RecipeMap> recipes = parse_recipe_map(R"({"A":1,"B":2,"A":{"servings":3}})");
    QVERIFY(recipes);
    QCOMPARE(recipes->names(), QStringList({u"A"_s, u"B"_s}));
    QCOMPARE(*recipes->find(u"A"_s), *parse_json(R"({"servings":3})"));

    for (const char *not_an_object : {"[]", "\"recipes\"", "4", "null"})
        QVERIFY2(!parse_recipe_map(not_an_object), not_an_object);
}
