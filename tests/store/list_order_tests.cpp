#include "tst_store.h"

#include "list_order.h"

#include <QTest>

using namespace recipe;

void StoreTest::list_order_data()
{
    QTest::addColumn<QStringList>("map_order");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("case is ignored") << QStringList{u"banana"_s, u"Apple"_s, u"cherry"_s}
                                     << QStringList{u"Apple"_s, u"banana"_s, u"cherry"_s};
    QTest::newRow("equal lower-case forms keep map order")
        << QStringList{u"soup"_s, u"SOUP"_s, u"Bread"_s, u"Soup"_s} << QStringList{u"Bread"_s, u"soup"_s, u"SOUP"_s, u"Soup"_s};
    QTest::newRow("a prefix comes first") << QStringList{u"Pie crust"_s, u"pie"_s} << QStringList{u"pie"_s, u"Pie crust"_s};
    // By UTF-16 unit the smiley's high surrogate (D83D) would sort before U+FFFD and U+E000.
    QTest::newRow("above U+FFFF after U+FFFD and U+E000")
        << QStringList{u"\U0001F600 smile"_s, u"\uFFFD odd"_s, u"\uE000 private"_s, u"zebra"_s}
        << QStringList{u"zebra"_s, u"\uE000 private"_s, u"\uFFFD odd"_s, u"\U0001F600 smile"_s};
    QTest::newRow("above U+FFFF after other letters") << QStringList{u"\U00010400"_s, u"\u00e9"_s, u"\U00010428"_s}
                                                      << QStringList{u"\u00e9"_s, u"\U00010400"_s, u"\U00010428"_s};
    // Full lower-casing turns U+0130 into i + U+0307, which sorts after i + U+0301; the
    // one-character mapping to plain i would sort it first.
    QTest::newRow("full lower-case mapping") << QStringList{u"\u0130"_s, u"i\u0301"_s} << QStringList{u"i\u0301"_s, u"\u0130"_s};
    QTest::newRow("non-ASCII capitals fold") << QStringList{u"\u00c9clair"_s, u"\u00e9a"_s, u"Zucchini"_s}
                                             << QStringList{u"Zucchini"_s, u"\u00e9a"_s, u"\u00c9clair"_s};
    QTest::newRow("empty map") << QStringList{} << QStringList{};
}

void StoreTest::list_order()
{
    QFETCH(QStringList, map_order);
    QFETCH(QStringList, listed);
    RecipeMap recipes;
    for (const QString &name : map_order)
        recipes.assign(name, JsonValue::object({}));
    QCOMPARE(recipe::list_order(recipes), listed);
}
