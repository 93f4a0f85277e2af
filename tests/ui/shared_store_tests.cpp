// Several windows, and other programs, on one store file: every recipe a user saved stays, the
// lists follow the file, and a held lock fails a save like any other write failure.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"
#include "list_order.h"
#include "recipe_change.h"
#include "recipe_map.h"
#include "recipe_store.h"
#include "store_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;
using namespace std::chrono_literals;

namespace {

constexpr int generous_ms = 30000;

// Parses the bytes now on disk at the window's store path, giving nullopt when they do not parse;
// the two helpers below turn that case into a marker name.
std::optional<RecipeMap> stored(const WindowUnderTest &window)
{
    return parse_recipe_map(window.store_bytes());
}

// Gives the names in the order the parsed map returns them, which the "after" column treats as the
// file's order. An unreadable file yields the single name "<unreadable store>", so a comparison
// fails with a readable message instead of dereferencing an empty optional.
QStringList stored_names(const WindowUnderTest &window)
{
    const std::optional<RecipeMap> map = stored(window);
    return map ? map->names() : QStringList{QStringLiteral("<unreadable store>")};
}

// Gives the order a window's list should show for the file, taken from list_order and not from the
// file. A store holding Soup then Bread is listed as Bread, Soup, as the replaced-file test
// expects.
QStringList listed_as_stored(const WindowUnderTest &window)
{
    const std::optional<RecipeMap> map = stored(window);
    return map ? list_order(*map) : QStringList{QStringLiteral("<unreadable store>")};
}

// As a sync tool puts a newer copy in place: a new file renamed over the old one.
void replace_store(const WindowUnderTest &window, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and renames it over the store only on commit, so a
    // watching window never sees a half-written file. A failed check here returns only from this
    // helper.
    QSaveFile file(window.store_path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.commit());
}

void expect_saved(WindowUnderTest &window, const QString &name)
{
    // A save must show exactly one box, and its text must name the recipe, so a save that also
    // warned or failed is caught here.
    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Saved '%1'.").arg(name));
}

void save_new(WindowUnderTest &window, const QString &name)
{
    // Starts from New Recipe so the save creates a recipe instead of changing the one in the
    // editor. The single flour row gives the recipe one ingredient.
    window.click(QStringLiteral("New Recipe"));
    WindowUnderTest::type_into(window.recipe_name(), name);
    window.add_row(QStringLiteral("flour"), 2.0, QStringLiteral("cups"));
    window.click(QStringLiteral("Save Recipe"));
}

// One user action, as a data row gives it: "save Bread" (a new recipe), "rename Soup>Tomato Soup",
// "edit Base" (pick, change, save), "open Soup" (pick only), "resave" (change and save what the
// editor holds), "delete Soup". Keeps `expected` (the names every window should show) up to date.
void act(WindowUnderTest &window, const QString &action, QSet<QString> &expected)
{
    // The verb is the first space-separated word and the target is everything after it, spaces
    // included. For example, "rename Soup>Tomato Soup" gives the verb "rename" and the target
    // "Soup>Tomato Soup", which splits at '>' into "Soup" and "Tomato Soup".
    const QString verb = action.section(u' ', 0, 0);
    const QString target = action.section(u' ', 1);
    if (verb == QStringLiteral("save")) {
        save_new(window, target);
        expect_saved(window, target);
        expected.insert(target);
    } else if (verb == QStringLiteral("rename")) {
        const QString from = target.section(u'>', 0, 0);
        const QString to = target.section(u'>', 1);
        // Picking the old name loads it, and saving under the typed name renames that recipe. The
        // expected set therefore loses the old name and gains the new one.
        window.pick(from);
        WindowUnderTest::type_into(window.recipe_name(), to);
        window.click(QStringLiteral("Save Recipe"));
        expect_saved(window, to);
        expected.remove(from);
        expected.insert(to);
    } else if (verb == QStringLiteral("open")) {
        window.pick(target);
    } else if (verb == QStringLiteral("edit") || verb == QStringLiteral("resave")) {
        if (verb == QStringLiteral("edit"))
            window.pick(target);
        // The name is read back from the editor after any pick, so "resave" saves under whatever
        // name the editor holds. Inserting a name the QSet already has changes nothing.
        const QString name = window.recipe_name()->text();
        window.add_row(QStringLiteral("salt"), 1.0);
        window.click(QStringLiteral("Save Recipe"));
        expect_saved(window, name);
        expected.insert(name);
    } else {
        // Any verb other than the five handled above ends up here and fails this comparison.
        QCOMPARE(verb, QStringLiteral("delete"));
        window.pick(target);
        // The answer is queued before the click, because ScriptedDialogs answers questions only
        // from its queue and an unscripted question fails the test.
        window.dialogs.set_next_answer(true);
        window.click(QStringLiteral("Delete"));
        QCOMPARE(window.take_boxes().size(), 1);
        expected.remove(target);
    }
}

// One stored recipe as JSON, with 4 servings and 2 cups of water; every seeded name gets this same
// body.
const QByteArray RECIPE = R"({"servings": 4, "ingredients": [{"name": "water", "amount": 2, "unit": "cups"}]})";

} // namespace

class SharedStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void two_windows_keep_every_recipe_data();
    void two_windows_keep_every_recipe();
    void a_held_lock_fails_the_save_and_changes_nothing();
    void a_file_replaced_on_disk_shows_without_touching_the_editor();
    void a_file_left_unreadable_on_disk_is_kept_aside();
};

void SharedStoreTest::two_windows_keep_every_recipe_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("steps"); // "<window 1 or 2> <action>"
    QTest::addColumn<QStringList>("after"); // the file's names in order
    // When true, every window must show the file's list after each step, not only once all steps
    // are done.
    QTest::addColumn<bool>("follow_between_steps");

    // The collection's rules for two writers are tested without windows in the store's tests; this
    // is the whole path once, through the buttons, with both lists following the file.
    QTest::addRow("rename in one while the other adds")
        << QStringList{QStringLiteral("Base"), QStringLiteral("Soup")}
        << QStringList{QStringLiteral("2 save Bread"), QStringLiteral("1 rename Soup>Tomato Soup")}
        << QStringList{QStringLiteral("Base"), QStringLiteral("Bread"), QStringLiteral("Tomato Soup")} << true;
}

void SharedStoreTest::two_windows_keep_every_recipe()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    QFETCH(bool, follow_between_steps);

    WindowUnderTest first;
    QList<std::pair<QString, QByteArray>> recipes;
    for (const QString &name : before)
        recipes.append({name, RECIPE});
    first.write_store(store_with(recipes));
    // The second window is built on the first window's store path, so both windows read and write
    // one file. The store is written before either window starts.
    WindowUnderTest second(first.store_path());
    first.start();
    second.start();
    WindowUnderTest *windows[] = {&first, &second};
    QSet<QString> expected(before.cbegin(), before.cend());

    for (const QString &step : steps) {
        // The window number is one-based, so a step beginning with "2" acts through windows[1].
        WindowUnderTest &acting = *windows[step.section(u' ', 0, 0).toInt() - 1];
        act(acting, step.section(u' ', 1), expected);
        // The file is compared as a set after each step, so order is checked only once, at the
        // end. The acting window wrote the file itself, so its list must match at once, without
        // retrying.
        const QStringList names = stored_names(first);
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()), expected);
        QCOMPARE(acting.list_names(), listed_as_stored(first));
        if (follow_between_steps) {
            // The other window catches up only by noticing the file change, hence the retrying
            // comparison.
            for (WindowUnderTest *window : windows)
                QTRY_COMPARE_WITH_TIMEOUT(window->list_names(), listed_as_stored(first), generous_ms);
        }
    }
    // Tracing the row: Base and Soup are seeded; window 2 saves Bread, giving Base, Soup, Bread.
    // Window 1 then renames Soup, giving Base, Bread, Tomato Soup, the order "after" expects.
    QCOMPARE(stored_names(first), after);
    for (WindowUnderTest *window : windows) {
        QTRY_COMPARE_WITH_TIMEOUT(window->list_names(), listed_as_stored(first), generous_ms);
        // Neither window may have shown a box that act did not already take.
        QVERIFY(window->take_boxes().isEmpty());
    }
}

void SharedStoreTest::a_held_lock_fails_the_save_and_changes_nothing()
{
    WindowUnderTest window;
    // A short lock wait makes the blocked save below give up after about 200 ms.
    window.store_lock_timeout = 200ms;
    window.write_store(store_with({{QStringLiteral("Base"), RECIPE}}));
    const QByteArray before = window.store_bytes();
    window.start();
    // The error text must name this file, the store path plus ".lock", besides naming the store
    // itself.
    const QString lock_path = window.store_path() + QStringLiteral(".lock");
    {
        // The test holds the store's lock, taken without waiting, for this scope only. The
        // window's save inside the scope has to fail against it.
        const StoreLock held(window.store_path(), 0ms);
        save_new(window, QStringLiteral("Soup"));
        const QList<ShownBox> boxes = window.take_boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].kind, BoxKind::Error);
        const QString prefix = QStringLiteral("The recipes could not be saved to %1:\n")
                                   .arg(QDir::toNativeSeparators(window.store_path()));
        QVERIFY2(boxes[0].text.startsWith(prefix) && boxes[0].text.contains(QDir::toNativeSeparators(lock_path)),
                 qPrintable(boxes[0].text));
        // The failed save leaves the file unchanged byte for byte and the list without Soup.
        QCOMPARE(window.store_bytes(), before);
        QCOMPARE(window.list_names(), QStringList{QStringLiteral("Base")});
    }

    // A lock file left behind by a holder that was killed is locked again at once; the next save
    // also writes the change that failed.
    QFile left_behind(lock_path);
    // An empty file at the lock path, left there by nobody, must not stop the next save.
    QVERIFY(left_behind.open(QIODevice::WriteOnly));
    left_behind.close();
    save_new(window, QStringLiteral("Bread"));
    expect_saved(window, QStringLiteral("Bread"));
    // Soup appears although its own save failed, because the next save writes it along with Bread.
    QCOMPARE(stored_names(window),
             QStringList({QStringLiteral("Base"), QStringLiteral("Soup"), QStringLiteral("Bread")}));
    // No lock file remains at the lock path once the save has finished.
    QVERIFY(!QFileInfo::exists(lock_path));
}

