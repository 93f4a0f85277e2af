// The collection a window has open, without any window: the reading at start-up, following the
// file when another writer changes it, and two collections on one file keeping every recipe.
#include "store_test.h"

#include "test_files.h"

#include "list_order.h"
#include "open_collection.h"
#include "recipe_change.h"
#include "store_error.h"
#include "store_lock.h"

#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <future>

using namespace recipe;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// QTRY macros and signal waits return as soon as their condition holds, so this limit only
// lengthens a failing run.
constexpr int generous_ms = 30000;

// The servings tell apart the recipes written by different steps.
Recipe recipe_with(int servings)
{
    return Recipe{NumberValue::integer(servings), {{u"flour"_s, NumberValue::floating(1), u"cups"_s}}};
}

// Servings run 1, 2, 3 by position, and the names are written in the given order.
QByteArray store_of(const QStringList &names)
{
    RecipeMap recipes;
    for (qsizetype i = 0; i < names.size(); ++i)
        recipes.assign(names[i], recipe_with(int(i) + 1));
    return serialise_recipe_map(recipes);
}

// A missing or unreadable file becomes a marker name, so a failing QCOMPARE shows what was on
// disk.
QStringList names_on_disk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {u"<no file>"_s};
    const std::optional<RecipeMap> recipes = parse_recipe_map(file.readAll());
    return recipes ? recipes->names() : QStringList{u"<unreadable>"_s};
}

// Each test gets its own temporary folder with recipes.json inside.
struct Folder {
    Folder() { QVERIFY(dir.isValid()); }
    QString store() const { return dir.filePath(u"recipes.json"_s); }
    QTemporaryDir dir;
};

// "put Soup", "rename Soup>Tomato Soup", "remove Soup".
RecipeChange change_from(const QString &text, int servings)
{
    const QString verb = text.section(u' ', 0, 0);
    const QString target = text.section(u' ', 1);
    if (verb == u"remove"_s)
        return RecipeChange::remove(target);
    if (verb == u"rename"_s)
        return RecipeChange::put(target.section(u'>', 1), recipe_with(servings), target.section(u'>', 0, 0));
    return RecipeChange::put(target, recipe_with(servings));
}

} // namespace

void StoreTest::loads_on_another_thread_once()
{
    Folder folder;
    replace_file(folder.store(), store_of({u"carrot cake"_s, u"Apple Pie"_s, u"banana bread"_s}));
    OpenCollection collection(StoreLocation{folder.store(), MissingFolder::fail});
    QSignalSpy loaded(&collection, &OpenCollection::loaded);
    collection.start_loading();
    // start_loading only posts the start, so nothing is loaded until events run.
    QVERIFY(!collection.is_loaded()); // nothing happens before the event loop runs
    QVERIFY(loaded.wait(generous_ms));
    QVERIFY(collection.is_loaded());
    // The listed names come sorted, while recipes() keeps the file's order.
    QCOMPARE(collection.take_listed_names().names(),
             QStringList({u"Apple Pie"_s, u"banana bread"_s, u"carrot cake"_s}));
    QCOMPARE(collection.recipes().names(), QStringList({u"carrot cake"_s, u"Apple Pie"_s, u"banana bread"_s}));
    // The short wait lets a second loaded signal show up if one were sent.
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 1);
}

void StoreTest::a_change_before_the_reading_keeps_the_stored_recipes_data()
{
    QTest::addColumn<bool>("reading_started");
    QTest::newRow("reading queued, not started") << false;
    QTest::newRow("reading running or ended, not taken in") << true;
}

