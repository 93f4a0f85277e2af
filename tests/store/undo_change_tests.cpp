// The change that takes a command's change back: applied after it, the map is as it was, order
// included, and it touches only the names the command touched.
#include "store_test.h"

#include "recipe_change.h"

#include <QRandomGenerator>
#include <QTest>

using namespace recipe;

namespace {

// Only the servings differ between values built here, and described reads them back, so the number
// is what identifies a value in the test descriptions.
JsonValue value_of(int servings)
{
    return recipe_to_json(Recipe{NumberValue::integer(servings), {}});
}

// "A=1, B=2": the names in map order with their servings.
QString described(const RecipeMap &recipes)
{
    QStringList parts;
    for (const QString &name : recipes.names()) {
        // A servings value that is not a 64-bit integer prints as -1 instead of failing, so a
        // wrongly restored value still shows up in the comparison message.
        const qint64 *servings = recipes.find(name)->member(u"servings")->if_int64();
        parts.append(name + u'=' + QString::number(servings ? *servings : -1));
    }
    return parts.join(u", "_s);
}

RecipeMap map_of(const QString &description)
{
    RecipeMap recipes;
    // Without this check, splitting an empty description would give one empty part and store a
    // recipe named "" with servings 0.
    if (!description.isEmpty())
        for (const QString &part : description.split(u", "_s))
            recipes.assign(part.section(u'=', 0, 0), value_of(part.section(u'=', 1).toInt()));
    return recipes;
}

// "put A=3; remove B; put C=1<D" (stored before D when C is not held).
RecipeChange change_of(const QString &description)
{
    RecipeChange change;
    for (const QString &step : description.split(u"; "_s)) {
        // For "put C=1<D" the verb is "put" and rest is "C=1<D". Any verb other than "remove" is
        // treated as a put.
        const QString verb = step.section(u' ', 0, 0);
        const QString rest = step.section(u' ', 1);
        if (verb == u"remove"_s) {
            change.then_remove(rest);
            continue;
        }
        const QString name = rest.section(u'=', 0, 0);
        const QString value = rest.section(u'=', 1);
        std::optional<QString> before;
        // "C=1<D" splits into name "C" and value "1<D", giving before = "D" and servings from "1".
        if (value.contains(u'<'))
            before = value.section(u'<', 1);
        change.then_put(name, value_of(value.section(u'<', 0, 0).toInt()), before);
    }
    return change;
}

// Names are kept in step order with repeats, so the containment check below works for changes that
// touch a name twice.
QStringList step_names(const RecipeChange &change)
{
    QStringList names;
    for (const RecipeChange::Step &step : change.steps)
        names.append(step.name);
    return names;
}

} // namespace

// Each row holds the map before, the change steps, and the map expected after the change. The test
// also requires the undo to bring back the "before" description exactly.
void StoreTest::undo_change_takes_back_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("after");

    QTest::newRow("new name") << u"A=1, B=2"_s << u"put C=3"_s << u"A=1, B=2, C=3"_s;
    QTest::newRow("replaced in place") << u"A=1, B=2, C=3"_s << u"put B=9"_s << u"A=1, B=9, C=3"_s;
    QTest::newRow("first removed") << u"A=1, B=2, C=3"_s << u"remove A"_s << u"B=2, C=3"_s;
    QTest::newRow("middle removed") << u"A=1, B=2, C=3"_s << u"remove B"_s << u"A=1, C=3"_s;
    QTest::newRow("last removed") << u"A=1, B=2, C=3"_s << u"remove C"_s << u"A=1, B=2"_s;
    QTest::newRow("neighbours removed") << u"A=1, B=2, C=3, D=4"_s << u"remove C; remove B"_s << u"A=1, D=4"_s;
    QTest::newRow("rename in the middle") << u"A=1, B=2, C=3"_s << u"remove B; put E=5"_s << u"A=1, C=3, E=5"_s;
    // Putting an already stored name replaces it where it stands, so C stays last with its new
    // servings.
    QTest::newRow("rename onto a stored name") << u"A=1, B=2, C=3"_s << u"remove A; put C=7"_s << u"B=2, C=7"_s;
    // Undoing this must move A back to the front, not just restore its servings.
    QTest::newRow("removed and stored again moves to the end")
        << u"A=1, B=2, C=3"_s << u"remove A; put A=4"_s << u"B=2, C=3, A=4"_s;
    // C is not held, so it goes in before B. The undo has to remove it without disturbing A and B.
    QTest::newRow("stored before another") << u"A=1, B=2"_s << u"put C=3<B"_s << u"A=1, C=3, B=2"_s;
    QTest::newRow("absent name removed") << u"A=1"_s << u"remove Z"_s << u"A=1"_s;
    // An empty map is described as an empty string, so QString() here and in the last row stands
    // for no recipes at all.
    QTest::newRow("into an empty map") << QString() << u"put A=1; put B=2"_s << u"A=1, B=2"_s;
    QTest::newRow("everything removed") << u"A=1, B=2"_s << u"remove B; remove A"_s << QString();
}

void StoreTest::undo_change_takes_back()
{
    QFETCH(QString, before);
    QFETCH(QString, change);
    QFETCH(QString, after);

    const RecipeMap original = map_of(before);
    const RecipeChange forward = change_of(change);
    // undo_change is given the map as it was before the change. recipes is a separate copy, so
    // original stays the reference for the final comparison.
    const RecipeChange back = undo_change(original, forward);
    RecipeMap recipes = original;
    apply_change(recipes, forward);
    QCOMPARE(described(recipes), after);
    apply_change(recipes, back);
    // Comparing descriptions checks both the order of names and each servings value.
    QCOMPARE(described(recipes), before);
    // Only what the change touched is touched again.
    for (const QString &name : step_names(back))
        QVERIFY2(step_names(forward).contains(name), qPrintable(name));
}

// Random maps and changes against the one property that matters: undone, the map is as it was.
void StoreTest::undo_change_takes_back_random_changes()
{
    // A fixed seed makes every run draw the same 3000 rounds, so the round number in a failure
    // message can be reproduced.
    QRandomGenerator random(20240611);
    const QStringList names{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
    for (int round = 0; round < 3000; ++round) {
        RecipeMap original;
        // Each of the six names is present with probability one half, with servings from 1 to 9
        // because bounded's upper limit is exclusive.
        for (const QString &name : names)
            if (random.bounded(2) == 0)
                original.assign(name, value_of(random.bounded(1, 10)));
        RecipeChange change;
        // Between 1 and 4 steps per change. Names repeat freely, so a change can put and remove
        // the same name several times.
        const int steps = random.bounded(1, 5);
        for (int i = 0; i < steps; ++i) {
            const QString &name = names[random.bounded(int(names.size()))];
            // One step in three is a remove. Half of the puts carry a before name, which may be
            // the put name itself, an absent name, or one already held.
            if (random.bounded(3) == 0) {
                change.then_remove(name);
                continue;
            }
            std::optional<QString> before;
            if (random.bounded(2) == 0)
                before = names[random.bounded(int(names.size()))];
            change.then_put(name, value_of(random.bounded(1, 10)), before);
        }

        RecipeMap recipes = original;
        const RecipeChange back = undo_change(original, change);
        apply_change(recipes, change);
        apply_change(recipes, back);
        // The whole maps are compared with ==, so the servings and the order of all six possible
        // names must match. On failure the message shows both descriptions.
        QVERIFY2(recipes == original,
                 qPrintable(u"round %1: %2 became %3"_s.arg(round).arg(described(original), described(recipes))));
    }
}