void SharedStoreTest::a_file_replaced_on_disk_shows_without_touching_the_editor()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Base"), RECIPE}, {QStringLiteral("Soup"), RECIPE}}));
    window.start();
    // The editor now holds unsaved work on Soup: a new name, an extra row and output text, none of
    // which a replaced file may touch. The rows are captured so they can be compared afterwards.
    window.pick(QStringLiteral("Soup"));
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Soup draft"));
    window.add_row(QStringLiteral("salt"), 1.0);
    window.app->set_output(QStringLiteral("kept output"));
    const QList<Row> rows = window.table_rows();

    // Base is dropped and Bread is added without the window taking part.
    replace_store(window, store_with({{QStringLiteral("Soup"), RECIPE}, {QStringLiteral("Bread"), RECIPE}}));
    QTRY_COMPARE_WITH_TIMEOUT(window.list_names(), QStringList({QStringLiteral("Bread"), QStringLiteral("Soup")}),
                              generous_ms);
    // Soup is still in the file, so it stays selected.
    QCOMPARE(window.selected_name(), QStringLiteral("Soup"));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup draft"));
    QCOMPARE(window.table_rows(), rows);
    QCOMPARE(window.output()->toPlainText(), QStringLiteral("kept output"));
    QVERIFY(window.dialogs.boxes.isEmpty());

    // The recipe being edited is still 'Soup': saving under the new name renames it.
    window.click(QStringLiteral("Save Recipe"));
    expect_saved(window, QStringLiteral("Soup draft"));
    // Base does not come back, because the save works on the replaced file.
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Bread"), QStringLiteral("Soup draft")}));

    // A file without the selected name leaves nothing selected, and the editor still alone.
    replace_store(window, store_with({{QStringLiteral("Tea"), RECIPE}}));
    QTRY_COMPARE_WITH_TIMEOUT(window.list_names(), QStringList{QStringLiteral("Tea")}, generous_ms);
    QCOMPARE(window.selected_name(), QString());
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup draft"));
    QCOMPARE(window.output()->toPlainText(), QStringLiteral("kept output"));
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void SharedStoreTest::a_file_left_unreadable_on_disk_is_kept_aside()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Base"), RECIPE}}));
    window.start();
    // Truncated JSON that parse_recipe_map cannot read.
    const QByteArray broken = "{\"Base\": {\"servings\": 4,";
    replace_store(window, broken);
    QTest::qWait(500); // time to notice it, which must change nothing the user sees
    QCOMPARE(window.list_names(), QStringList{QStringLiteral("Base")});
    QVERIFY(window.dialogs.boxes.isEmpty());

    save_new(window, QStringLiteral("Soup"));
    // When the window next writes, the unreadable file is kept under the store path plus
    // ".unreadable-1".
    const QString kept = window.store_path() + QStringLiteral(".unreadable-1");
    const QList<ShownBox> boxes = window.take_boxes();
    // The first box explains the kept copy, and the second is the usual save message.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text,
             QStringLiteral("The saved recipes were changed by another program and could not be read, "
                            "so that file was kept as '%1'. %2 now holds the recipes this window shows.")
                 .arg(QDir::toNativeSeparators(kept), DEFAULT_FILE));
    QCOMPARE(boxes[1].text, QStringLiteral("Saved 'Soup'."));
    QFile kept_file(kept);
    QVERIFY(kept_file.open(QIODevice::ReadOnly));
    // The kept copy holds the broken bytes unchanged.
    QCOMPARE(kept_file.readAll(), broken);
    // The new store holds the window's own list, Base, plus the newly saved Soup.
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Base"), QStringLiteral("Soup")}));
}

int main(int argc, char *argv[])
{
    // Whatever run_window_tests returns for this class becomes the process's exit status.
    return recipe::testing::run_window_tests<SharedStoreTest>(argc, argv);
}
#include "shared_store_tests.moc"
