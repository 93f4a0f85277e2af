/*
 * Drives the real recipe window for UI tests. A WindowUnderTest owns a temporary folder for the
 * store file, the scripted dialogs and the application object. write_store prepares the file, then
 * start() or open() builds the window. The accessors find widgets under root by object name or
 * button text. The interaction helpers send synthetic mouse and key events through QTest, so the
 * window's own handlers run. root is set only by open(), so every accessor and helper needs open()
 * or start() to have run first.
 */
#include "window_under_test.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace recipe::testing {

WindowUnderTest::WindowUnderTest(const QString &store_name)
    : store_name(store_name)
{ }

WindowUnderTest::~WindowUnderTest()
{
    // root is a raw alias of app; it is cleared before the window it points at is destroyed.
    root = nullptr;
    // The window is destroyed here in the body, before any member destructor runs, so the scripted
    // dialogs and the temporary folder still exist while it tears down.
    app.reset();
}

void WindowUnderTest::write_store(const QByteArray &bytes)
{
    QFile file(store_path());
    // A failed QVERIFY or QCOMPARE only returns from this helper, so the calling test goes on
    // unless it checks QTest::currentTestFailed(). WriteOnly truncates an existing store.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void WindowUnderTest::start()
{
    // open() returns once the window is exposed, which can be before the store has been read.
    open();
    // The store is read on another thread; the list takes its names, and can be used, after that.
    QTRY_VERIFY(list()->isEnabled());
}

void WindowUnderTest::open()
{
    // store_lock_timeout is read at this point, so a test has to change it before open() or
    // start().
    app = std::make_unique<RecipeScalerApp>(store_path(), dialogs, store_lock_timeout);
    root = app.get();
    root->show();
    // Clicks sent before the window is exposed could miss it, so every later helper relies on this
    // wait.
    QVERIFY(QTest::qWaitForWindowExposed(root));
}

QByteArray WindowUnderTest::store_bytes() const
{
    QFile file(store_path());
    // A missing or unreadable store gives an empty array, the same as an empty file;
    // store_exists() tells the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WindowUnderTest::store_exists() const
{
    return QFileInfo::exists(store_path());
}

RecipeList *WindowUnderTest::list() const
{
    // findChild searches all descendants and returns nullptr when no widget has that object name.
    return root->findChild<RecipeList *>(QStringLiteral("recipe_list"));
}

RecipeSearchField *WindowUnderTest::search() const
{
    return root->findChild<RecipeSearchField *>(QStringLiteral("recipe_search"));
}

QLineEdit *WindowUnderTest::recipe_name() const
{
    return root->findChild<QLineEdit *>(QStringLiteral("recipe_name_var"));
}

QLineEdit *WindowUnderTest::original_servings() const
{
    return root->findChild<QLineEdit *>(QStringLiteral("original_servings_var"));
}

QLineEdit *WindowUnderTest::people_eating() const
{
    return root->findChild<QLineEdit *>(QStringLiteral("people_eating_var"));
}

QTreeWidget *WindowUnderTest::table() const
{
    return root->findChild<QTreeWidget *>(QStringLiteral("tree"));
}

QPlainTextEdit *WindowUnderTest::directions() const
{
    return root->findChild<QPlainTextEdit *>(QStringLiteral("directions_text"));
}

QPlainTextEdit *WindowUnderTest::notes() const
{
    return root->findChild<QPlainTextEdit *>(QStringLiteral("notes_text"));
}

QLineEdit *WindowUnderTest::source() const
{
    return root->findChild<QLineEdit *>(QStringLiteral("source_var"));
}

QPlainTextEdit *WindowUnderTest::output() const
{
    return root->findChild<QPlainTextEdit *>(QStringLiteral("output_text"));
}

QPushButton *WindowUnderTest::button(const QString &text) const
{
    // The first button whose text matches exactly wins, in findChildren order. Any '&' mnemonic in
    // the text has to be in the argument too.
    const QList<QPushButton *> buttons = root->findChildren<QPushButton *>();
    for (QPushButton *candidate : buttons) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

void WindowUnderTest::click(const QString &button_text)
{
    QPushButton *target = button(button_text);
    // The button text goes into the failure message, so a missing button is named in the test log.
    QVERIFY2(target, qPrintable(button_text));
    QTest::mouseClick(target, Qt::LeftButton);
}

void WindowUnderTest::type_into(QLineEdit *entry, const QString &text)
{
    // Focus, select all and Delete clear the old text as key events. keyClicks then types one
    // character at a time, so validators and edit signals see what a user's typing would produce.
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
}

QRect WindowUnderTest::entry_rect(const QString &recipe_name) const
{
    // The row is taken from shown_names(), which the code relies on to match the model's row
    // order. A name filtered out by the search gives -1 and so an invalid rect.
    const qsizetype row = list()->shown_names().indexOf(recipe_name);
    return row < 0 ? QRect() : list()->visualRect(list()->model()->index(int(row), 0));
}

void WindowUnderTest::pick(const QString &recipe_name)
{
    const QRect entry = entry_rect(recipe_name);
    QVERIFY2(entry.isValid(), qPrintable(recipe_name));
    // List mouse events go to the viewport, so the click lands on the centre of the entry's rect
    // in viewport coordinates.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, entry.center());
}

QStringList WindowUnderTest::list_names() const
{
    return list()->shown_names();
}

QString WindowUnderTest::selected_name() const
{
    return list()->selected_name().value_or(QString());
}

QList<Row> WindowUnderTest::table_rows() const
{
    QList<Row> rows;
    for (int i = 0; i < table()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = table()->topLevelItem(i);
        // Columns 0, 1 and 2 give name, amount and unit as the table shows them, not as they are
        // stored.
        rows.append({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

void WindowUnderTest::add_row(const QString &name, double amount, const QString &unit)
{
    // This goes straight to the application object and opens no dialog.
    app->insert_ingredient(name, amount, unit);
}

void WindowUnderTest::click_row(int row, Qt::KeyboardModifiers modifiers)
{
    // The row must exist. Modifiers travel with the click, so a test can send, for example,
    // Qt::ControlModifier with it.
    const QRect rect = table()->visualItemRect(table()->topLevelItem(row));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void WindowUnderTest::double_click_row(int row)
{
    // What the window system delivers: press, release, press, double click, release.
    const QPoint centre = table()->visualItemRect(table()->topLevelItem(row)).center();
    QWidget *viewport = table()->viewport();
    // mouseClick sends the first press and release. The press, double click and release that
    // follow complete the five events named above.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
}

IngredientDialog *WindowUnderTest::open_dialog() const
{
    // Only dialogs parented under the window are found, and the first visible one is returned.
    const QList<IngredientDialog *> dialogs_found = root->findChildren<IngredientDialog *>();
    for (IngredientDialog *dialog : dialogs_found) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QList<ShownBox> WindowUnderTest::take_boxes()
{
    // std::exchange returns the recorded boxes and leaves the list empty, so each call sees only
    // the boxes shown since the previous call.
    return std::exchange(dialogs.boxes, {});
}

QByteArray store_with(const QList<std::pair<QString, QByteArray>> &recipes_as_json)
{
    // For {("Soup", "{}")} this gives "{\n  \"Soup\": {}\n}". With no recipes it gives "{}". Names
    // are inserted as UTF-8 exactly as given.
    QByteArray bytes = "{";
    for (qsizetype i = 0; i < recipes_as_json.size(); ++i) {
        bytes += i == 0 ? "\n  \"" : ",\n  \"";
        bytes += recipes_as_json[i].first.toUtf8() + "\": " + recipes_as_json[i].second;
    }
    bytes += recipes_as_json.isEmpty() ? "}" : "\n}";
    return bytes;
}

} // namespace recipe::testing
