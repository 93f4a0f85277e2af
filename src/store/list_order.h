#pragma once

#include "recipe_map.h"

#include <QStringList>

namespace recipe {

// The names as the recipe list shows them: by their full Unicode lower-case form
// (append_lower_case_key in text_folding.h) compared code point by code point (not UTF-16 unit by
// unit), names with equal forms in map order.
QStringList list_order(const RecipeMap &recipes);

} // namespace recipe
