#pragma once

#include "json_value.h"
#include "scaled_recipe.h"

#include <QString>

#include <optional>
#include <vector>

namespace recipe {

// What the editor shows for a stored recipe.
struct EditorRecipe {
    QString servings_text;
    std::vector<IngredientRowTexts> rows;
    DirectionsAndNotes directions_and_notes;

    friend bool operator==(const EditorRecipe &, const EditorRecipe &) = default;
};

// nullopt when the value is absent (nullptr) or counts as empty, and the editor keeps what it had.
// Otherwise the servings member's text (4 when absent) and one row of name, amount and unit per
// element of the ingredients member. Text shows unchanged, a number in number_text form, any other
// value as its compact JSON text; a missing cell is empty. A value that is no object reads as a
// recipe without members, an ingredients member that is no array gives no rows, and an element
// that is no object gives three empty cells. The directions show one element of the directions
// array per line (a text member shows as it is), the notes and the source as they are; any of them
// absent is empty, and other values show as the cells do.
std::optional<EditorRecipe> editor_recipe_from_stored(const JsonValue *value);

} // namespace recipe
