#pragma once

#include "ingredient.h"
#include "ingredient_line.h"
#include "number_value.h"
#include "units.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace recipe {

// A recipe read from loose text.
struct TextRecipe {
    QString name;
    NumberValue servings; // floating when read from a servings line, integer when estimated
    std::vector<Ingredient> ingredients; // text order; units as written (trimmed); amounts floating
    std::optional<ServingsEstimate> estimate; // set when the text has no servings line
};

// Reads a recipe from text: the first line is the name (unless it is a heading, then fallback_name
// is), a line with a servings phrase gives the servings, 'Ingredients' and 'Method' style headings
// open and close a section, and ingredient lines are read inside a section or wherever a line
// starts with an amount. When that finds no ingredient, every line but the first is tried. Without
// servings they are estimated from the ingredients' volume.
//
// Raises InputError for a text without lines, a text without ingredients, and (from the estimate)
// for a text without servings whose ingredients have no volume.
TextRecipe parse_txt_recipe(QStringView text, const QString &fallback_name);

} // namespace recipe
