#include "store_test.h"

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

    // The window holds on to a found value while the map grows.
    const JsonValue *cake = recipes.find(u"Cake"_s);
    for (int i = 0; i < 1000; ++i)
        recipes.assign(QString::number(i), JsonValue::integer(i));
    QCOMPARE(recipes.find(u"Cake"_s), cake);
    QCOMPARE(*cake, JsonValue::string(u"Cake"_s));
}

void StoreTest::map_from_file_merges_repeated_names()
{
    const std::optional<RecipeMap> recipes = parse_recipe_map(R"({"A":1,"B":2,"A":{"servings":3}})");
    QVERIFY(recipes);
    QCOMPARE(recipes->names(), QStringList({u"A"_s, u"B"_s}));
    QCOMPARE(*recipes->find(u"A"_s), *parse_json(R"({"servings":3})"));

    for (const char *not_an_object : {"[]", "\"recipes\"", "4", "null"})
        QVERIFY2(!parse_recipe_map(not_an_object), not_an_object);

    // A map read from borrowed bytes must not point into them once they are gone; a copy of a
    // map read from a file is independent of it.
    std::optional<RecipeMap> borrowed;
    {
        const std::string text = R"({"Soup": {"servings": 2}, "Tea": [1]})";
        borrowed = parse_recipe_map(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    }
    QVERIFY(borrowed);
    RecipeMap copy = *borrowed;
    copy.assign(u"Soup"_s, JsonValue::null());
    QCOMPARE(*borrowed->find(u"Soup"_s), *parse_json(R"({"servings": 2})"));
    QVERIFY(copy.find(u"Soup"_s)->is_null());
    QCOMPARE(*copy.find(u"Tea"_s), *parse_json("[1]"));
}
