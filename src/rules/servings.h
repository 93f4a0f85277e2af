#pragma once

#include "ingredient.h"
#include "number_value.h"
#include "units.h"

#include <optional>
#include <span>

namespace recipe {

// The servings a recipe makes, and how they were found.
struct OriginalServings {
    NumberValue servings;
    std::optional<ServingsEstimate> estimate; // set when the servings were estimated
};

// The one rule for servings, in the editor and in every import: servings given are taken as they
// are (floating kind); without them they are estimated from the ingredients' volume (integer
// kind). Raises the estimate's InputError when no ingredient has a volume.
OriginalServings servings_given_or_estimated(std::optional<double> given, std::span<const Ingredient> ingredients);

} // namespace recipe
