#pragma once

#include "listed_names.h"
#include "recipe_map.h"
#include "recipe_store.h"
#include "scaled_recipe.h"

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <future>
#include <optional>
#include <vector>

class QAbstractButton;
class QFileSystemWatcher;
class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QTimer;
class QTreeWidget;
class QUrl;
class QWidget;

namespace recipe {

class PageDownload;
class RecipeList;
class RecipeSearchField;
class StoreError;
class UserDialogs;

// The one main window: the recipe list, the editor and every command. It lays itself out inside
// `root`, which must outlive it. It is a QObject only to own its signal connections and the event
// filter of the ingredient table, so that no handler outlives it.
class RecipeScalerApp : public QObject {
public:
    // Builds the window; once the event loop runs, reads the store at recipe_file on another
    // thread, so the window shows at once however many recipes the file holds (an absent or
    // unreadable file gives no recipes). Until the reading has been taken in, the recipe list is
    // empty and disabled; the event loop takes it in as soon as it ends, and any command that needs
    // the recipes before then waits for it (or reads the store itself if the reading has not
    // begun). From then on the window follows the file: when another window or program changes
    // it, the list shows what it holds. Message boxes, file dialogs and the clipboard go through
    // `dialogs`, which must outlive the window. store_lock_timeout: how long a save waits for
    // another window's lock on the store before it fails.
    RecipeScalerApp(QWidget &root, const QString &recipe_file, UserDialogs &dialogs,
                    std::chrono::milliseconds store_lock_timeout = RecipeStore::default_lock_timeout);
    // The same for a store whose folder the first save may have to create (the user's data
    // folder, chosen at start-up by choose_store_location).
    RecipeScalerApp(QWidget &root, const StoreLocation &store_location, UserDialogs &dialogs,
                    std::chrono::milliseconds store_lock_timeout = RecipeStore::default_lock_timeout);
    ~RecipeScalerApp() override;

    // The store file read, and its names sorted for the list, away from the window's thread.
    struct LoadedStore {
        StoreReading reading;
        ListedNames listed;
    };

    RecipeScalerApp(const RecipeScalerApp &) = delete;
    RecipeScalerApp &operator=(const RecipeScalerApp &) = delete;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_ui();
    // Connects a button, or any signal, to a command run under run_guarded.
    template<typename Sender, typename Signal>
    void wire(Sender *sender, Signal signal, void (RecipeScalerApp::*command)());

    // Starts reading the store on another thread once the event loop runs.
    void start_loading_store();
    void read_store_in_background();
    // Takes in the reading of the store, once: the map, the list, and following the file from then
    // on. Waits for the reading when it has not ended yet, and reads here when it has not started.
    // Every use of `recipes` comes after it.
    void take_loaded_store();

    std::vector<IngredientRowTexts> table_rows() const;
    EditorValues editor_values() const;
    // Applies one command's change to the map and writes it to the file as it is now (another
    // writer's recipes stay; the map becomes what was written); throws StoreError, the map then
    // holding the change. After the save that kept an unreadable store file aside, tells the user
    // where it went.
    void save_recipes_file(const RecipeChange &change);
    // Save Recipe and Delete keep the change in memory when the write fails (the next save
    // writes it); false after the user has been told.
    bool save_recipes_file_or_show_error(const RecipeChange &change);
    // Watches the store file and its folder, and looks at the file once now.
    void start_following_store();
    // Watches the file again after a replace ended the watch, or once it exists.
    void watch_store_file();
    // When another writer changed the store file: the map and the list show what it holds, the
    // selected name stays selected while it exists; the editor, the output panel and
    // current_recipe_name are left alone, and nothing is loaded. An unreadable file changes nothing
    // here; the next save keeps it aside.
    void follow_store_file();
    // The scaled text of the editor's values, or nothing after the user has been told why. An
    // estimate is written back to Original Servings even when a later step fails.
    std::optional<ScaledOutput> scaled_output_or_show_error();
    // A web page, saved or downloaded, imported as Import TXT imports a text: one box either way.
    void import_web_page(QByteArrayView page, const QString &fallback_name);
    void import_web_page_file(const QString &path);
    // Opens the progress dialog and turns the buttons off until end_download().
    void start_download(const QUrl &link);
    void end_download();
    void show_information(const QString &text);
    void show_error(const QString &text);

    QWidget &root;
    UserDialogs &dialogs;
    QString recipe_file;
    RecipeStore store;
    std::future<LoadedStore> store_loading; // the reading thread's, until take_loaded_store()
    bool store_taken = false;
    RecipeMap recipes; // empty until take_loaded_store()
    std::optional<QString> current_recipe_name;
    QFileSystemWatcher *store_watcher = nullptr;
    QTimer *follow_delay = nullptr; // one look at the file after a burst of change events

    RecipeList *recipe_list = nullptr;
    RecipeSearchField *recipe_search = nullptr; // narrows recipe_list
    QLineEdit *recipe_name_var = nullptr;
    QLineEdit *original_servings_var = nullptr;
    QLineEdit *people_eating_var = nullptr;
    QTreeWidget *tree = nullptr;
    QPlainTextEdit *output_text = nullptr;
    // What the panel shows, as given: the document's plain text turns no-break spaces into spaces
    // and U+2028/U+2029 into line feeds.
    QString output_shown;

    // While a page downloads: the download, its progress dialog and the buttons turned off.
    QPointer<PageDownload> download;
    QPointer<QProgressDialog> download_progress;
    std::vector<QPointer<QAbstractButton>> disabled_while_loading;
};

} // namespace recipe
