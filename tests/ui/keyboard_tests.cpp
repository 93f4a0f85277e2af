// The window from the keyboard: Return on a focused button, and the keys of the ingredient table
// and the recipe list.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"
#include "recipe_map.h"

#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// Cake serves 8, with three rows; milk is row 1.
const QByteArray CAKE = R"({"servings": 8.0, "ingredients": [{"name": "flour", "amount": 2.0, "unit": "cups"},
    {"name": "milk", "amount": 1.0, "unit": "cups"}, {"name": "eggs", "amount": 2.0, "unit": ""}]})";

// Keys reach the focused widget of the active window, as they do for the user.
void press_on(QWidget *focus, Qt::Key key)
{
    // Activates the widget's own top-level window, so this also works for the dialog; on failure
    // QVERIFY returns from this helper only, and no key is sent.
    QWidget *window = focus->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    focus->setFocus();
    QTest::keyClick(focus, key);
}

// Texts in findChildren order, expected to be name, amount, unit.
QStringList dialog_texts(IngredientDialog *dialog)
{
    QStringList texts;
    for (const QLineEdit *field : dialog->findChildren<QLineEdit *>())
        texts << field->text();
    return texts;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void return_presses_the_focused_button();
    void keys_edit_and_remove_ingredient_rows();
    void delete_in_the_list_asks_to_delete();
};

void KeyboardTest::return_presses_the_focused_button()
{
    WindowUnderTest window;
    window.start();

    press_on(window.button(QStringLiteral("Add Ingredient")), Qt::Key_Return);
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);
    const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
    WindowUnderTest::type_into(fields.value(0), QStringLiteral("flour"));
    WindowUnderTest::type_into(fields.value(1), QStringLiteral("2"));
    QPushButton *cancel = nullptr;
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        (button->text() == QStringLiteral("Cancel") ? cancel : ok) = button;
    QVERIFY(cancel && ok);

    // Return on Cancel cancels; on OK it adds.
    press_on(cancel, Qt::Key_Return);
    QVERIFY(!window.open_dialog());
    QCOMPARE(window.table()->topLevelItemCount(), 0);

    // Enter also presses the focused button, like Return.
    press_on(window.button(QStringLiteral("Add Ingredient")), Qt::Key_Enter);
    dialog = window.open_dialog();
    QVERIFY(dialog);
    WindowUnderTest::type_into(dialog->findChildren<QLineEdit *>().value(0), QStringLiteral("flour"));
    WindowUnderTest::type_into(dialog->findChildren<QLineEdit *>().value(1), QStringLiteral("2"));
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("OK"))
            press_on(button, Qt::Key_Return);
    // A float amount of 2 is shown as "2.0"; no unit gives an empty cell.
    QCOMPARE(window.table_rows(), QList<Row>({{QStringLiteral("flour"), QStringLiteral("2.0"), QString()}}));

    press_on(window.button(QStringLiteral("Scale Recipe")), Qt::Key_Return);
    QVERIFY(window.output()->toPlainText().contains(QStringLiteral("flour")));
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void KeyboardTest::keys_edit_and_remove_ingredient_rows()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Cake"), CAKE}}));
    window.start();
    window.pick(QStringLiteral("Cake"));

    // F2 and Return on the table both open the dialog for the selected row.
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Return}) {
        window.click_row(1);
        press_on(window.table(), key);
        IngredientDialog *dialog = window.open_dialog();
        QVERIFY2(dialog, qPrintable(QKeySequence(key).toString()));
        QCOMPARE(dialog_texts(dialog),
                 QStringList({QStringLiteral("milk"), QStringLiteral("1.0"), QStringLiteral("cups")}));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!window.open_dialog());
    }

    window.click_row(0);
    // Rows 0 and 2 are selected; Delete removes both without a confirmation box, leaving milk.
    window.click_row(2, Qt::ControlModifier);
    press_on(window.table(), Qt::Key_Delete);
    QCOMPARE(window.table_rows(),
             QList<Row>({{QStringLiteral("milk"), QStringLiteral("1.0"), QStringLiteral("cups")}}));
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void KeyboardTest::delete_in_the_list_asks_to_delete()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Cake"), CAKE}, {QStringLiteral("Tea"), CAKE}}));
    window.start();
    window.pick(QStringLiteral("Tea"));

    // Each answer is set before its key press: the first prompt is declined and Tea stays, the
    // second is accepted.
    window.dialogs.set_next_answer(false);
    press_on(window.list(), Qt::Key_Delete);
    window.dialogs.set_next_answer(true);
    press_on(window.list(), Qt::Key_Delete);

    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(boxes.size(), 2);
    // The second prompt names the selected recipe, Tea; once it is deleted the store holds only
    // Cake.
    QCOMPARE(boxes[1].text, QStringLiteral("Delete 'Tea'?"));
    QCOMPARE(boxes[1].buttons, QStringLiteral("*Yes|No"));
    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    QVERIFY(map);
    QCOMPARE(map->names(), QStringList({QStringLiteral("Cake")}));
}

int main(int argc, char *argv[])
{
    return run_window_tests<KeyboardTest>(argc, argv);
}
#include "keyboard_tests.moc"