// A change applied before the reading is taken in must take the reading in first and save on top
// of the stored recipes, not replace them.
void StoreTest::a_change_before_the_reading_keeps_the_stored_recipes()
{
    QFETCH(bool, reading_started);
    Folder folder;
    replace_file(folder.store(), store_of({u"Pie"_s, u"Bread"_s}));
    OpenCollection collection(StoreLocation{folder.store(), MissingFolder::fail});
    QSignalSpy loaded(&collection, &OpenCollection::loaded);
    collection.start_loading();
    if (reading_started)
        QCoreApplication::sendPostedEvents(&collection); // starts the thread; its end is still queued

    collection.apply(RecipeChange::put(u"Cake"_s, recipe_with(3)));
    // loaded fired within apply, once.
    QCOMPARE(loaded.size(), 1); // taken in by the change, before it applied
    QCOMPARE(names_on_disk(folder.store()), QStringList({u"Pie"_s, u"Bread"_s, u"Cake"_s}));
    QCOMPARE(collection.recipes().names(), names_on_disk(folder.store()));
    // The listed names are those the reading found; Cake is not among them.
    QCOMPARE(collection.take_listed_names().names(), QStringList({u"Bread"_s, u"Pie"_s}));
    QCoreApplication::processEvents(); // the thread's queued end finds the reading taken
    // loaded still fired only once.
    QCOMPARE(loaded.size(), 1);
}

// Replacing the file from outside updates the recipes and sends changed_on_disk; an unreadable
// file leaves the last good recipes in place.
void StoreTest::follows_a_file_replaced_on_disk()
{
    Folder folder;
    replace_file(folder.store(), store_of({u"Base"_s}));
    OpenCollection collection(StoreLocation{folder.store(), MissingFolder::fail});
    collection.finish_loading();
    QSignalSpy changed(&collection, &OpenCollection::changed_on_disk);

    replace_file(folder.store(), store_of({u"Soup"_s, u"Bread"_s}));
    // The change reaches the collection through its file watch, so the test waits for it.
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, generous_ms);
    QCOMPARE(collection.recipes().names(), QStringList({u"Soup"_s, u"Bread"_s}));

    // Unreadable: nothing to show, no signal; the next change keeps that file aside.
    const QByteArray broken = "{\"Soup\": {";
    replace_file(folder.store(), broken);
    QTest::qWait(400);
    QCOMPARE(changed.size(), 1);
    // The unreadable bytes leave the recipes as last read.
    QCOMPARE(collection.recipes().names(), QStringList({u"Soup"_s, u"Bread"_s}));
    // The save returns a copy of the unreadable file, which was readable at load, so
    // unreadable_since_load is false.
    const std::optional<KeptStoreCopy> kept = collection.apply(RecipeChange::put(u"Tea"_s, recipe_with(1)));
    QVERIFY(kept);
    QVERIFY(!kept->unreadable_since_load);
    QFile kept_file(kept->path);
    QVERIFY(kept_file.open(QIODevice::ReadOnly));
    QCOMPARE(kept_file.readAll(), broken);
    // The save writes the recipes held in memory plus Tea.
    QCOMPARE(names_on_disk(folder.store()), QStringList({u"Soup"_s, u"Bread"_s, u"Tea"_s}));

    // The collection's own saves are no news.
    QTest::qWait(400);
    QCOMPARE(changed.size(), 1);
}

void StoreTest::follows_a_change_made_while_reading_data()
{
    QTest::addColumn<bool>("in_place");
    QTest::newRow("replaced through a temporary file") << false;
    // The same size, likely within the same tick of the file system's clock as the reading's look:
    // only the watch, or the bytes, can tell.
    QTest::newRow("written in place") << true;
}

