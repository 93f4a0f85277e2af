#pragma once

namespace recipe {

// The choices offered beside the servings fields. The values are stable, so a setting may store
// them as numbers; measures_messages.h gives the name of each as the window shows it.

// How the scale factor is chosen.
enum class ScaleBy {
    people = 0, // People Eating / Original Servings, as the program always did
    factor = 1, // a factor typed as amount text ('2', '1.5', '1/2', '1 1/2')
    ingredient_on_hand = 2, // what is on hand of one ingredient / what the recipe needs of it
    pan_size = 3, // the area of your pan / the area of the recipe's pan
};

// How scaled amounts are shown.
enum class Measures {
    as_written = 0, // the unit as written, amounts as kitchen fractions, as the program always did
    kitchen = 1, // the system as written (US or metric), in amounts a cook can measure
    metric = 2, // volumes in ml and l, weights in g and kg
    us = 3, // volumes in cups, tbsp and tsp, weights in lb and oz wt
};

enum class PanShape {
    round = 0, // one size: the diameter
    square = 1, // one size: the side
    rectangle = 2, // two sizes: the sides
};

enum class LengthUnit {
    cm = 0,
    inch = 1, // exactly 2.54 cm
};

// The inputs of the choices above. Each has one label, which the window shows beside it and uses
// as its accessible name, and which failure messages use to name it.
enum class ScaleInput {
    scale_by, // "Scale by"
    measures, // "Measures"
    factor, // "Factor"
    ingredient, // "Ingredient": which of the recipe's ingredients is on hand
    amount_on_hand, // "Amount on hand"
    unit_on_hand, // "Unit on hand"; blank means the ingredient's unit
    recipe_pan_shape, // "Recipe's pan"
    recipe_pan_size, // "Recipe's pan size": the diameter, the side, or one side of a rectangle
    recipe_pan_width, // "Recipe's pan width": the other side of a rectangle
    recipe_pan_unit, // "Recipe's pan unit"
    your_pan_shape, // "Your pan"
    your_pan_size, // "Your pan size"
    your_pan_width, // "Your pan width"
    your_pan_unit, // "Your pan unit"
};

} // namespace recipe
