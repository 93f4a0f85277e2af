#pragma once

#include "recipe_map.h"

namespace recipe {

// A store of `count` recipes as the application writes them (3 to 15 ingredients, some names and
// units beyond ASCII, one beyond U+FFFF), the same for the same seed. With oddities, every tenth
// recipe also carries what only a hand-edited file holds: unknown members, long integers,
// NaN, lone surrogates, nested values.
RecipeMap generated_store(int count, unsigned seed, bool oddities = false);

} // namespace recipe
