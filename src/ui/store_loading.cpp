// Reading the store at start-up on another thread: the window shows at once, and a store of a
// hundred thousand recipes fills the list a moment later instead of holding the window back.
#include "recipe_scaler_app.h"

#include "guarded_application.h"
#include "recipe_list.h"

#include <new>
#include <system_error>

namespace recipe {

void RecipeScalerApp::start_loading_store()
{
    auto read = [this, path = recipe_file] {
        LoadedStore loaded{read_store_file(path), {}};
        try {
            if (loaded.reading.recipes)
                loaded.listed = ListedNames(*loaded.reading.recipes);
        } catch (const std::bad_alloc &) {
            // Too large to list: taken as a file that cannot be read, which the next save keeps aside.
            loaded = {StoreReading{true, FileFingerprint{}, std::nullopt}, {}};
        }
        return loaded;
    };
    const auto take_in_event_loop = [this] {
        // Queued to the window's thread; dropped if the window is gone by then.
        QMetaObject::invokeMethod(
            this, [this] { run_guarded([this] { take_loaded_store(); }); }, Qt::QueuedConnection);
    };
    try {
        store_loading = std::async(std::launch::async, [read, take_in_event_loop] {
            LoadedStore loaded = read();
            take_in_event_loop();
            return loaded;
        });
    } catch (const std::system_error &) {
        // No thread to be had: read on this one, once the window has been shown.
        store_loading = std::async(std::launch::deferred, read);
        take_in_event_loop();
    }
}

void RecipeScalerApp::take_loaded_store()
{
    if (!store_loading.valid())
        return;
    LoadedStore loaded = store_loading.get();
    recipes = store.load(std::move(loaded.reading));
    recipe_list->show_listed(std::move(loaded.listed));
    recipe_list->setEnabled(true);
    start_following_store();
}

} // namespace recipe
