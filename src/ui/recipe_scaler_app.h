#pragma once

#include "imported_recipe.h"
#include "recipe_store.h"
#include "scaled_recipe.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCloseEvent;
class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QTimer;
class QSplitter;
class QTreeWidget;
class QUndoStack;
class QUrl;

namespace recipe {

class CollectionImport;
class OpenCollection;
class PageDownload;
class PageReading;
struct RecipeChange;
class RecipeList;
class RecipeSearchField;
class ScaleInputs;
class UserDialogs;
struct StoreLocation;

// Every command of the window. Each is one QAction, in the menu bar and behind the push buttons
// that trigger it.
enum class Command {
    NewRecipe,
    ImportText,
    ImportWeb,
    ImportCollection,
    ExportText,
    ExportCollection,
    ExportPdf,
    Print,
    Quit,
    Undo,
    Redo,
    CopyOutput,
    SaveRecipe,
    DeleteRecipe,
    AddIngredient,
    RemoveSelected,
    EstimateServings,
    ScaleRecipe,
    About,
    Count // not a command: the number of commands
};

// The one main window: a menu bar of the commands, the recipe list, the editor and the scaled
// output. The open collection (OpenCollection) owns the store; the window shows it and writes one
// command's change at a time through it.
//
// History: one undo history for the run (window_history.cpp). Each change to the collection (a
// save, a delete, an import) is one step, undone by writing the change that takes it back through
// the collection, like any save. Each change to the ingredient table (add, edit, remove) is one step
// of the recipe in the editor: when the editor is given another recipe (picking one, New Recipe, an
// import, a delete), the table steps made before no longer apply and are passed over. Undoing or
// redoing a collection step puts the editor back as it was before (or after) the step when it has not
// changed since; otherwise the editor is left as the user has it.
//
// Once the event loop runs, the store is read on another thread, so the window shows at once
// however many recipes the file holds (an absent or unreadable file gives no recipes). Until the
// reading has been taken in, the recipe list is empty and disabled; any command that needs the
// recipes before then waits for it. From then on the window follows the file: when another window
// or program changes it, the list shows what it holds. Message boxes, file dialogs and the
// clipboard go through `dialogs`, which must outlive the window. store_lock_timeout: how long a
// save waits for another window's lock on the store before it fails.
class RecipeScalerApp : public QMainWindow {
    Q_OBJECT

public:
    RecipeScalerApp(const QString &recipe_file, UserDialogs &dialogs,
                    std::chrono::milliseconds store_lock_timeout = RecipeStore::default_lock_timeout);
    // The same for a store whose folder the first save may have to create (the user's data
    // folder, chosen at start-up by choose_store_location).
    RecipeScalerApp(const StoreLocation &store_location, UserDialogs &dialogs,
                    std::chrono::milliseconds store_lock_timeout = RecipeStore::default_lock_timeout);
    ~RecipeScalerApp() override;

    RecipeScalerApp(const RecipeScalerApp &) = delete;
    RecipeScalerApp &operator=(const RecipeScalerApp &) = delete;

    // The action of a command (menu entry, shortcut and the buttons that trigger it).
    QAction *action(Command command) const { return actions[std::size_t(command)]; }

    void refresh_recipe_list();
    void set_output(const QString &text);

    // Recipe list and editor.
    void on_recipe_select();
    void load_recipe_into_editor(const QString &name);
    void clear_editor();
    void new_recipe();
    void save_current_recipe();
    void select_recipe_in_list(const QString &recipe_name);
    void delete_recipe();

    // Ingredient table.
    void add_ingredient();
    void insert_ingredient(const QString &name, double amount, const QString &unit);
    void edit_selected_ingredient();
    void remove_selected_ingredient();

    // Estimate, scale and copy.
    void estimate_servings_for_editor();
    void scale_recipe();
    void copy_output();

    // Text files and web pages.
    void import_txt();
    void export_txt();
    void import_web();

    // Import Collection and Export Collection.
    void import_collection();
    // Imports the files and folders given, as Import Collection does after its dialog (the files a
    // file manager passes on the command line). Nothing happens while another import or a
    // download or the reading of a page runs.
    void import_collection_paths(const QStringList &paths);
    void export_collection();
    // The scaled recipe on paper and as PDF.
    void print_recipe();
    void export_pdf();
    // Opens the recipe's source in the browser when it is a web link.
    void open_source_link();

