#include "recipe_change.h"

namespace recipe {

RecipeChange RecipeChange::put(const QString &name, const Recipe &recipe, std::optional<QString> renamed_from)
{
    RecipeChange change;
    if (renamed_from && *renamed_from != name)
        change.then_remove(*renamed_from);
    change.then_put(name, recipe_to_json(recipe));
    return change;
}

RecipeChange RecipeChange::remove(const QString &name)
{
    RecipeChange change;
    change.then_remove(name);
    return change;
}

RecipeChange &RecipeChange::then_put(const QString &name, JsonValue value, std::optional<QString> place_before)
{
    steps.push_back({name, std::move(value), std::move(place_before)});
    return *this;
}

RecipeChange &RecipeChange::then_remove(const QString &name)
{
    steps.push_back({name, std::nullopt, std::nullopt});
    return *this;
}

void apply_change(RecipeMap &recipes, const RecipeChange &change)
{
    for (const RecipeChange::Step &step : change.steps) {
        if (!step.value)
            recipes.remove(step.name);
        else if (step.place_before && !recipes.contains(step.name))
            recipes.insert_before(step.name, *step.value, *step.place_before);
        else
            recipes.assign(step.name, *step.value);
    }
}

} // namespace recipe
