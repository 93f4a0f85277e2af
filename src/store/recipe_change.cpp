#include "recipe_change.h"

namespace recipe {

RecipeChange RecipeChange::put(const QString &name, const Recipe &recipe, std::optional<QString> renamed_from)
{
    return {name, recipe_to_json(recipe), std::move(renamed_from)};
}

RecipeChange RecipeChange::remove(const QString &name)
{
    return {name, std::nullopt, std::nullopt};
}

void apply_change(RecipeMap &recipes, const RecipeChange &change)
{
    if (!change.value) {
        recipes.remove(change.name);
        return;
    }
    if (change.renamed_from && *change.renamed_from != change.name)
        recipes.remove(*change.renamed_from);
    recipes.assign(change.name, *change.value);
}

} // namespace recipe
