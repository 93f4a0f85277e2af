// Reading the store at start-up on another thread: the window shows at once, and a store of a
// hundred thousand recipes fills the list a moment later instead of holding the window back.
#include "recipe_scaler_app.h"

#include "guarded_application.h"
#include "recipe_list.h"

#include <new>
#include <system_error>

namespace recipe {

namespace {

RecipeScalerApp::LoadedStore read_and_list(const QString &path)
{
    RecipeScalerApp::LoadedStore loaded{read_store_file(path), {}};
    try {
        if (loaded.reading.recipes)
            loaded.listed = ListedNames(*loaded.reading.recipes);
    } catch (const std::bad_alloc &) {
        // Too large to list: taken as a file that cannot be read, which the next save keeps aside.
        loaded = {StoreReading::unreadable(), {}};
    }
    return loaded;
}

} // namespace

void RecipeScalerApp::start_loading_store()
{
    // The reading starts once the event loop runs, after the window has been shown: started at
    // once, it would compete with building and drawing the window on a machine with few cores.
    QMetaObject::invokeMethod(
        this, [this] { run_guarded([this] { read_store_in_background(); }); }, Qt::QueuedConnection);
}

void RecipeScalerApp::read_store_in_background()
{
    if (store_taken || store_loading.valid())
        return;
    try {
        store_loading = std::async(std::launch::async, [this, path = recipe_file] {
            LoadedStore loaded = read_and_list(path);
            // Queued to the window's thread; dropped if the window is gone by then.
            QMetaObject::invokeMethod(
                this, [this] { run_guarded([this] { take_loaded_store(); }); }, Qt::QueuedConnection);
            return loaded;
        });
    } catch (const std::system_error &) {
        take_loaded_store(); // no thread to be had: read on this one
    }
}

void RecipeScalerApp::take_loaded_store()
{
    if (store_taken)
        return;
    LoadedStore loaded = store_loading.valid() ? store_loading.get() : read_and_list(recipe_file);
    store_taken = true;
    recipes = store.load(std::move(loaded.reading));
    recipe_list->show_listed(std::move(loaded.listed));
    recipe_list->setEnabled(true);
    start_following_store();
}

} // namespace recipe
