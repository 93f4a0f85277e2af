#include "store_test.h"

#include "list_order.h"
#include "listed_names.h"

#include <QRandomGenerator>
#include <QTest>

#include <optional>
#include <vector>

using namespace recipe;

namespace {

using Edits = std::optional<std::vector<ListEdit>>;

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
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after"); // map order
    QTest::addColumn<Edits>("edits");

    const QStringList soups{u"Leek soup"_s, u"apple pie"_s, u"Soup"_s, u"zucchini"_s};
    QTest::newRow("a new name is inserted at its place")
        << soups << soups + QStringList{u"Bread"_s} << Edits(std::vector<ListEdit>{{ListEdit::Insert, 1, u"Bread"_s}});
    QTest::newRow("a new name after the equal forms before it")
        << soups << soups + QStringList{u"SOUP"_s} << Edits(std::vector<ListEdit>{{ListEdit::Insert, 3, u"SOUP"_s}});
    QTest::newRow("a removed name leaves its row")
        << soups << QStringList{u"Leek soup"_s, u"apple pie"_s, u"zucchini"_s}
        << Edits(std::vector<ListEdit>{{ListEdit::Remove, 2, {}}});
    QTest::newRow("a rename is a removal and an insertion")
        << soups << QStringList{u"Leek soup"_s, u"Soup"_s, u"zucchini"_s, u"Apple tart"_s}
        << Edits(std::vector<ListEdit>{{ListEdit::Remove, 0, {}}, {ListEdit::Insert, 0, u"Apple tart"_s}});
    QTest::newRow("a rename among equal forms")
        << QStringList{u"soup"_s, u"Soup"_s, u"Bread"_s} << QStringList{u"Soup"_s, u"Bread"_s, u"SOUP"_s}
        << Edits(std::vector<ListEdit>{{ListEdit::Remove, 1, {}}, {ListEdit::Insert, 2, u"SOUP"_s}});
    QTest::newRow("the same names need no edit") << soups << soups << Edits(std::vector<ListEdit>{});
    QTest::newRow("two new names sort afresh")
        << soups << soups + QStringList{u"Bread"_s, u"Cake"_s} << Edits(std::nullopt);
    QTest::newRow("two removed names sort afresh")
        << soups << QStringList{u"Leek soup"_s, u"zucchini"_s} << Edits(std::nullopt);
    // Only a map read again from the file can reorder names it already held.
    QTest::newRow("equal forms in a new map order sort afresh")
        << QStringList{u"soup"_s, u"Soup"_s} << QStringList{u"Soup"_s, u"soup"_s} << Edits(std::nullopt);
    QTest::newRow("a new name that is not the map's last sorts afresh")
        << soups << QStringList{u"Leek soup"_s, u"Bread"_s, u"apple pie"_s, u"Soup"_s} << Edits(std::nullopt);
    QTest::newRow("from nothing") << QStringList{} << QStringList{u"Pie"_s}
                                  << Edits(std::vector<ListEdit>{{ListEdit::Insert, 0, u"Pie"_s}});
}

void StoreTest::listed_names_edit_in_place()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(Edits, edits);

    ListedNames names(map_of(before));
    const QStringList shown = names.names();
    const RecipeMap recipes = map_of(after);
    const Edits made = names.update(recipes);

    QCOMPARE(made, edits);
    QCOMPARE(names.names(), recipe::list_order(recipes));
    if (made)
        QCOMPARE(replayed(shown, *made), names.names());
}

