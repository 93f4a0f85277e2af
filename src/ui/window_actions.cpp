// The window's commands as actions: one table of every command with its menu, text and shortcut,
// the menu bar built from it, and the one place that decides which commands can be used.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "collection_reading.h"
#include "guarded_application.h"
#include "open_collection.h"
#include "page_download.h"
#include "page_reading.h"
#include "recipe_list.h"
#include "user_dialogs.h"
#include "window_history.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace recipe {

namespace {

enum class Menu { File, Edit, Recipe, Help };

struct CommandEntry {
    Command command;
    Menu menu;
    const char *text; // marked for translation; '&' marks the menu's access key
    QKeySequence shortcut; // empty for none
    void (RecipeScalerApp::*run)();
    bool separator_before = false;
    QKeySequence second_shortcut = {};
};

// The platform's key for Quit; Ctrl+Q where it has none (Windows closes with Alt+F4, which the
// window manager handles).
QKeySequence quit_keys()
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    return keys.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : keys.constFirst();
}

// Standard keys only, and none that a text field needs: Delete, Ctrl+C and Return stay with the
// fields. Copy Output and Scale Recipe take a free combination of their own. Undo and Redo share
// theirs with the text fields, which keep them while they have typing to undo (see eventFilter).
const CommandEntry &entry_of(Command command)
{
    static const CommandEntry entries[] = {
        {Command::NewRecipe, Menu::File, QT_TR_NOOP("&New Recipe"), QKeySequence::New, &RecipeScalerApp::new_recipe},
        {Command::ImportText, Menu::File, QT_TR_NOOP("&Import Text File\u2026"), QKeySequence::Open,
         &RecipeScalerApp::import_txt, true},
        {Command::ImportWeb, Menu::File, QT_TR_NOOP("Import &Web Page\u2026"), {}, &RecipeScalerApp::import_web},
        {Command::ImportCollection,
         Menu::File,
         QT_TR_NOOP("Import &Collection\u2026"),
         {},
         &RecipeScalerApp::import_collection},
        {Command::ExportText,
         Menu::File,
         QT_TR_NOOP("&Export Text File\u2026"),
         {},
         &RecipeScalerApp::export_txt,
         true},
        {Command::ExportCollection,
         Menu::File,
         QT_TR_NOOP("Export Co&llection\u2026"),
         {},
         &RecipeScalerApp::export_collection},
        {Command::ExportPdf, Menu::File, QT_TR_NOOP("Export &PDF\u2026"), {}, &RecipeScalerApp::export_pdf},
        {Command::Print, Menu::File, QT_TR_NOOP("&Print\u2026"), QKeySequence::Print, &RecipeScalerApp::print_recipe,
         true},
        {Command::Quit, Menu::File, QT_TR_NOOP("&Quit"), quit_keys(), &RecipeScalerApp::close_window, true},
        {Command::Undo, Menu::Edit, QT_TR_NOOP("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
         &RecipeScalerApp::undo_last},
        {Command::Redo, Menu::Edit, QT_TR_NOOP("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
         &RecipeScalerApp::redo_last, false, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {Command::CopyOutput, Menu::Edit, QT_TR_NOOP("&Copy Output"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         &RecipeScalerApp::copy_output, true},
        {Command::SaveRecipe, Menu::Recipe, QT_TR_NOOP("&Save Recipe"), QKeySequence::Save,
         &RecipeScalerApp::save_current_recipe},
        {Command::DeleteRecipe, Menu::Recipe, QT_TR_NOOP("&Delete"), {}, &RecipeScalerApp::delete_recipe},
        {Command::AddIngredient,
         Menu::Recipe,
         QT_TR_NOOP("&Add Ingredient"),
         {},
         &RecipeScalerApp::add_ingredient,
         true},
        {Command::RemoveSelected,
         Menu::Recipe,
         QT_TR_NOOP("&Remove Selected"),
         {},
         &RecipeScalerApp::remove_selected_ingredient},
        {Command::EstimateServings,
         Menu::Recipe,
         QT_TR_NOOP("&Estimate Servings"),
         {},
         &RecipeScalerApp::estimate_servings_for_editor,
         true},
        {Command::ScaleRecipe, Menu::Recipe, QT_TR_NOOP("S&cale Recipe"), QKeySequence(Qt::CTRL | Qt::Key_Return),
         &RecipeScalerApp::scale_recipe},
        {Command::About, Menu::Help, QT_TR_NOOP("&About"), {}, &RecipeScalerApp::show_about},
    };
    static_assert(std::size(entries) == std::size_t(Command::Count), "every command has one entry");
    const CommandEntry &entry = entries[std::size_t(command)];
    Q_ASSERT(entry.command == command);
    return entry;
}

} // namespace

void RecipeScalerApp::build_actions()
{
    QMenu *const menus[] = {
        menuBar()->addMenu(tr("&File")),
        menuBar()->addMenu(tr("&Edit")),
        menuBar()->addMenu(tr("&Recipe")),
        menuBar()->addMenu(tr("&Help")),
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const CommandEntry &entry = entry_of(Command(i));
        QMenu *menu = menus[std::size_t(entry.menu)];
        if (entry.separator_before && !menu->isEmpty())
            menu->addSeparator();
        QAction *command = menu->addAction(tr(entry.text));
        QList<QKeySequence> shortcuts{entry.shortcut};
        if (!entry.second_shortcut.isEmpty())
            shortcuts.append(entry.second_shortcut);
        command->setShortcuts(shortcuts);
        connect(command, &QAction::triggered, this,
                [this, run = entry.run] { run_guarded([this, run] { (this->*run)(); }); });
        actions[i] = command;
    }
}

void RecipeScalerApp::update_commands()
{
    // Called while the window is being built too, before the history exists.
    if (!history || !recipe_list)
        return;
    // A download, the reading of a page or a bulk import holds the window until it ends or is
    // cancelled.
    const bool busy = download != nullptr || page_reading != nullptr || collection_import != nullptr;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const auto command = Command(i);
        actions[i]->setEnabled(!busy || command == Command::Quit || command == Command::About);
    }
    // The history names the step it would undo or do again; a '&' in a recipe's name is no access key.
    const auto step_text = [](const HistoryStep *step) {
        return QString(step->text()).replace(u'&', QStringLiteral("&&"));
    };
    const HistoryStep *undo_step = next_undo_step();
    const HistoryStep *redo_step = next_redo_step();
    action(Command::Undo)
        ->setText(undo_step ? tr("&Undo %1").arg(step_text(undo_step)) : tr(entry_of(Command::Undo).text));
    action(Command::Redo)
        ->setText(redo_step ? tr("&Redo %1").arg(step_text(redo_step)) : tr(entry_of(Command::Redo).text));
    action(Command::Undo)->setEnabled(!busy && undo_step);
    action(Command::Redo)->setEnabled(!busy && redo_step);
    // Commands that need the recipes wait for the reading; the list has nothing to show until then.
    recipe_list->setEnabled(collection->is_loaded() && !busy);
}

void RecipeScalerApp::close_window()
{
    close();
}

void RecipeScalerApp::show_about()
{
    dialogs.about(this, tr("About %1").arg(APP_TITLE),
                  tr("<h3>%1</h3><p>Version %2</p><p>Recipes scaled for any number of people, with every amount "
                     "as a kitchen fraction.</p><p>Licensed under the GNU General Public License, version 3 or "
                     "(at your option) any later version (GPL-3.0-or-later). It comes with no warranty.</p>")
                      .arg(APP_TITLE.toHtmlEscaped(), QStringLiteral(RECIPE_SCALER_VERSION)));
}

} // namespace recipe
