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
// open and close a section, and ingredient lines are read (read_recipe_ingredient, so vulgar
// fractions count as amounts) inside a section or wherever a line starts with an amount. When that
// finds no ingredient, every line but the first is tried. Without servings they are estimated from
// the ingredients' volume. Ingredients keep text order, units as written (trimmed), amounts of
// floating kind; servings read from a line are of floating kind. A byte-order mark at the start is
// not part of the text.
//
// skipped_lines lists, trimmed and in text order, the lines that look like ingredients but were not
// taken: every line of an ingredients section the reader could not take ('salt to taste', a range
// such as '2 to 3 sprigs thyme'), and elsewhere every line that starts like an ingredient
// (starts_like_an_ingredient: '2-3 cloves garlic', '- 2 cups flour') that was not taken. Headings,
// servings lines, numbered steps and prose are not listed.
//
// Raises InputError for a text without lines, a text without ingredients, and (from the estimate)
// for a text without servings whose ingredients have no volume.
ImportedRecipe parse_txt_recipe(QStringView text, const QString &fallback_name);

} // namespace recipe
