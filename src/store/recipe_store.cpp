#include "recipe_store.h"

#include "store_error.h"

namespace recipe {

RecipeStore::RecipeStore(QString path) : path_(std::move(path)) {}

RecipeMap RecipeStore::load()
{
    return {};
}

std::optional<QString> RecipeStore::save(const RecipeMap &recipes)
{
    (void)recipes;
    return std::nullopt;
}

} // namespace recipe
