#pragma once

#include "directions_and_notes.h"
#include "ingredient.h"
#include "number_value.h"
#include "servings.h"
#include "units.h"

#include <QString>
#include <QStringList>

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

// One ingredient as the scaled text shows it: the scaled amount as a kitchen fraction, or, when
// amounts are shown in measures, the measured text with its units and an empty unit.
struct ScaledIngredient {
    QString name;
    QString amount;
    QString unit; // may be empty

    friend bool operator==(const ScaledIngredient &, const ScaledIngredient &) = default;
};

// The scaled recipe in the parts its text is made of, values already written out; the printed
// page is made of the same parts.
struct ScaledRecipe {
    QString name;
    QString original_servings;
    QString people_eating;
    QString scale_factor; // two decimals
    QStringList after_factor; // lines between the factor line and the empty line
    std::vector<ScaledIngredient> ingredients;
    QStringList directions; // the steps, without numbers
    QString notes; // trimmed; may hold several lines
    QString source; // trimmed

    friend bool operator==(const ScaledRecipe &, const ScaledRecipe &) = default;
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

// The pieces of build_scaled_output_text, for builders that scale by other means or show amounts
// otherwise. They keep one home for the checks, their order and the layout of the text.

// What every scaled text starts from, read and checked in the builder's order: the trimmed name
// ("Untitled Recipe" when blank), the ingredients (InputError "Add at least one ingredient." when
// there are none, after an amount cell's failure), and the original servings, estimated when
// Original Servings is blank; write_original_servings then receives the estimate's text at once.
struct ScaledRecipeBasis {
    QString recipe_name;
    std::vector<Ingredient> ingredients;
    NumberValue original_servings;
    std::optional<QString> estimated_message;
};
ScaledRecipeBasis read_scaled_recipe_basis(const EditorValues &editor,
                                           const std::function<void(const QString &)> &write_original_servings);

// People Eating as the builder reads it: parse_positive_float with the field name "People eating".
double read_people_eating(QStringView people_eating);

// people_eating / original_servings as a double; NumberTooLargeError when it is not finite.
double people_scale_factor(double people_eating, const NumberValue &original_servings);

// One amount with its unit: the amount text, then one space and the unit when there is one.
QString amount_with_unit_text(const QString &amount, const QString &unit);

// The layout: the name, a line of one "=" per code point of it, the labelled value lines, the lines
// after the factor line, an empty line, "Ingredients:" and "- name: amount unit" per ingredient,
// then, only when the recipe has them, the lines of directions_and_notes_lines; all joined with
// "\n\n" and without a line feed at the end.
QString scaled_text(const ScaledRecipe &recipe);

// Fills the directions, notes and source of recipe from the editor's area, read exactly as Save
// Recipe reads them.
void set_scaled_directions_and_notes(ScaledRecipe &recipe, const DirectionsAndNotes &area);

} // namespace recipe
