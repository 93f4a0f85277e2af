#pragma once

// What every recipe read from another program's file must be, whatever the bytes: a trimmed name,
// at least one ingredient with a clean name and a finite amount, servings read (floating, not
// negative) or estimated (a whole number of at least 1), no blank line listed
// as left out, and directions without blank steps.
#include "fuzz_check.h"

#include "found_recipe.h"
#include "ingredient_line.h"
#include "input_error.h"

#include <cmath>

namespace recipe {

inline void check_imported(const ImportedRecipe &recipe)
{
    FUZZ_CHECK(!recipe.name.isEmpty() && recipe.name == recipe.name.trimmed(), recipe.name);
    FUZZ_CHECK(!recipe.recipe.ingredients.empty(), QStringLiteral("no ingredients"));
    for (const Ingredient &ingredient : recipe.recipe.ingredients) {
        FUZZ_CHECK(!ingredient.name.trimmed().isEmpty(), QStringLiteral("blank ingredient name"));
        FUZZ_CHECK(ingredient.amount.is_floating() && std::isfinite(ingredient.amount.as_floating()), ingredient.name);
    }
    // Listed lines are never blank. (A text file's reader lists some lines, such as '-2  2c', that
    // the single-line reader would take; listed, they are not lost without a word.)
    for (const QString &line : recipe.skipped_lines)
        FUZZ_CHECK(!line.trimmed().isEmpty(), line);
    for (const QString &step : recipe.recipe.directions)
        FUZZ_CHECK(!step.trimmed().isEmpty(), QStringLiteral("blank step"));
    if (recipe.estimate)
        FUZZ_CHECK(recipe.recipe.servings.is_integer() && recipe.recipe.servings.as_integer() >= 1,
                   QStringLiteral("estimate below 1"));
    else
        FUZZ_CHECK(recipe.recipe.servings.is_floating() && recipe.recipe.servings.as_floating() >= 0,
                   QStringLiteral("servings kind"));
}

// Recipes this program exported come back with their stored value and skip the checks above.
inline void check_reading(const FileReading &reading)
{
    for (const FoundRecipe &found : reading.recipes)
        if (!found.exact_value)
            check_imported(found.imported);
    for (const QString &failure : reading.failures)
        FUZZ_CHECK(failure.endsWith(u'.'), failure);
}

inline void check_failure(const InputError &error)
{
    FUZZ_CHECK(!error.message().isEmpty() && error.message().endsWith(u'.'), error.message());
}

} // namespace recipe
