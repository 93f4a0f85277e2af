#pragma once

#include "json_value.h"
#include "recipe_json.h"
#include "recipe_map.h"

#include <QString>

#include <optional>
#include <vector>

namespace recipe {

// What one command does to the recipes, as steps applied in order. It is all a save adds to a
// store file that another writer changed meanwhile, so it must hold the whole command: a save with
// a rename is two steps (remove the old name, store the new one), a bulk import one step per
// recipe, an undo the steps that put back what the command changed.
struct RecipeChange {
    struct Step {
        QString name;
        std::optional<JsonValue> value; // nullopt removes name
        // For a name the map does not hold: stored before this name when the map holds it (an
        // undone delete goes back where it was); appended otherwise. A name already held keeps its
        // place whatever this says.
        std::optional<QString> place_before;
    };
    std::vector<Step> steps;

    // Stores a recipe under a name (in place when the name is there, appended otherwise), first
    // removing the name it was saved under before when that differs (a rename).
    static RecipeChange put(const QString &name, const Recipe &recipe, std::optional<QString> renamed_from = {});
    static RecipeChange remove(const QString &name);

    // Adds one step at the end.
    RecipeChange &then_put(const QString &name, JsonValue value, std::optional<QString> place_before = {});
    RecipeChange &then_remove(const QString &name);

    bool empty() const noexcept { return steps.empty(); }
};

// Applies the steps in order; a name to remove that is absent is no error.
void apply_change(RecipeMap &recipes, const RecipeChange &change);

// The change that takes back `change`, for `recipes` as they are just before it is applied: applied
// after it, the map equals `recipes` again, order included. A name the change adds is removed; a
// name it replaces gets its old value back in place; a name it removes, or moves by removing and
// storing it again, goes back before the recipe that followed it (to the end when none did, or
// when a file changed meanwhile no longer holds that recipe). Names the change does not touch get
// no step, so applied to a file that another writer changed, it leaves that writer's recipes be.
RecipeChange undo_change(const RecipeMap &recipes, const RecipeChange &change);

} // namespace recipe
