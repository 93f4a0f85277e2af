// The window and its open collection: showing the recipes once they are read and when another
// writer changes the file, and writing one command's change at a time.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "command_messages.h"
#include "open_collection.h"
#include "recipe_list.h"
#include "store_error.h"

#include <QDir>

namespace recipe {

void RecipeScalerApp::on_collection_loaded()
{
    recipe_list->show_listed(collection->take_listed_names());
    update_commands();
}

void RecipeScalerApp::on_collection_changed_on_disk()
{
    // The user's choice survives, hidden by a search or not; the search text stays as typed.
    const std::optional<QString> chosen = recipe_list->chosen_name();
    refresh_recipe_list();
    if (chosen)
        recipe_list->keep_choice(*chosen);
}

void RecipeScalerApp::on_search_wanted()
{
    search_wanted = true;
    if (!recipe_list->has_ingredients() && !collection->is_reading_ingredients())
        collection->read_ingredients(recipe_list->listed_names());
}

void RecipeScalerApp::on_ingredients_read()
{
    if (std::optional<ListedIngredients> ingredients = collection->take_ingredients())
        recipe_list->set_ingredients(std::move(*ingredients));
}

void RecipeScalerApp::save_recipes_file(const RecipeChange &change)
{
    const std::optional<KeptStoreCopy> kept = collection->apply(change);
    if (kept)
        show_information(kept_store_copy_message(*kept));
}

bool RecipeScalerApp::save_recipes_file_or_show_error(const RecipeChange &change)
{
    try {
        save_recipes_file(change);
        return true;
    } catch (const StoreError &failure) {
        show_error(store_save_failed_message(collection->path(), failure.message()));
        return false;
    }
}

} // namespace recipe
