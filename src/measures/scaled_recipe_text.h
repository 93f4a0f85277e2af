#pragma once

#include "kitchen_measures.h"
#include "pan_size.h"
#include "scale_choices.h"
#include "scaled_recipe.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace recipe {

// What the window's scale inputs hold. Only the inputs of the chosen way are read.
struct ScaleRequest {
    ScaleBy by = ScaleBy::people;
    QString factor; // "Factor", amount text
    std::optional<std::size_t> ingredient_row; // "Ingredient": an index into EditorValues::rows
    QString amount_on_hand; // "Amount on hand", amount text
    QString unit_on_hand; // "Unit on hand"; blank means the ingredient's unit
    PanSize recipe_pan; // "Recipe's pan", "Recipe's pan size", "Recipe's pan width", "Recipe's pan unit"
    PanSize your_pan; // "Your pan", "Your pan size", "Your pan width", "Your pan unit"
};

// Builds the scaled recipe text for the chosen way of scaling and measures.
//
// People with As written is build_scaled_output_text itself, byte for byte. Otherwise the text
// keeps its lines and layout (scaled_text), and:
// - People: the same name, servings, people and factor lines; amounts are exact (amount × People
//   Eating / Original Servings as rationals) and shown through measured_amount_text.
// - Factor, Ingredient on hand, Pan size: People Eating is not read. The factor comes from
//   factor_from_text, factor_from_amount_on_hand (the ingredient of request.ingredient_row) or
//   factor_from_pans; "People eating:" shows Original Servings × factor as a kitchen fraction, the
//   factor line the exact factor to two decimals, and the factor's sentence ("Scaled for: ...")
//   follows the factor line as a line of its own. Amounts are exact amount × factor, shown through
//   measured_amount_text.
// An irrational factor (one round pan) is bracketed by factor_bounds at 64 bits, then 128, and so
// on; the text is the one both ends give (at 2^16 bits, should they still differ, the upper end's).
//
// Failures, the first ends the build: those of read_scaled_recipe_basis (an amount cell, no
// ingredient, Original Servings or its estimate, which is written back through
// write_original_servings first, as build_scaled_output_text does); then those of the chosen way
// (People Eating, or: Factor; Ingredient (no row chosen, or a row without a name), then
// factor_from_amount_on_hand's; the pan sizes); then NumberTooLargeError when the servings shown or
// a scaled amount is beyond the largest double.
ScaledOutput build_scaled_recipe(const EditorValues &editor, const ScaleRequest &request, Measures measures,
                                 const std::function<void(const QString &)> &write_original_servings);

} // namespace recipe
