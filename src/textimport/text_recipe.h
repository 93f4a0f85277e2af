#pragma once

#include "imported_recipe.h"
#include "ingredient.h"
#include "ingredient_line.h"
#include "number_value.h"
#include "units.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace recipe {

// Reads a recipe from text: the first line is the name (unless it is a heading, then fallback_name
// is), a line with a servings phrase gives the servings, 'Ingredients' and 'Method' style headings
// open and close a section, and ingredient lines are read inside a section or wherever a line
// starts with an amount. When that finds no ingredient, every line but the first is tried. Without
// servings they are estimated from the ingredients' volume. Ingredients keep text order, units as
// written (trimmed), amounts of floating kind; servings read from a line are of floating kind.
//
// Raises InputError for a text without lines, a text without ingredients, and (from the estimate)
// for a text without servings whose ingredients have no volume.
ImportedRecipe parse_txt_recipe(QStringView text, const QString &fallback_name);

} // namespace recipe
