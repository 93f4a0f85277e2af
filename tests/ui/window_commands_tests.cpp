// The menu bar and the commands: every command is one action, reached from its menu, its shortcut
// (also from inside a text field) and the push buttons that trigger it; one place enables them.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// "File: New Recipe, Import Text File…" for each menu, access-key marks removed.
QStringList menu_layout(QMainWindow &window)
{
    // Every menu bar entry must carry a submenu. Separators become '|', and & marks are removed
    // from copies of the texts, so the actions keep their own text.
    QStringList menus;
    for (QAction *entry : window.menuBar()->actions()) {
        QStringList items;
        for (QAction *item : entry->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("|") : QString(item->text()).remove(u'&'));
        menus << QString(entry->text()).remove(u'&') + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    return menus;
}

} // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menus_hold_every_command();
    void buttons_trigger_the_commands_actions_data();
    void buttons_trigger_the_commands_actions();
    void shortcuts_reach_their_commands_data();
    void shortcuts_reach_their_commands();
    void quit_closes_the_window();
    void a_download_turns_off_every_command_but_quit_and_about();
    void about_names_the_program_its_version_and_licence();
};

void WindowCommandsTest::menus_hold_every_command()
{
    WindowUnderTest window;
    window.start();
    // The whole menu bar is compared at once, so an added, moved or renamed command shows up in a
    // single mismatch.
    QCOMPARE(menu_layout(*window.app),
             QStringList({
                 QStringLiteral("File: New Recipe, |, Import Text File\u2026, Import Web Page\u2026, "
                                "Import Collection\u2026, |, Export Text File\u2026, Export Collection\u2026, "
                                "Export PDF\u2026, |, Print\u2026, |, Quit"),
                 QStringLiteral("Edit: Undo, Redo, |, Copy Output"),
                 QStringLiteral("Recipe: Save Recipe, Delete, |, Add Ingredient, Remove Selected, |, "
                                "Estimate Servings, Scale Recipe"),
                 QStringLiteral("Help: About"),
             }));
}

void WindowCommandsTest::buttons_trigger_the_commands_actions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Command>("command");
    // Button labels exactly as shown, Import Web's with its ellipsis; each pair becomes one data
    // row named after its label.
    const std::pair<const char *, Command> buttons[] = {
        {"New Recipe", Command::NewRecipe},           {"Delete", Command::DeleteRecipe},
        {"Import TXT", Command::ImportText},          {"Export TXT", Command::ExportText},
        {"Import Web\u2026", Command::ImportWeb},     {"Add Ingredient", Command::AddIngredient},
        {"Remove Selected", Command::RemoveSelected}, {"Estimate Servings", Command::EstimateServings},
        {"Save Recipe", Command::SaveRecipe},         {"Scale Recipe", Command::ScaleRecipe},
        {"Copy Output", Command::CopyOutput},
    };
    for (const auto &[text, command] : buttons)
        QTest::newRow(text) << QString::fromUtf8(text) << command;
}

void WindowCommandsTest::buttons_trigger_the_commands_actions()
{
    QFETCH(QString, button);
    QFETCH(Command, command);
    WindowUnderTest window;
    window.start();
    // Every dialog a command may open is answered with Cancel.
    window.dialogs.set_next_file_name(std::nullopt);
    window.dialogs.set_next_text(std::nullopt);
    QSignalSpy triggered(window.app->action(command), &QAction::triggered);
    window.click(button);
    // The spy counts triggered on the command's action, so the button must go through that action,
    // and only once.
    QCOMPARE(triggered.size(), 1);
    if (IngredientDialog *dialog = window.open_dialog())
        dialog->reject();
}

void WindowCommandsTest::shortcuts_reach_their_commands_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected"); // the box or file dialog the command shows first

    // Each row names what the command shows first on an empty editor: a box's text, a file
    // dialog's title, or 'editor cleared' when the people-eating field has gone back to 4.
    QTest::newRow("Ctrl+S saves") << QKeySequence(QKeySequence::Save) << QStringLiteral("Recipe name cannot be blank.");
    QTest::newRow("Ctrl+O imports a text file")
        << QKeySequence(QKeySequence::Open) << QStringLiteral("file dialog: Import recipe TXT");
    QTest::newRow("Ctrl+Shift+C copies the output")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C) << QStringLiteral("Nothing to copy yet.");
    QTest::newRow("Ctrl+Return scales") << QKeySequence(Qt::CTRL | Qt::Key_Return)
                                        << QStringLiteral("Add at least one ingredient.");
    QTest::newRow("Ctrl+N starts a new recipe") << QKeySequence(QKeySequence::New) << QStringLiteral("editor cleared");
}

