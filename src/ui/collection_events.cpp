// The window and its open collection: showing the recipes once they are read and when another
// writer changes the file.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "command_messages.h"
#include "open_collection.h"
#include "recipe_list.h"

namespace recipe {

void RecipeScalerApp::on_collection_loaded()
{
    recipe_list->show_listed(collection->take_listed_names());
    update_commands();
    // Said once, as soon as the window shows the (empty) list, not at the first save.
    on_collection_found_unreadable();
}

void RecipeScalerApp::on_collection_found_unreadable()
{
    if (const std::optional<OpenCollection::UnreadableAtLoad> &unreadable = collection->unreadable_at_load())
        show_information(unreadable_store_message(collection->path(), *unreadable));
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

} // namespace recipe