    void show_about();
    void close_window();

    // The history: the last step not passed over, undone or done again; nothing when there is none.
    void undo_last();
    void redo_last();

    // Whether the editor differs from what it would show for its recipe: for a stored recipe the
    // Recipe Name, Original Servings, every table cell, the directions, notes and source against what loading the
    // stored recipe shows; for a new recipe (or one whose stored recipe has gone) against what New Recipe shows: a
    // blank name, '4' and no rows. Texts are compared as a save reads them (editor_shows: '6' and '6.0' agree,
    // surrounding spaces do not count). People Eating is never stored, so it never counts.
    bool has_unsaved_edits();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Asks about unsaved edits first; Cancel keeps the window open.
    void closeEvent(QCloseEvent *event) override;

private:
    // The editor as a whole, to put it back. `session` tells one content of the editor from the
    // next: it changes whenever the editor is given another recipe, and table steps belong to one.
    struct EditorState {
        std::uint64_t session = 0;
        std::optional<QString> recipe; // current_recipe_name
        EditorValues values;

        friend bool operator==(const EditorState &a, const EditorState &b)
        {
            return a.session == b.session && a.recipe == b.recipe && a.values.recipe_name == b.values.recipe_name &&
                a.values.original_servings == b.values.original_servings &&
                a.values.people_eating == b.values.people_eating && a.values.rows == b.values.rows &&
                a.values.directions_and_notes == b.values.directions_and_notes;
        }
    };
    class HistoryStep;
    class CollectionStep;
    class TableStep;
    class CollectionStepRecorder;

    void build_ui();
    // Creates every command's action and the menu bar (window_actions.cpp).
    void build_actions();
    // A push button with the given text that triggers the command's action and is enabled with it.
    QPushButton *command_button(const QString &text, Command command);
    // The one place that decides which commands can be used now: none but Quit and About while a
    // page downloads or is read, or a collection is imported; the recipe list only once the store
    // has been read.
    void update_commands();

    // The store has been read: the list shows its names.
    void on_collection_loaded();
    // The store file could not be read (found at start-up or once a recipe's text was read): the
    // window says where the copy kept aside is.
    void on_collection_found_unreadable();
    // Another writer changed the store file: the list shows what it holds now, the user's choice
    // in it stays, and the editor, the output panel and current_recipe_name are left alone.
    void on_collection_changed_on_disk();
    // The user went to the search field or typed in it: the ingredients are read for the search,
    // once (the list searches names alone until they come).
    void on_search_wanted();
    void on_ingredients_read();

    // The Directions, Notes and Source fields beside the output.
    QWidget *build_directions_and_notes();
    // The splitters' sizes as the user left them in the last run.
    void restore_splitters();

    std::vector<IngredientRowTexts> table_rows() const;
    DirectionsAndNotes directions_and_notes() const;
    void show_directions_and_notes(const DirectionsAndNotes &texts);
    void set_table_rows(const std::vector<IngredientRowTexts> &rows);
    EditorValues editor_values() const;
    EditorState editor_state() const;
    void restore_editor(const EditorState &state);
    // The editor has been given another recipe (or none).
    void begin_editor_session();

    // Saves the editor as Save Recipe does; false when nothing was saved (a failure shown, or the
    // user kept the other recipe of that name).
    bool save_editor();
    // Before the editor's content is replaced: true when it holds no unsaved edits, or the user
    // saved them or chose to discard them; false when the user cancelled or the save failed.
    bool editor_may_be_replaced();
    // The recipes as they are on disk now, so a question about a name that exists is asked about
    // what another window may have stored a moment ago.
    const RecipeMap &recipes_on_disk();

    // One change to the ingredient table as one step of the history: `change` edits the rows.
    void change_table(const QString &step_text, const std::function<void()> &change);
    // A collection step done again or undone: writes `change` and moves the editor from `from` to
    // `to` when it still is as `from` says. `undo`, when given, receives the change that takes this
    // one back. A failure is kept in history_failure for undo_last/redo_last to show.
    void take_collection_step(const RecipeChange &change, const EditorState &from, const EditorState &to,
                              RecipeChange *undo);
    // The first step the history would undo (or redo) now, past those that no longer apply.
    const HistoryStep *next_undo_step() const;
    const HistoryStep *next_redo_step() const;
    // Shows what the step just undone or done again left to tell.
    void show_history_outcome();

