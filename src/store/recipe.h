#pragma once

#include "ingredient.h"
#include "json_value.h"
#include "number_value.h"

#include <vector>

namespace recipe {

struct Recipe {
    NumberValue servings;
    std::vector<Ingredient> ingredients;

    friend bool operator==(const Recipe &, const Recipe &) = default;
};

// {"servings": ..., "ingredients": [{"name": ..., "amount": ..., "unit": ...}, ...]}, in that order.
JsonValue recipe_to_json(const Recipe &recipe);

} // namespace recipe
