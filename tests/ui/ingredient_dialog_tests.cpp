// The ingredient dialog and the table commands that use it.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// The dialog's three entries, in the order findChildren returns them.
struct DialogFields {
    QLineEdit *name;
    QLineEdit *amount;
    QLineEdit *unit;
};

// Assumes findChildren lists the entries in the order name, amount, unit; QList::value gives
// nullptr for a missing index instead of failing.
DialogFields fields_of(IngredientDialog *dialog)
{
    const QList<QLineEdit *> entries = dialog->findChildren<QLineEdit *>();
    return {entries.value(0), entries.value(1), entries.value(2)};
}

// Dereferences all three pointers, so every entry must have been found.
QStringList texts_of(const DialogFields &fields)
{
    return {fields.name->text(), fields.amount->text(), fields.unit->text()};
}

// Delivers pending DeferredDelete events now, so objects scheduled with deleteLater are destroyed
// before the test checks a QPointer.
void flush_deleted_dialogs()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class IngredientDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ok_checks_the_fields_in_order_data();
    void ok_checks_the_fields_in_order();
    void cancelling_adds_nothing_data();
    void cancelling_adds_nothing();
    void return_on_a_focused_button_presses_it();
    void the_dialog_is_modal_and_fixed_in_size();
    void screen_readers_name_each_entry_by_its_label();
    void double_click_edits_the_first_selected_row_in_place();
    void remove_selected_removes_every_selected_row();
};

void IngredientDialogTest::ok_checks_the_fields_in_order_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("amount");
    // amount_cell is the text the Amount column shows after acceptance; it is empty when the
    // dialog refuses.
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<QString>("amount_cell");

    const QString not_a_number = QStringLiteral("Amount must be a number like 2, 1/2, or 1 1/2.");
    const QString not_positive = QStringLiteral("Amount must be greater than 0.");
    const QString flour = QStringLiteral("flour");
    // The whole part and the fraction are added: 1 + 1/2 gives 1.5.
    QTest::newRow("mixed number") << flour << QStringLiteral("1 1/2") << QString() << QStringLiteral("1.5");
    QTest::newRow("third, in full") << flour << QStringLiteral("1/3") << QString()
                                    << QStringLiteral("0.3333333333333333");
    // Surrounding spaces are ignored and a whole number is shown with one decimal, " 2 " becoming
    // "2.0".
    QTest::newRow("whole number") << flour << QStringLiteral(" 2 ") << QString() << QStringLiteral("2.0");
    // Each space-separated piece is added with its sign: 1 + (-1/2) = 0.5, which is positive and
    // accepted.
    QTest::newRow("negative piece in a sum") << flour << QStringLiteral("1 -1/2") << QString() << QStringLiteral("0.5");
    QTest::newRow("zero denominator") << flour << QStringLiteral("1/0") << not_a_number << QString();
    QTest::newRow("word") << flour << QStringLiteral("abc") << not_a_number << QString();
    // A fraction must be written without spaces; "1 / 2" splits into pieces that are not numbers.
    QTest::newRow("spaced solidus") << flour << QStringLiteral("1 / 2") << not_a_number << QString();
    // 1e400 overflows a double and counts as not a number, while 1e-400 below becomes 0 and fails
    // the positive check.
    QTest::newRow("beyond the double range") << flour << QStringLiteral("1e400") << not_a_number << QString();
    QTest::newRow("blank amount") << flour << QString() << not_positive << QString();
    QTest::newRow("zero") << flour << QStringLiteral("0") << not_positive << QString();
    QTest::newRow("negative") << flour << QStringLiteral("-1") << not_positive << QString();
    QTest::newRow("too small for a double") << flour << QStringLiteral("1e-400") << not_positive << QString();
    QTest::newRow("blank name") << QStringLiteral("   ") << QStringLiteral("2")
                                << QStringLiteral("Ingredient name cannot be blank.") << QString();
    // With every field blank, the amount message wins, so the amount is checked before the name.
    QTest::newRow("all blank: the amount first") << QString() << QString() << not_positive << QString();
}

