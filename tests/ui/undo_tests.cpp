// Undo and Redo, driven by their keys: changes to the collection written back through the store,
// changes to the ingredient table of the recipe in the editor, and the text fields' own undo.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"
#include "recipe_map.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// Recipe bodies as the store holds them. SOUP's two ingredients give the table the rows water and
// salt, and pepper is added later as a third row. BREAD lists no servings, and TEA writes its
// numbers as decimals.
const QByteArray SOUP =
    R"({"servings": 4, "ingredients": [{"name": "water", "amount": 2, "unit": "cups"}, {"name": "salt", "amount": 0.5}]})";
const QByteArray BREAD = R"({"ingredients": [{"name": "flour", "amount": 3.0, "unit": "cups"}]})";
const QByteArray TEA = R"({"servings": 1.0, "ingredients": [{"name": "tea", "amount": 1.0, "unit": "tsp"}]})";

// The keys go where the user's focus is, in the active window, so the window's shortcuts see them.
void press(QWidget *focus, QKeyCombination keys)
{
    // The helper waits for activation before it sets focus and sends the key, because a window's
    // shortcuts only see keys sent while it is active. A failing QVERIFY returns from this helper
    // only; the calling test then fails at its next check.
    QWidget *window = focus->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    focus->setFocus();
    QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
}

// Redo has two shortcuts. The first test checks that both are bound, and REDO_TOO is used where
// either one should work.
constexpr QKeyCombination UNDO = Qt::CTRL | Qt::Key_Z;
constexpr QKeyCombination REDO = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
constexpr QKeyCombination REDO_TOO = Qt::CTRL | Qt::Key_Y;

// Returns the store's current bytes parsed as a recipe map, or an empty optional if they do not
// parse, so checks can compare content rather than exact bytes.
std::optional<RecipeMap> stored(const WindowUnderTest &window)
{
    return parse_recipe_map(window.store_bytes());
}

// Opens the ingredient dialog the way the user does and fills it in with keys.
void add_ingredient(WindowUnderTest &window, const QString &name, const QString &amount)
{
    // The first line edit is taken as the name and the second as the amount. Return accepts the
    // dialog, which must then be gone; if it is still open, the entry was refused.
    window.click(QStringLiteral("Add Ingredient"));
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);
    const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
    WindowUnderTest::type_into(fields.value(0), name);
    WindowUnderTest::type_into(fields.value(1), amount);
    QTest::keyClick(fields.value(1), Qt::Key_Return);
    QVERIFY(!window.open_dialog());
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void save_delete_undo_gives_back_the_store_bytes();
    void table_changes_belong_to_the_recipe_in_the_editor();
    void an_import_is_one_step();
    void text_fields_keep_their_own_undo();
};

void UndoTest::save_delete_undo_gives_back_the_store_bytes()
{
    WindowUnderTest window;
    // Three recipes, so undoing the delete of the middle one shows whether it goes back to its
    // place between Soup and Tea.
    const QByteArray original =
        store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}, {QStringLiteral("Tea"), TEA}});
    window.write_store(original);
    window.start();
    QAction *undo = window.app->action(Command::Undo);
    QAction *redo = window.app->action(Command::Redo);
    // A fresh start has no history, so Undo begins disabled.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->shortcuts(), QList<QKeySequence>({QKeySequence(REDO), QKeySequence(REDO_TOO)}));

    // Saving the typed servings is the first history step, and before_delete records the store
    // right after it.
    window.pick(QStringLiteral("Bread"));
    WindowUnderTest::type_into(window.original_servings(), QStringLiteral("6"));
    window.click(QStringLiteral("Save Recipe"));
    const QByteArray before_delete = window.store_bytes();
    QCOMPARE(undo->text(), QStringLiteral("&Undo Save 'Bread'"));

    // Delete asks for confirmation, so a yes is queued first; all_answers_used at the end checks
    // that it was consumed.
    window.dialogs.set_next_answer(true);
    window.click(QStringLiteral("Delete"));
    const QByteArray after_delete = window.store_bytes();
    QCOMPARE(stored(window)->names(), QStringList({QStringLiteral("Soup"), QStringLiteral("Tea")}));
    QCOMPARE(window.recipe_name()->text(), QString());
    QCOMPARE(undo->text(), QStringLiteral("&Undo Delete 'Bread'"));

    // Back in its place, byte for byte, and in the editor as it was before the delete.
    press(window.list(), UNDO);
    QCOMPARE(window.store_bytes(), before_delete);
    QCOMPARE(window.selected_name(), QStringLiteral("Bread"));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Bread"));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("6"));
    // The editor now matches the restored stored recipe, so it holds no unsaved edits, and the
    // undone step moves to Redo, whose label names it.
    QVERIFY(!window.app->has_unsaved_edits());
    QCOMPARE(redo->text(), QStringLiteral("&Redo Delete 'Bread'"));

    press(window.list(), REDO);
    QCOMPARE(window.store_bytes(), after_delete);
    QCOMPARE(window.recipe_name()->text(), QString());

    // Past the delete and the save: the store holds what it held, and the typed servings stay in
    // the editor, now unsaved.
    press(window.list(), UNDO);
    // The first press undoes the delete again and the second undoes the save, which empties the
    // history.
    press(window.list(), UNDO);
    QVERIFY(stored(window) == parse_recipe_map(original));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("6"));
    // Undoing the save changes only the store, so the editor's 6 now differs from the stored
    // recipe and counts as unsaved.
    QVERIFY(window.app->has_unsaved_edits());
    QVERIFY(!undo->isEnabled());

    // Ctrl+Y redoes the save, which brings back the bytes recorded before the delete.
    press(window.list(), REDO_TOO);
    QCOMPARE(window.store_bytes(), before_delete);
    QVERIFY(!window.app->has_unsaved_edits());
    QVERIFY(window.dialogs.all_answers_used());
}