// The file is watched from before it is read, so a change after the reading's look and before the
// reading is taken in is followed, without a second look at every start. Here the change's event
// comes before the take-in.
void StoreTest::follows_a_change_made_while_reading()
{
    // A hook on the reading thread tells the test when reading has begun, so the file can change
    // after the reading's look.
    QFETCH(bool, in_place);
    Folder folder;
    write_file(folder.store(), store_of({u"Pie"_s, u"Tea"_s}));
    OpenCollection collection(StoreLocation{folder.store(), MissingFolder::fail});
    QSignalSpy changed(&collection, &OpenCollection::changed_on_disk);
    std::promise<void> reading_began;
    // The promise lets the main thread wait for the reading thread to start.
    set_store_reading_hook([&reading_began] { reading_began.set_value(); });
    collection.start_loading();
    QCoreApplication::sendPostedEvents(&collection); // starts the reading
    reading_began.get_future().wait();
    // The hook is cleared, so a later reading does not set the same promise twice, which would
    // throw std::future_error.
    set_store_reading_hook({});
    QTest::qSleep(200); // the reading ends meanwhile
    // Its take-in is held back, while the change's events and the look they ask for go through.
    QCoreApplication::removePostedEvents(&collection, QEvent::MetaCall);

    const QByteArray now = store_of({u"Jam"_s, u"Bun"_s});
    if (in_place)
        write_file(folder.store(), now);
    else
        replace_file(folder.store(), now);
    QTest::qWait(400);
    // The take-in was removed, so the collection is still not loaded.
    QVERIFY(!collection.is_loaded());
    collection.finish_loading();
    // finish_loading takes in the old reading, Pie and Tea; only the watch, firing afterwards,
    // brings in Jam and Bun.
    QCOMPARE(collection.take_listed_names().names(), QStringList({u"Pie"_s, u"Tea"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, generous_ms);
    QCOMPARE(collection.recipes().names(), QStringList({u"Jam"_s, u"Bun"_s}));
}

// Two collections on one file take turns to change it; each save must keep what the other saved.
void StoreTest::two_collections_keep_every_recipe_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("steps"); // "<collection 1 or 2> <change>"
    QTest::addColumn<QStringList>("after"); // the file's names in order
    QTest::addColumn<bool>("follow_between_steps");

    // Every row runs twice: with both collections catching up between steps, and with each saving
    // from a stale view.
    for (const bool follow : {false, true}) {
        const char *when = follow ? "each followed the file" : "each saved before following";
        QTest::addRow("both add a recipe, %s", when)
            << QStringList{u"Base"_s} << QStringList{u"2 put FromSecond"_s, u"1 put FromFirst"_s}
            << QStringList{u"Base"_s, u"FromSecond"_s, u"FromFirst"_s} << follow;
        QTest::addRow("rename in one while the other adds, %s", when)
            << QStringList{u"Base"_s, u"Soup"_s} << QStringList{u"2 put Bread"_s, u"1 rename Soup>Tomato Soup"_s}
            << QStringList{u"Base"_s, u"Bread"_s, u"Tomato Soup"_s} << follow;
        // Putting Base again must not bring back Soup, which the first collection removed.
        QTest::addRow("delete in one while the other edits another, %s", when)
            << QStringList{u"Base"_s, u"Soup"_s} << QStringList{u"1 remove Soup"_s, u"2 put Base"_s}
            << QStringList{u"Base"_s} << follow;
        // Soup, removed by one and saved by the other, comes back at the end of the map.
        QTest::addRow("save in one of what the other deleted, %s", when)
            << QStringList{u"Soup"_s, u"Base"_s} << QStringList{u"1 remove Soup"_s, u"2 put Soup"_s}
            << QStringList{u"Base"_s, u"Soup"_s} << follow;
    }
}

void StoreTest::two_collections_keep_every_recipe()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    QFETCH(bool, follow_between_steps);

    Folder folder;
    replace_file(folder.store(), store_of(before));
    OpenCollection first(StoreLocation{folder.store(), MissingFolder::fail});
    OpenCollection second(StoreLocation{folder.store(), MissingFolder::fail});
    first.finish_loading();
    second.finish_loading();
    OpenCollection *collections[] = {&first, &second};

    // Servings rise with each step, so every save writes a different recipe.
    int servings = 100;
    for (const QString &step : steps) {
        // The leading digit, 1 or 2, picks the collection that acts.
        OpenCollection &acting = *collections[step.section(u' ', 0, 0).toInt() - 1];
        acting.apply(change_from(step.section(u' ', 1), ++servings));
        // Right after its own save, the acting collection matches the file exactly.
        QCOMPARE(acting.recipes().names(), names_on_disk(folder.store()));
        if (follow_between_steps) {
            for (OpenCollection *collection : collections)
                QTRY_COMPARE_WITH_TIMEOUT(collection->recipes().names(), names_on_disk(folder.store()), generous_ms);
        }
    }
    QCOMPARE(names_on_disk(folder.store()), after);
    // Both collections must catch up with the final file.
    for (OpenCollection *collection : collections)
        QTRY_COMPARE_WITH_TIMEOUT(collection->recipes().names(), after, generous_ms);
}