void IngredientDialogTest::ok_checks_the_fields_in_order()
{
    QFETCH(QString, name);
    QFETCH(QString, amount);
    QFETCH(QString, error);
    QFETCH(QString, amount_cell);

    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Add Ingredient"));
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);
    const DialogFields fields = fields_of(dialog);
    QCOMPARE(texts_of(fields), QStringList({QString(), QString(), QString()}));
    WindowUnderTest::type_into(fields.name, name);
    WindowUnderTest::type_into(fields.amount, amount);
    WindowUnderTest::type_into(fields.unit, QStringLiteral(" cups "));
    // Return in the last entry submits the dialog as OK would.
    QTest::keyClick(fields.unit, Qt::Key_Return);

    if (error.isEmpty()) {
        QVERIFY(window.dialogs.boxes.isEmpty());
        QCOMPARE(window.open_dialog(), nullptr);
        // The name is shown trimmed, and so is the unit: " cups " becomes "cups".
        QCOMPARE(window.table_rows(), QList<Row>({{name.trimmed(), amount_cell, QStringLiteral("cups")}}));
        return;
    }
    // Refusal shows exactly one error box, titled with the app title and parented to the dialog
    // rather than the main window.
    QCOMPARE(window.dialogs.boxes.size(), 1);
    const ShownBox box = window.dialogs.boxes.constFirst();
    QCOMPARE(box.kind, BoxKind::Error);
    QCOMPARE(box.title, APP_TITLE);
    QCOMPARE(box.text, error);
    QCOMPARE(box.parent, dialog);
    // The dialog stays open with the user's text.
    QCOMPARE(window.open_dialog(), dialog);
    // The fields keep their untrimmed text, including " cups ".
    QCOMPARE(texts_of(fields), QStringList({name, amount, QStringLiteral(" cups ")}));
    QCOMPARE(window.table()->topLevelItemCount(), 0);
}

// The three ways a user can dismiss the dialog without OK.
enum class CancelBy { Escape, CancelButton, CloseButton };

void IngredientDialogTest::cancelling_adds_nothing_data()
{
    QTest::addColumn<CancelBy>("how");
    QTest::newRow("Escape") << CancelBy::Escape;
    QTest::newRow("Cancel") << CancelBy::CancelButton;
    QTest::newRow("window's close button") << CancelBy::CloseButton;
}

void IngredientDialogTest::cancelling_adds_nothing()
{
    QFETCH(CancelBy, how);
    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Add Ingredient"));
    QPointer<IngredientDialog> dialog = window.open_dialog();
    QVERIFY(dialog);
    const DialogFields fields = fields_of(dialog);
    WindowUnderTest::type_into(fields.name, QStringLiteral("flour"));
    WindowUnderTest::type_into(fields.amount, QStringLiteral("2"));

    switch (how) {
    case CancelBy::Escape:
        QTest::keyClick(fields.amount, Qt::Key_Escape);
        break;
    case CancelBy::CancelButton:
        // Clicks every button labelled Cancel; the test expects only one.
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Cancel"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
    case CancelBy::CloseButton:
        dialog->close();
        break;
    }

    // The dialog is deleted later rather than at once, so deferred deletions are run before
    // checking the QPointer is null.
    flush_deleted_dialogs();
    QVERIFY(dialog.isNull());
    QCOMPARE(window.table()->topLevelItemCount(), 0);
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void IngredientDialogTest::return_on_a_focused_button_presses_it()
{
    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Add Ingredient"));
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);
    const DialogFields fields = fields_of(dialog);
    WindowUnderTest::type_into(fields.name, QStringLiteral("salt"));
    WindowUnderTest::type_into(fields.amount, QStringLiteral("1/2"));

    QPushButton *cancel = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Cancel"))
            cancel = button;
    }
    QVERIFY(cancel);
    cancel->setFocus();
    // Return goes to the focused Cancel button rather than to a default OK: nothing is added and
    // the dialog closes.
    QTest::keyClick(cancel, Qt::Key_Return);

    QCOMPARE(window.table_rows(), QList<Row>());
    QCOMPARE(window.open_dialog(), nullptr);
}

void IngredientDialogTest::the_dialog_is_modal_and_fixed_in_size()
{
    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Add Ingredient"));
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Ingredient"));
    QCOMPARE(dialog->parentWidget(), window.root);
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QStringList labels;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        labels << label->text();
    // The labels are compared in findChildren order; the last one is the hint about amount
    // formats.
    QCOMPARE(labels,
             QStringList({QStringLiteral("Ingredient"), QStringLiteral("Amount"), QStringLiteral("Unit"),
                          QStringLiteral("Amounts can be 2, 1/2, or 1 1/2")}));

    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void IngredientDialogTest::screen_readers_name_each_entry_by_its_label()
{
    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Add Ingredient"));
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);

    const DialogFields fields = fields_of(dialog);
    QStringList names;
    for (QLineEdit *entry : {fields.name, fields.amount, fields.unit})
        names << QAccessible::queryAccessibleInterface(entry)->text(QAccessible::Name);
    QCOMPARE(names, QStringList({QStringLiteral("Ingredient"), QStringLiteral("Amount"), QStringLiteral("Unit")}));
    QTest::keyClick(dialog, Qt::Key_Escape);
}

