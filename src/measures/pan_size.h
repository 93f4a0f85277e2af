#pragma once

#include "scale_choices.h"
#include "scale_factor.h"

#include <QString>

namespace recipe {

// A baking pan as the window's inputs give it.
struct PanSize {
    PanShape shape = PanShape::round;
    QString size; // the diameter, the side, or one side of a rectangle, as amount text
    QString width; // the other side of a rectangle; not read for other shapes
    LengthUnit unit = LengthUnit::cm;
};

// Scale by pan size: factor = the area of your pan / the area of the recipe's pan. Areas are
// exact: a square side², a rectangle side × width, a round pan π × diameter² / 4, and an inch is
// exactly 2.54 cm, so the factor is rational except that π stays a factor of its own when only one
// pan is round (see ScaleFactor).
//
// Sizes are read with read_positive_amount in screen order: "Recipe's pan size", "Recipe's pan
// width" (a rectangle only), "Your pan size", "Your pan width"; the first that fails raises its
// InputError. A factor beyond the largest double raises NumberTooLargeError.
//
// The sentence: "Scaled for: 23 cm round pan instead of 20 cm round pan", the sizes as typed
// (pan_description).
ScaleFactor factor_from_pans(const PanSize &recipe_pan, const PanSize &your_pan);

} // namespace recipe
