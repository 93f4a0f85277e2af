#pragma once

#include "scale_choices.h"
#include "unit_table.h"

#include <QString>

#include <optional>

namespace recipe {

// Every text of the measures library that a user reads, in one place and marked for translation
// (context "Measures"): the names of the choices and the labels of their inputs, which the window
// shows; the "Scaled for:" sentences and the unit words of the scaled text; the failure messages.

// "People", "Factor", "Ingredient on hand", "Pan size".
QString scale_by_name(ScaleBy by);
// "As written", "Kitchen", "Metric", "US".
QString measures_name(Measures measures);
// "Round", "Square", "Rectangle".
QString pan_shape_name(PanShape shape);
// "cm", "in": short, so that two pans fit on one line of the window.
QString length_unit_name(LengthUnit unit);
// The label of an input, as listed in scale_choices.h ("Factor", "Amount on hand", "Your pan size").
QString scale_input_label(ScaleInput input);

// The line after the factor line, for each way of choosing the factor. The values are shown as
// the user typed them, whitespace runs collapsed, except the recipe's amount, which is a kitchen
// fraction as in the scaled text.
// "Scaled for: factor 1 1/2"
QString scaled_for_factor_sentence(const QString &factor);
// "Scaled for: 3 eggs on hand instead of 2", "Scaled for: 1 lb butter on hand instead of 250 g"
QString scaled_for_amount_on_hand_sentence(const QString &amount_on_hand, const QString &ingredient_name,
                                           const QString &recipe_amount);
// "Scaled for: 23 cm round pan instead of 20 cm round pan", with pans as pan_description gives them.
QString scaled_for_pans_sentence(const QString &your_pan, const QString &recipe_pan);
// "23 cm round pan", "8 inch square pan", "9 × 13 inch rectangular pan"; width only for a rectangle.
QString pan_description(PanShape shape, const QString &size, const QString &width, LengthUnit unit);

// The unit words that Kitchen, Metric and US write. Each is a word of the unit table, so the
// amounts they follow read back as the same quantity.
enum class ShownUnit { cup, cups, tbsp, tsp, ml, l, lb, oz_wt, g, kg };
QString shown_unit_word(ShownUnit unit);

// Failure messages, each a complete sentence naming the input by its label.

// "Factor must be a number like 2, 1.5, 1/2 or 1 1/2, greater than 0." and the same for the other
// amount inputs (pan sizes with examples of their own).
QString not_a_positive_amount_message(ScaleInput input);
// No ingredient chosen, or a row without a name.
QString no_ingredient_chosen_message();
// The chosen ingredient's amount is zero or negative, so no factor follows from it.
QString recipe_amount_not_positive_message(const QString &ingredient_name);
// Unit on hand does not convert to the ingredient's unit (volume against weight, or a unit without
// a size); says which units would. recipe_unit_size is the size of the ingredient's unit, if any.
QString units_do_not_convert_message(const QString &unit_on_hand, const QString &ingredient_name,
                                     const QString &recipe_unit, const std::optional<ExactSize> &recipe_unit_size);
// The factor, or the servings it gives, is beyond the largest double; names the inputs to check.
QString factor_too_large_message(ScaleBy by);
// A scaled amount is beyond the largest double.
QString scaled_amount_too_large_message(const QString &ingredient_name);

} // namespace recipe
