/*
 * Builds the single change an import makes, walking the recipes in read order and recording one
 * outcome per recipe. Each name a step puts is remembered with its step index, so a later recipe's
 * search for a free or equal name sees the collection and every earlier planned put alike.
 */
#include "import_plan.h"

#include "recipe_json.h"

#include <QHash>

namespace recipe {

ImportPlan plan_import(const RecipeMap &stored, const std::vector<SourcedRecipe> &recipes)
{
    ImportPlan plan;
    plan.outcomes.reserve(recipes.size());
    plan.change.steps.reserve(recipes.size());
    QHash<QString, std::size_t> planned; // name -> its step in plan.change

    // Planned names are looked up first. A name is only planned where the collection has nothing
    // under it, so the two never answer for the same name.
    const auto value_under = [&](const QString &name) -> const JsonValue * {
        if (const auto step = planned.constFind(name); step != planned.cend())
            return &*plan.change.steps[*step].value;
        return stored.find(name);
    };

    for (const SourcedRecipe &recipe : recipes) {
        const ImportedRecipe &imported = recipe.found.imported;
        JsonValue value = recipe.found.exact_value ? *recipe.found.exact_value : recipe_to_json(imported.recipe);
        ImportOutcome outcome{
            ImportOutcome::Kind::added,   imported.name, imported.name, recipe.file, imported.skipped_lines,
            imported.estimate.has_value()};
        // Example: 'Soup' is stored with another value and 'Soup (2)' is free. Number 1 is taken
        // and unequal, number 2 is free, so the recipe is renamed 'Soup (2)'. Had it equalled
        // 'Soup', it would be a duplicate of 'Soup'.
        for (int number = 1;; ++number) {
            const QString name = number == 1 ? imported.name : imported.name + QStringLiteral(" (%1)").arg(number);
            const JsonValue *taken = value_under(name);
            if (!taken) {
                outcome.kind = number == 1 ? ImportOutcome::Kind::added : ImportOutcome::Kind::renamed;
                outcome.stored_name = name;
                planned.insert(name, plan.change.steps.size());
                plan.change.then_put(name, std::move(value));
                break;
            }
            if (*taken == value) {
                outcome.kind = ImportOutcome::Kind::duplicate;
                outcome.stored_name = name;
                break;
            }
        }
        plan.outcomes.push_back(std::move(outcome));
    }
    return plan;
}

} // namespace recipe