// Table edits are undo steps only while their recipe stays in the editor; once another recipe is
// picked, they leave the history.
void UndoTest::table_changes_belong_to_the_recipe_in_the_editor()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}}));
    window.start();
    window.pick(QStringLiteral("Soup"));
    const QList<Row> stored_rows = window.table_rows();

    // Three table steps: pepper is added as 1/4, which shows as 0.25; row 0 is edited through F2;
    // then row 1, which is salt, is removed.
    add_ingredient(window, QStringLiteral("pepper"), QStringLiteral("1/4"));
    window.click_row(0);
    press(window.table(), Qt::Key_F2);
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);
    // Only the amount field is retyped, so the name stays water and the amount becomes 3.0.
    WindowUnderTest::type_into(dialog->findChildren<QLineEdit *>().value(1), QStringLiteral("3"));
    QTest::keyClick(dialog->findChildren<QLineEdit *>().value(1), Qt::Key_Return);
    window.click_row(1);
    press(window.table(), Qt::Key_Delete);
    const QList<Row> edited{{QStringLiteral("water"), QStringLiteral("3.0"), QStringLiteral("cups")},
                            {QStringLiteral("pepper"), QStringLiteral("0.25"), QString()}};
    QCOMPARE(window.table_rows(), edited);
    QCOMPARE(window.app->action(Command::Undo)->text(), QStringLiteral("&Undo Remove Ingredient"));

    // Three undos take back exactly the three steps and give the rows as stored; three redos
    // replay them.
    for (int i = 0; i < 3; ++i)
        press(window.table(), UNDO);
    QCOMPARE(window.table_rows(), stored_rows);
    for (int i = 0; i < 3; ++i)
        press(window.table(), REDO);
    QCOMPARE(window.table_rows(), edited);

    // Saved, then another recipe picked: its table steps no longer apply, the save does.
    window.click(QStringLiteral("Save Recipe"));
    window.pick(QStringLiteral("Bread"));
    const QList<Row> bread_rows = window.table_rows();
    // This press leaves Bread's table alone and undoes Soup's save instead, so the store goes back
    // to both recipes as first written and the history empties.
    press(window.table(), UNDO);
    QCOMPARE(window.table_rows(), bread_rows);
    QVERIFY(stored(window) ==
            parse_recipe_map(store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}})));
    QVERIFY(!window.app->action(Command::Undo)->isEnabled());
    // A further press while Undo is disabled changes nothing.
    press(window.table(), UNDO);
    QCOMPARE(window.table_rows(), bread_rows);
    QVERIFY(window.dialogs.all_answers_used());
}

void UndoTest::an_import_is_one_step()
{
    WindowUnderTest window;
    const QByteArray original = store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Tea"), TEA}});
    window.write_store(original);
    window.start();
    window.pick(QStringLiteral("Tea"));

    const QString path = window.file_path(QStringLiteral("soup.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text recipe is also named Soup, so it clashes with the stored Soup; the queued
    // Choice::replace answers the clash by replacing it.
    file.write("Soup\nServes 3\n1 qt stock\n");
    file.close();
    window.dialogs.set_next_file_name(path);
    window.dialogs.set_next_choice(Choice::replace);
    window.click(QStringLiteral("Import TXT"));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup"));

    // One press undoes the whole import. The editor goes back to Tea, the recipe it held before,
    // while the list selection stays on Soup and the history is empty.
    press(window.list(), UNDO);
    QVERIFY(stored(window) == parse_recipe_map(original));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Tea"));
    QCOMPARE(window.selected_name(), QStringLiteral("Soup"));
    QVERIFY(!window.app->action(Command::Undo)->isEnabled());
}

void UndoTest::text_fields_keep_their_own_undo()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}}));
    window.start();
    window.pick(QStringLiteral("Soup"));
    add_ingredient(window, QStringLiteral("pepper"), QStringLiteral("1"));
    // Three rows: SOUP's two plus pepper. Adding pepper is the window's last undo step.
    QCOMPARE(window.table()->topLevelItemCount(), 3);

    // Typing is undone in the field, key by key, while it has any; the table stays.
    QLineEdit *name = window.recipe_name();
    WindowUnderTest::type_into(name, QStringLiteral("Stew"));
    // Capped at ten presses, so a field whose undo never runs out cannot loop forever. Each press
    // must leave the table untouched.
    for (int presses = 0; name->isUndoAvailable() && presses < 10; ++presses) {
        press(name, UNDO);
        QCOMPARE(window.table()->topLevelItemCount(), 3);
    }
    QCOMPARE(name->text(), QStringLiteral("Soup"));
    // Ctrl+Y redoes inside the field as well: the name moves off Soup and the table keeps its
    // three rows.
    press(name, REDO_TOO);
    QVERIFY(name->text() != QStringLiteral("Soup"));
    QCOMPARE(window.table()->topLevelItemCount(), 3);
    // The field's undo is drained fully, so the next press falls through to the window.
    while (name->isUndoAvailable())
        press(name, UNDO);

    // With nothing left to undo there, the key undoes the window's last step.
    press(name, UNDO);
    // The window's last step was adding pepper, so the table drops back to two rows.
    QCOMPARE(window.table()->topLevelItemCount(), 2);
    QCOMPARE(name->text(), QStringLiteral("Soup"));
}

int main(int argc, char *argv[])
{
    return run_window_tests<UndoTest>(argc, argv);
}
#include "undo_tests.moc"
