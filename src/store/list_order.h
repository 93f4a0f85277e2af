#pragma once

#include "recipe_map.h"

#include <QStringList>

#include <string>

namespace recipe {

// The names as the recipe list shows them: by their full Unicode lower-case form compared code
// point by code point (not UTF-16 unit by unit), names with equal forms in map order.
QStringList list_order(const RecipeMap &recipes);

// Appends the form names are compared in: the full Unicode lower-case form (final sigma included)
// as UTF-8, a lone surrogate encoded like any other code point, so that comparing the bytes
// compares code points and finding one form inside another finds folded text inside a name.
void append_list_key(std::string &out, const QString &name);

} // namespace recipe
