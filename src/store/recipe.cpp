/*
 * Turns a Recipe into the JSON value stored for it: an object holding its servings and an array
 * with one object per ingredient, giving name, amount and unit.
 */
#include "recipe.h"

namespace recipe {

JsonValue recipe_to_json(const Recipe &recipe)
{
    JsonArray ingredients;
    // Reserved to the ingredient count, so each push_back below fills space without reallocating.
    ingredients.reserve(recipe.ingredients.size());
    for (const Ingredient &ingredient : recipe.ingredients) {
        ingredients.push_back(JsonValue::object({
            {QStringLiteral("name"), JsonValue::string(ingredient.name)},
            {QStringLiteral("amount"), JsonValue::number(ingredient.amount)},
            {QStringLiteral("unit"), JsonValue::string(ingredient.unit)},
        }));
    }
    return JsonValue::object({
        {QStringLiteral("servings"), JsonValue::number(recipe.servings)},
        {QStringLiteral("ingredients"), JsonValue::array(std::move(ingredients))},
    });
}

} // namespace recipe
