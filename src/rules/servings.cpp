/*
 * Given servings become a floating value with no estimate; otherwise the ingredients' estimate
 * supplies integer servings along with the estimate itself.
 */
#include "servings.h"

namespace recipe {

OriginalServings servings_given_or_estimated(std::optional<double> given, std::span<const Ingredient> ingredients)
{
    if (given)
        return {NumberValue::floating(*given), std::nullopt};
    ServingsEstimate estimate = estimate_servings_from_ingredients(ingredients);
    // The estimate is kept alongside the servings so callers can report how the number was found.
    NumberValue servings = NumberValue::integer(estimate.estimated);
    return {std::move(servings), std::move(estimate)};
}

} // namespace recipe
