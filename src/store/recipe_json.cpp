/*
 * Turns a Recipe into the JsonValue a store writes for it. Servings and the ingredient list come
 * first in fixed order; directions, notes and source follow in that order, each appended only when
 * the recipe has one.
 */
#include "recipe_json.h"

namespace recipe {

JsonValue recipe_to_json(const Recipe &recipe)
{
    JsonArray ingredients;
    ingredients.reserve(recipe.ingredients.size());
    for (const Ingredient &ingredient : recipe.ingredients) {
        ingredients.push_back(JsonValue::object({
            {QStringLiteral("name"), JsonValue::string(ingredient.name)},
            {QStringLiteral("amount"), JsonValue::number(ingredient.amount)},
            {QStringLiteral("unit"), JsonValue::string(ingredient.unit)},
        }));
    }
    JsonObject members{
        {QStringLiteral("servings"), JsonValue::number(recipe.servings)},
        {QStringLiteral("ingredients"), JsonValue::array(std::move(ingredients))},
    };
    // An empty directions list, notes or source adds no member at all rather than an empty one, so
    // a recipe without them writes only servings and ingredients.
    if (!recipe.directions.isEmpty()) {
        JsonArray steps;
        steps.reserve(std::size_t(recipe.directions.size()));
        for (const QString &step : recipe.directions)
            steps.push_back(JsonValue::string(step));
        members.push_back({QStringLiteral("directions"), JsonValue::array(std::move(steps))});
    }
    if (!recipe.notes.isEmpty())
        members.push_back({QStringLiteral("notes"), JsonValue::string(recipe.notes)});
    if (!recipe.source.isEmpty())
        members.push_back({QStringLiteral("source"), JsonValue::string(recipe.source)});
    return JsonValue::object(std::move(members));
}

} // namespace recipe
