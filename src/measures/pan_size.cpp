/*
 * Finds the pan-size scale factor from the areas of two pans. Each area is an exact rational
 * number of square centimetres times a power of π. The factor is your pan's area over the recipe's
 * pan's area, with the π powers subtracted, so π cancels when both pans are round. The recipe's
 * pan is read before yours, so its input errors come first. Both pans are also described for the
 * "Scaled for:" sentence.
 */
#include "pan_size.h"

#include "exact_numbers.h"
#include "input_error.h"
#include "measures_messages.h"

namespace recipe {

namespace {

// An area in square centimetres: rational × π^pi_power.
struct Area {
    // The area in square centimetres, leaving out any factor of π.
    mpq_class rational;
    // 1 for a round pan and 0 for the other shapes. Keeping π separate lets two round pans cancel
    // exactly.
    int pi_power = 0;
};

Area area_of(const PanSize &pan, ScaleInput size_input, ScaleInput width_input)
{
    const mpq_class size = read_positive_amount(pan.size, size_input);
    Area area;
    switch (pan.shape) {
    case PanShape::round:
        // π·d²/4 with π held apart; for example, a 20 cm round pan gives {100, 1}.
        area = {size * size / 4, 1};
        break;
    case PanShape::square:
        area = {size * size, 0};
        break;
    case PanShape::rectangle:
        // Width is read only for a rectangle, so a blank width on a round or square pan raises no
        // error.
        area = {size * read_positive_amount(pan.width, width_input), 0};
        break;
    }
    if (pan.unit == LengthUnit::inch)
        area.rational *= mpq_class(16129, 2500); // (2.54 cm)² = (127/50)², in lowest terms
    return area;
}

QString described(const PanSize &pan)
{
    return pan_description(pan.shape, typed_text(pan.size), typed_text(pan.width), pan.unit);
}

} // namespace

ScaleFactor factor_from_pans(const PanSize &recipe_pan, const PanSize &your_pan)
{
    const Area recipe_area = area_of(recipe_pan, ScaleInput::recipe_pan_size, ScaleInput::recipe_pan_width);
    const Area your_area = area_of(your_pan, ScaleInput::your_pan_size, ScaleInput::your_pan_width);
    // Example: a recipe's 20 cm round pan {100, 1} against your 20 cm square pan {400, 0} gives 4
    // × π^-1, about 1.27.
    ScaleFactor factor{your_area.rational / recipe_area.rational, your_area.pi_power - recipe_area.pi_power,
                       scaled_for_pans_sentence(described(your_pan), described(recipe_pan))};
    // The upper bound at 64 bits is checked. For a rational factor it is the factor itself.
    if (beyond_double_range(factor_bounds(factor, 64).upper))
        throw NumberTooLargeError(factor_too_large_message(ScaleBy::pan_size));
    return factor;
}

} // namespace recipe
