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

// Whether the editor's texts show what it would show for `stored` under `name`, compared as Save
// Recipe reads them, so that only a difference a save would store counts: the Recipe Name trimmed;
// Original Servings, and each amount cell, by the value of its decimal number when both texts are
// one ('6' and '6.0' agree), else as trimmed text; each ingredient's name and unit trimmed; the rows
// in order; the directions, notes and source as a save stores them (steps trimmed, blank lines
// left out). For a new recipe, `name` is empty and `stored` what New Recipe shows ('4', no rows).
bool editor_shows(const EditorValues &editor, const QString &name, const EditorRecipe &stored);

} // namespace recipe
