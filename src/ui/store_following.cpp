// Writing the store one command's change at a time, and following the file when another window,
// a sync tool or a hand edit changes it.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "guarded_application.h"
#include "recipe_list.h"
#include "store_error.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace recipe {

namespace {

// Events come in bursts (a save creates, renames and removes files in the folder; a sync tool may
// write in several pieces); one look after the burst is enough.
constexpr int follow_delay_ms = 100;

} // namespace

void RecipeScalerApp::save_recipes_file(const RecipeChange &change)
{
    take_loaded_store();
    const std::optional<KeptStoreCopy> kept = store.save_change(recipes, change);
    if (!kept)
        return;
    const QString where = QDir::toNativeSeparators(kept->path);
    if (kept->unreadable_since_load) {
        show_information(QStringLiteral("The saved recipes could not be read when the program started, so that "
                                        "file was kept as '%1'. %2 now holds only the recipes saved since.")
                             .arg(where, DEFAULT_FILE));
    } else {
        show_information(QStringLiteral("The saved recipes were changed by another program and could not be "
                                        "read, so that file was kept as '%1'. %2 now holds the recipes this window "
                                        "shows.")
                             .arg(where, DEFAULT_FILE));
    }
}

bool RecipeScalerApp::save_recipes_file_or_show_error(const RecipeChange &change)
{
    try {
        save_recipes_file(change);
        return true;
    } catch (const StoreError &failure) {
        show_error(QStringLiteral("The recipes could not be saved to %1:\n%2")
                       .arg(QDir::toNativeSeparators(recipe_file), failure.message()));
        return false;
    }
}

void RecipeScalerApp::start_following_store()
{
    store_watcher = new QFileSystemWatcher(this);
    follow_delay = new QTimer(this);
    follow_delay->setSingleShot(true);
    follow_delay->setInterval(follow_delay_ms);
    connect(store_watcher, &QFileSystemWatcher::fileChanged, follow_delay, qOverload<>(&QTimer::start));
    connect(store_watcher, &QFileSystemWatcher::directoryChanged, follow_delay, qOverload<>(&QTimer::start));
    connect(follow_delay, &QTimer::timeout, this, [this] { run_guarded([this] { follow_store_file(); }); });
    watch_store_file();
    follow_delay->start(); // a change between the load and the first watch
}

void RecipeScalerApp::watch_store_file()
{
    // A replace through a temporary file ends the watch on the file it replaced; the folder's
    // watch brings news of the new file, or of one that appears, and the file is watched again.
    const QString folder = QFileInfo(recipe_file).absolutePath();
    if (!store_watcher->directories().contains(folder) && QFileInfo(folder).isDir())
        store_watcher->addPath(folder);
    if (!store_watcher->files().contains(recipe_file) && QFileInfo(recipe_file).isFile())
        store_watcher->addPath(recipe_file);
}

void RecipeScalerApp::follow_store_file()
{
    watch_store_file();
    std::optional<RecipeMap> now = store.reload_if_changed();
    if (!now)
        return;
    // The user's choice survives, hidden by a search or not; the search text stays as typed.
    const std::optional<QString> chosen = recipe_list->chosen_name();
    recipes = std::move(*now);
    refresh_recipe_list();
    if (chosen)
        recipe_list->keep_choice(*chosen);
}

} // namespace recipe