void WindowCommandsTest::shortcuts_reach_their_commands()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    WindowUnderTest window;
    window.start();
    window.dialogs.set_next_file_name(std::nullopt);
    window.root->activateWindow();
    // Shortcuts fire only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(window.root));

    // Typed where the user types: the field keeps its text and the command runs.
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("6"));
    QTest::keySequence(window.people_eating(), keys);

    // The box is checked first, then the file dialog, then the field's value; the first that
    // applies sets the string, and if none applies it stays empty.
    QString seen;
    if (!window.dialogs.boxes.isEmpty())
        seen = window.dialogs.boxes.constFirst().text;
    else if (!window.dialogs.file_dialogs.isEmpty())
        seen = QStringLiteral("file dialog: ") + window.dialogs.file_dialogs.constFirst().request.title;
    else if (window.people_eating()->text() == u"4")
        seen = QStringLiteral("editor cleared");
    QCOMPARE(seen, expected);
}

void WindowCommandsTest::quit_closes_the_window()
{
    WindowUnderTest window;
    window.start();
    window.root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.root));
    // Ctrl+Q is sent to the recipe name field, so the shortcut must work from inside a text field
    // and hide the window.
    QCOMPARE(window.app->action(Command::Quit)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTest::keySequence(window.recipe_name(), window.app->action(Command::Quit)->shortcut());
    QVERIFY(!window.root->isVisible());
}

void WindowCommandsTest::a_download_turns_off_every_command_but_quit_and_about()
{
    WindowUnderTest window;
    window.start();
    // A link nobody answers at once: the download is still running when the commands are checked.
    window.dialogs.set_next_text(QStringLiteral("http://127.0.0.1:9/pie"));
    // The click returns while the download is still running, so the commands are checked
    // mid-download.
    window.click(QStringLiteral("Import Web\u2026"));
    // Command values run from 0 up to Count, so one loop checks each action; only Quit and About
    // stay on.
    for (int i = 0; i < int(Command::Count); ++i) {
        const auto command = Command(i);
        const bool stays = command == Command::Quit || command == Command::About;
        QCOMPARE(window.app->action(command)->isEnabled(), stays);
    }
    // The push buttons and the recipe list go off together with their commands.
    QVERIFY(!window.button(QStringLiteral("Save Recipe"))->isEnabled());
    QVERIFY(!window.list()->isEnabled());

    // The refused connection ends the download: one error box, everything back on but Undo and
    // Redo, which have nothing to take back yet.
    QTRY_COMPARE(window.dialogs.boxes.size(), 1);
    for (int i = 0; i < int(Command::Count); ++i) {
        const auto command = Command(i);
        const bool empty_history = command == Command::Undo || command == Command::Redo;
        QCOMPARE(window.app->action(command)->isEnabled(), !empty_history);
    }
    QVERIFY(window.button(QStringLiteral("Save Recipe"))->isEnabled());
    QVERIFY(window.list()->isEnabled());
}

void WindowCommandsTest::about_names_the_program_its_version_and_licence()
{
    WindowUnderTest window;
    window.start();
    // trigger() runs the action directly, without going through its menu.
    window.app->action(Command::About)->trigger();
    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].kind, BoxKind::About);
    QVERIFY(boxes[0].title.contains(APP_TITLE));
    // Each expected fragment is checked on its own and named on failure, so a missing one is
    // reported by its text.
    for (const char *part : {"Pellimor", "Version ", "GPL-3.0-or-later"})
        QVERIFY2(boxes[0].text.contains(QString::fromUtf8(part)), part);
}

int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<WindowCommandsTest>(argc, argv);
}

#include "window_commands_tests.moc"
