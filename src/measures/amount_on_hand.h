#pragma once

#include "ingredient.h"
#include "scale_factor.h"

#include <QStringView>

namespace recipe {

// Scale by what is on hand of one ingredient: factor = amount on hand / the recipe's amount, both
// exact. unit_on_hand blank means the ingredient's unit. The same unit (after normalize_unit, so
// 'Cups' is 'cups' and 'T' is 'tsp') divides directly, also for counts and words the unit table
// does not know ('3' eggs for '2'; '2 cloves' for '4 cloves'). Different units convert through the
// unit table's exact sizes, volume to volume and weight to weight across systems (cups for tbsp,
// kg for g, lb for g).
//
// Failures, in this order: the ingredient's amount is not above 0 (InputError naming it); Amount
// on hand is no amount above 0 (read_positive_amount); the units do not convert (InputError naming
// both units and saying which would); the factor is beyond the largest double (NumberTooLargeError).
//
// The sentence: "Scaled for: 3 eggs on hand instead of 2", "Scaled for: 1 lb butter on hand instead
// of 3/4 cup": the amount and unit on hand as typed (the ingredient's unit when left blank), the
// ingredient's name, and the recipe's amount as a kitchen fraction with its unit as written.
ScaleFactor factor_from_amount_on_hand(const Ingredient &ingredient, QStringView amount_on_hand,
                                       QStringView unit_on_hand);

} // namespace recipe
