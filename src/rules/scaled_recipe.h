#pragma once

#include "directions_and_notes.h"
#include "ingredient.h"
#include "number_value.h"
#include "servings.h"
#include "units.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace recipe {

// The three cell texts of one ingredient table row: name, amount, unit.
using IngredientRowTexts = std::array<QString, 3>;

// Reads the ingredient table back into records, in display order: a row whose name is blank is
// skipped without reading its amount; otherwise name and unit are trimmed and the amount cell is
// read as decimal number text (any sign). An amount cell that is no number raises an InputError
// naming the cell's text.
std::vector<Ingredient> gather_ingredients(const std::vector<IngredientRowTexts> &rows);

// Blank Original Servings (after trimming) means the servings are estimated from the ingredients
// (integer kind); any other text is read by parse_positive_float as "Original servings" (floating
// kind). Raises the InputError of either.
OriginalServings read_or_estimate_servings(QStringView original_servings, std::span<const Ingredient> ingredients);

// What the editor holds when a scaled recipe is built.
struct EditorValues {
    QString recipe_name;
    QString original_servings;
    QString people_eating;
    std::vector<IngredientRowTexts> rows;
    // Initialised, so that values without directions can be given as {name, servings, people, rows}.
    DirectionsAndNotes directions_and_notes = {};
};

// One ingredient as the scaled text shows it: the scaled amount as a kitchen fraction.
struct ScaledIngredient {
    QString name;
    QString amount;
    QString unit; // may be empty

    friend bool operator==(const ScaledIngredient &, const ScaledIngredient &) = default;
};

// The scaled recipe in the parts its text is made of, for a printed page.
struct ScaledRecipe {
    QString name;
    QString original_servings;
    QString people_eating;
    QString scale_factor; // two decimals
    std::vector<ScaledIngredient> ingredients;
    QStringList directions; // the steps, without numbers
    QString notes; // trimmed; may hold several lines
    QString source; // trimmed
};

struct ScaledOutput {
    QString text;
    std::optional<QString> estimated_message;
    QString recipe_name;
    ScaledRecipe parts;
};

// Builds the scaled recipe text; a recipe with directions, notes or a source ends with the lines
// of directions_and_notes_lines. When Original Servings is blank the servings are estimated and
// write_original_servings receives the estimate's text before People Eating is read, so the editor
// keeps the estimate even if a later check fails. Raises InputError on the first failed check.
ScaledOutput build_scaled_output_text(const EditorValues &editor,
                                      const std::function<void(const QString &)> &write_original_servings);

} // namespace recipe
