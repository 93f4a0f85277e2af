#pragma once

#include "json_value.h"

#include <QString>

#include <optional>

namespace recipe {

// The member of an exported recipe that holds this program's own stored value, as the text of a
// JSON object {"name": ..., "recipe": ...} in the store's written form. Other programs read the
// schema.org members and pass this one over as unknown; this program takes it back exactly.
inline constexpr char16_t EXACT_RECIPE_KEY[] = u"org.pellimor.RecipeScaler";

// A stored recipe as one schema.org Recipe object, the form Export Collection writes: "@context",
// "@type", "name", "recipeYield" (the servings), "recipeIngredient" (one 'amount unit name' line
// per ingredient, as the editor shows its cells), "recipeInstructions" (one HowToStep per
// direction), "description" (the notes), "url" (a source that is a web link) or "isBasedOn" (any
// other source), each only when the recipe has it, then the exact member. A stored value of any
// shape gives an object (missing parts are left out).
JsonValue exported_recipe_object(const QString &name, const JsonValue &stored);

// The name and stored value an exported object carries, when it is exactly what
// exported_recipe_object writes for them: a file edited since (in this or another program) gives
// nullopt and is read from its schema.org members like any other.
struct ExactRecipe {
    QString name;
    JsonValue stored;
};
std::optional<ExactRecipe> exact_recipe_of(const JsonValue &node);

} // namespace recipe