void IngredientDialogTest::double_click_edits_the_first_selected_row_in_place()
{
    WindowUnderTest window;
    // eggs has an integer amount and no unit, so its row shows "2" and an empty unit, while the
    // float amounts show "2.0" and "1.0".
    window.write_store(store_with({{QStringLiteral("Cake"),
                                    R"({"ingredients": [{"name": "flour", "amount": 2.0, "unit": "cups"},
                                         {"name": "milk", "amount": 1.0, "unit": "cups"},
                                         {"name": "eggs", "amount": 2}]})"}}));
    window.start();
    window.pick(QStringLiteral("Cake"));

    // Another row was selected before: the double click's own click selects the edited row.
    window.click_row(1);
    window.double_click_row(0);
    IngredientDialog *dialog = window.open_dialog();
    QVERIFY(dialog);
    DialogFields fields = fields_of(dialog);
    QCOMPARE(texts_of(fields), QStringList({QStringLiteral("flour"), QStringLiteral("2.0"), QStringLiteral("cups")}));
    WindowUnderTest::type_into(fields.amount, QStringLiteral("3"));
    // 3 is accepted and shown as "3.0".
    QTest::keyClick(fields.amount, Qt::Key_Return);

    // Unchanged, a row the program wrote keeps its texts.
    window.double_click_row(1);
    dialog = window.open_dialog();
    QVERIFY(dialog);
    // Accepting without changes leaves milk at "1.0", unchanged.
    QTest::keyClick(fields_of(dialog).name, Qt::Key_Return);

    QCOMPARE(window.table_rows(),
             QList<Row>({{QStringLiteral("flour"), QStringLiteral("3.0"), QStringLiteral("cups")},
                         {QStringLiteral("milk"), QStringLiteral("1.0"), QStringLiteral("cups")},
                         {QStringLiteral("eggs"), QStringLiteral("2"), QString()}}));
    QVERIFY(window.dialogs.boxes.isEmpty());

    // The heading row is part of the table: a double click there edits the selected row too.
    window.click_row(2);
    QWidget *heading = window.table()->header()->viewport();
    // Double-clicks the header 10 pixels from its left edge, halfway down, with row 2 (eggs)
    // selected.
    QTest::mouseDClick(heading, Qt::LeftButton, {}, QPoint(10, heading->height() / 2));
    dialog = window.open_dialog();
    QVERIFY(dialog);
    QCOMPARE(texts_of(fields_of(dialog)), QStringList({QStringLiteral("eggs"), QStringLiteral("2"), QString()}));
    // Escape leaves eggs unchanged.
    QTest::keyClick(fields_of(dialog).name, Qt::Key_Escape);
}

void IngredientDialogTest::remove_selected_removes_every_selected_row()
{
    WindowUnderTest window;
    window.start();
    // Rows a to e land at indexes 0 to 4.
    for (const char *name : {"a", "b", "c", "d", "e"})
        window.add_row(QString::fromLatin1(name), 1.0);

    // With nothing selected, removing shows one message box and removes nothing.
    window.click(QStringLiteral("Remove Selected"));
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes.constFirst().text, QStringLiteral("Select an ingredient to remove."));

    // Click b, shift-click up to d (b, c, d), control-click c off, control-click e on: b, d and e
    // are selected, leaving a and c.
    window.click_row(1);
    window.click_row(3, Qt::ShiftModifier);
    window.click_row(2, Qt::ControlModifier);
    window.click_row(4, Qt::ControlModifier);
    window.click(QStringLiteral("Remove Selected"));

    QStringList left;
    for (const Row &row : window.table_rows())
        left << row[0];
    QCOMPARE(left, QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    // Still one box: removing a selection shows no further message.
    QCOMPARE(window.dialogs.boxes.size(), 1);
}

int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<IngredientDialogTest>(argc, argv);
}
#include "ingredient_dialog_tests.moc"