void StoreTest::a_held_lock_fails_and_the_change_waits_for_the_next_save()
{
    Folder folder;
    replace_file(folder.store(), store_of({u"Base"_s}));
    // The 100 ms duration is passed to the collection along with the location.
    OpenCollection collection(StoreLocation{folder.store(), MissingFolder::fail}, 100ms);
    collection.finish_loading();
    QFile original(folder.store());
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    {
        const StoreLock held(folder.store(), 0ms);
        // While the StoreLock is held, apply throws StoreError and the file keeps its bytes, yet
        // Soup stays in the collection's recipes.
        QVERIFY_THROWS_EXCEPTION(StoreError, collection.apply(RecipeChange::put(u"Soup"_s, recipe_with(2))));
        QFile now(folder.store());
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), bytes);
        QCOMPARE(collection.recipes().names(), QStringList({u"Base"_s, u"Soup"_s}));
    }
    // Once the lock is released, the next save writes Bread and the Soup change held back earlier.
    collection.apply(RecipeChange::put(u"Bread"_s, recipe_with(3)));
    QCOMPARE(names_on_disk(folder.store()), QStringList({u"Base"_s, u"Soup"_s, u"Bread"_s}));
}

void StoreTest::change_steps_apply_in_order_data()
{
    QTest::addColumn<QStringList>("steps"); // "put NAME", "put NAME before OTHER", "remove NAME"
    QTest::addColumn<QStringList>("after");

    // Without a hint a name put back goes to the end of the map.
    QTest::newRow("a rename removes the old name and appends the new one")
        << QStringList{u"remove Soup"_s, u"put Tomato Soup"_s} << QStringList{u"Base"_s, u"Tea"_s, u"Tomato Soup"_s};
    QTest::newRow("a name put back goes before the name that followed it")
        << QStringList{u"remove Soup"_s, u"put Soup before Tea"_s} << QStringList{u"Base"_s, u"Soup"_s, u"Tea"_s};
    QTest::newRow("a name put back whose follower is gone goes to the end")
        << QStringList{u"remove Soup"_s, u"remove Tea"_s, u"put Soup before Tea"_s}
        << QStringList{u"Base"_s, u"Soup"_s};
    // Tea is still in the map, so it keeps its place and the hint is ignored.
    QTest::newRow("a name still held keeps its place whatever the hint")
        << QStringList{u"put Tea before Base"_s} << QStringList{u"Base"_s, u"Soup"_s, u"Tea"_s};
    QTest::newRow("removing an absent name is no error")
        << QStringList{u"remove Bread"_s} << QStringList{u"Base"_s, u"Soup"_s, u"Tea"_s};
}

// The map starts as Base, Soup, Tea; the steps are gathered into one RecipeChange and applied in
// order.
void StoreTest::change_steps_apply_in_order()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    RecipeMap recipes;
    for (const QString &name : {u"Base"_s, u"Soup"_s, u"Tea"_s})
        recipes.assign(name, recipe_with(1));
    RecipeChange change;
    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        if (words[0] == u"remove"_s)
            change.then_remove(step.section(u' ', 1));
        else if (step.contains(u" before "_s))
            change.then_put(step.section(u' ', 1).section(u" before "_s, 0, 0), recipe_to_json(recipe_with(2)),
                            step.section(u" before "_s, 1));
        else
            change.then_put(step.section(u' ', 1), recipe_to_json(recipe_with(2)));
    }
    apply_change(recipes, change);
    QCOMPARE(recipes.names(), after);
}
