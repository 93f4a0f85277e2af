#pragma once

#include "json_value.h"
#include "recipe.h"

namespace recipe {

// {"servings": ..., "ingredients": [{"name": ..., "amount": ..., "unit": ...}, ...]}, in that order,
// then "directions" (an array of texts), "notes" and "source", each only when the recipe has it,
// so a recipe without them is written exactly as before they existed.
JsonValue recipe_to_json(const Recipe &recipe);

} // namespace recipe