// Saves, renames and deletes at random, with names that differ only in case, against sorting afresh.
void StoreTest::listed_names_follow_random_changes()
{
    const QStringList pool{u"soup"_s,        u"Soup"_s,        u"SOUP"_s,         u"Pie"_s,        u"pie crust"_s,
                           u"\u00c9clair"_s, u"\u00e9clair"_s, u"\u0391\u03a3"_s, u"\U0001F600"_s, u"Dal"_s};
    QRandomGenerator random(1215);
    RecipeMap recipes;
    ListedNames names(recipes);
    for (int step = 0; step < 2000; ++step) {
        const QString name = pool[random.bounded(pool.size())] + QString::number(random.bounded(3));
        const QString other = recipes.isEmpty() ? name : recipes.name_at(random.bounded(recipes.size()));
        switch (random.bounded(4)) {
        case 0:
        case 1: // Save Recipe or Import TXT
            recipes.assign(name, JsonValue::object({}));
            break;
        case 2: // Delete
            recipes.remove(other);
            break;
        default: // a rename
            if (other != name)
                recipes.remove(other);
            recipes.assign(name, JsonValue::object({}));
            break;
        }
        const QStringList shown = names.names();
        const Edits made = names.update(recipes);
        QVERIFY2(made, qPrintable(u"sorted afresh at step %1"_s.arg(step)));
        QCOMPARE(names.names(), recipe::list_order(recipes));
        QCOMPARE(replayed(shown, *made), names.names());
        for (qsizetype row = 0; row < names.size(); ++row)
            QCOMPARE(names.row_of(names.name_at(row)), row);
    }
    QCOMPARE(names.row_of(u"SOUP"_s), -1); // pool names always carry a digit
}

void StoreTest::rows_containing_data()
{
    QTest::addColumn<QStringList>("map_order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    const QStringList dishes{u"Tomato Soup"_s, u"banana bread"_s, u"Apple Pie"_s, u"Soupe \u00e0 l'oignon"_s};
    QTest::newRow("case is ignored, list order kept")
        << dishes << u"SOUP"_s << QStringList{u"Soupe \u00e0 l'oignon"_s, u"Tomato Soup"_s};
    QTest::newRow("anywhere in the name") << dishes << u"an"_s << QStringList{u"banana bread"_s};
    QTest::newRow("empty text finds every name") << dishes << QString() << recipe::list_order(map_of(dishes));
    QTest::newRow("no match") << dishes << u"cake"_s << QStringList{};
    QTest::newRow("never across two names") << QStringList{u"ab"_s, u"cd"_s} << u"bc"_s << QStringList{};
    QTest::newRow("a name whose text repeats is found once")
        << QStringList{u"Nan's naan"_s, u"Bread"_s} << u"n"_s << QStringList{u"Nan's naan"_s};
    QTest::newRow("the whole name") << QStringList{u"Dal"_s, u"Dal makhani"_s} << u"dal"_s
                                    << QStringList{u"Dal"_s, u"Dal makhani"_s};
    QTest::newRow("capitals beyond ASCII fold")
        << QStringList{u"\u00c9CLAIR"_s, u"Eclair"_s} << u"\u00e9clair"_s << QStringList{u"\u00c9CLAIR"_s};
    // U+0130 lowers to i followed by U+0307, so typing i finds it; U+0307 alone does too.
    QTest::newRow("full lower-case mapping")
        << QStringList{u"\u0130stanbul"_s, u"Oslo"_s} << u"i"_s << QStringList{u"\u0130stanbul"_s};
    QTest::newRow("beyond U+FFFF") << QStringList{u"\U00010400 cake"_s, u"\U0001F600"_s} << u"\U00010428"_s
                                   << QStringList{u"\U00010400 cake"_s};
    // Folded as the list order folds: a capital sigma that ends a word is a final sigma.
    QTest::newRow("final sigma") << QStringList{u"\u039f\u0394\u039f\u03a3"_s, u"\u03a3\u039f"_s} << u"\u03bf\u03c2"_s
                                 << QStringList{u"\u039f\u0394\u039f\u03a3"_s};
}

void StoreTest::rows_containing()
{
    QFETCH(QStringList, map_order);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    const ListedNames names(map_of(map_order));
    QStringList result;
    for (const qsizetype row : names.rows_containing(text))
        result.append(names.name_at(row));
    QCOMPARE(result, found);
}
