/*
 * Assembles a reader's findings into an ImportedRecipe and formats its two notes.
 * servings_given_or_estimated supplies either the given servings or an estimate, and the estimate
 * is kept so estimate_sentence can report it.
 */
#include "imported_recipe.h"

#include "estimate_messages.h"
#include "import_messages.h"
#include "servings.h"

#include <algorithm>

namespace recipe {

namespace {

constexpr qsizetype MAX_LISTED_SKIPPED_LINES = 10;

} // namespace

QString ImportedRecipe::estimate_sentence() const
{
    return estimate ? listed_servings_estimated_message(*estimate) : QString();
}

QString ImportedRecipe::skipped_lines_note() const
{
    return recipe::skipped_lines_note(skipped_lines);
}

ImportedRecipe imported_recipe(QString name, std::optional<double> servings_given, std::vector<Ingredient> ingredients,
                               QStringList skipped_lines)
{
    // Done before the ingredients are moved into the recipe, since the estimate reads them.
    OriginalServings servings = servings_given_or_estimated(servings_given, ingredients);
    ImportedRecipe imported;
    imported.name = std::move(name);
    imported.recipe.servings = std::move(servings.servings);
    imported.recipe.ingredients = std::move(ingredients);
    imported.skipped_lines = std::move(skipped_lines);
    imported.estimate = std::move(servings.estimate);
    return imported;
}

QString skipped_lines_note(const QStringList &skipped_lines)
{
    if (skipped_lines.isEmpty())
        return {};
    // With 14 skipped lines, ten are listed and "; and 4 more" follows; with 3, all are listed and
    // more is 0.
    const qsizetype listed = std::min(skipped_lines.size(), MAX_LISTED_SKIPPED_LINES);
    return import_messages::lines_left_out(skipped_lines.first(listed), skipped_lines.size() - listed);
}

} // namespace recipe
