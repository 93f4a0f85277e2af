#pragma once

#include "json_value.h"
#include "recipe.h"
#include "recipe_map.h"

#include <QString>

#include <optional>

namespace recipe {

// What one command does to the recipes: store a recipe under a name (in place when the name is
// there, appended otherwise), first removing the name it was saved under before when that differs
// (a rename); or remove a name. It is all a save adds to a store file that another writer changed
// meanwhile, so it must hold the whole command.
struct RecipeChange {
    QString name;
    std::optional<JsonValue> value; // nullopt removes name
    std::optional<QString> renamed_from;

    static RecipeChange put(const QString &name, const Recipe &recipe, std::optional<QString> renamed_from = {});
    static RecipeChange remove(const QString &name);
};

// Applies the change; a name to remove that is absent is no error.
void apply_change(RecipeMap &recipes, const RecipeChange &change);

} // namespace recipe