    // The scaled text of the editor's values, or nothing after the user has been told why. An
    // estimate is written back to Original Servings even when a later step fails.
    std::optional<ScaledOutput> scaled_output_or_show_error();
    // Scale Recipe's work: builds the scaled recipe, shows the estimate sentence when there is one
    // and puts the text in the panel; nullopt after a failure was shown.
    std::optional<ScaledOutput> scale_and_show();

    // Where a recipe comes from: its success and failure messages (command_messages.h).
    struct ImportSource {
        QString (*success_message)(const QString &name);
        QString (*failure_message)(const QString &description);
    };
    // The one way a recipe comes in from outside: runs the reader; asks about unsaved edits in the
    // editor and about a name that is stored already (Replace, Keep Both as "NAME (2)", Cancel);
    // stores what it read as one step of the history, selects and loads it, and shows one box: the
    // success message with the estimate sentence and the lines left out, or the failure message
    // when reading or storing fails.
    void import_recipe(const ImportSource &source, const std::function<ImportedRecipe()> &read);
    // The same for a recipe read already (a page read on another thread): from the questions on.
    void import_recipe(const ImportSource &source, const ImportedRecipe &imported);
    // A saved page, read as a downloaded one is.
    void import_web_page_file(const QString &path);
    // Opens the progress dialog; the commands are off until end_download().
    void start_download(const QUrl &link);
    void end_download();
    // Reading a page (downloaded or saved) runs on another thread behind the progress dialog (the
    // download's, when there is one), and the commands are off until it ends. The caller starts
    // page_reading; its end imports the recipe, with `link` as its source when given.
    void begin_page_reading(const std::optional<QUrl> &link);
    void finish_page_reading(const std::optional<QUrl> &link);
    void end_page_reading();
    // Cancel in the progress dialog, and closing the window: stops the download or the reading;
    // nothing is imported and nothing is said.
    void cancel_page_import();
    // The progress dialog of a download and of the reading after it, one from start to end.
    void show_page_progress(const QString &label);
    void close_page_progress();
    // The reading of Import Collection has ended: stores what it read (unless cancelled) in one
    // change and shows the summary.
    void finish_collection_import();
    void end_collection_import();

    void show_information(const QString &text);
    void show_error(const QString &text);

    UserDialogs &dialogs;
    OpenCollection *collection = nullptr;
    std::optional<QString> current_recipe_name;
    bool search_wanted = false; // the user has been to the search field
    std::array<QAction *, std::size_t(Command::Count)> actions{};

    QUndoStack *history = nullptr;
    std::uint64_t editor_session = 0;
    std::uint64_t last_editor_session = 0;
    // What a collection step undone or done again left to tell: a failure, or where an unreadable
    // store file was kept.
    std::optional<QString> history_failure;
    std::optional<QString> history_note;

    RecipeList *recipe_list = nullptr;
    RecipeSearchField *recipe_search = nullptr; // narrows recipe_list
    QLineEdit *recipe_name_var = nullptr;
    QLineEdit *original_servings_var = nullptr;
    QLineEdit *people_eating_var = nullptr;
    ScaleInputs *scale_inputs = nullptr; // Scale by, Measures and the inputs of the ways to scale
    QTreeWidget *tree = nullptr;
    QPlainTextEdit *directions_text = nullptr; // one step per line
    QPlainTextEdit *notes_text = nullptr;
    QLineEdit *source_var = nullptr;
    QPushButton *open_source_button = nullptr; // enabled while the source is a web link
    QPlainTextEdit *output_text = nullptr;
    // The table above the lower band, where the output is beside the directions and notes. The
    // user drags them; the sizes are kept between runs.
    QSplitter *output_splitter = nullptr;
    QSplitter *lower_splitter = nullptr;
    // What the panel shows, as given: the document's plain text turns no-break spaces into spaces
    // and U+2028/U+2029 into line feeds.
    QString output_shown;

    // While a page downloads or is read: the download, the reading and their progress dialog.
    QPointer<PageDownload> download;
    QPointer<PageReading> page_reading;
    QPointer<QProgressDialog> page_progress;

    // While Import Collection reads: the reading, its progress dialog and the timer that updates it.
    QPointer<CollectionImport> collection_import;
    QPointer<QProgressDialog> import_progress;
    QTimer *import_progress_timer = nullptr;
};

} // namespace recipe
