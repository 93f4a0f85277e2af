/*
 * Builds the user-facing text of scaling: names of the choices, input labels, the 'Scaled for'
 * sentences and the error messages. All of it goes through QCoreApplication::translate in the
 * 'Measures' context, so each string can be translated. Messages that name an input call
 * scale_input_label, so an error names a box with the same text as its label. Each switch returns
 * an empty string only for a value outside its cases.
 */
#include "measures_messages.h"

#include <QCoreApplication>

namespace recipe {

QString scale_by_name(ScaleBy by)
{
    switch (by) {
    case ScaleBy::people:
        return QCoreApplication::translate("Measures", "People");
    case ScaleBy::factor:
        return QCoreApplication::translate("Measures", "Factor");
    case ScaleBy::ingredient_on_hand:
        return QCoreApplication::translate("Measures", "Ingredient on hand");
    case ScaleBy::pan_size:
        return QCoreApplication::translate("Measures", "Pan size");
    }
    // Reached only when the value matches no enumerator, since every case above returns; the
    // caller then gets an empty string.
    return {};
}

QString measures_name(Measures measures)
{
    switch (measures) {
    case Measures::as_written:
        return QCoreApplication::translate("Measures", "As written");
    case Measures::kitchen:
        return QCoreApplication::translate("Measures", "Kitchen");
    case Measures::metric:
        return QCoreApplication::translate("Measures", "Metric");
    case Measures::us:
        return QCoreApplication::translate("Measures", "US");
    }
    return {};
}

QString pan_shape_name(PanShape shape)
{
    switch (shape) {
    case PanShape::round:
        return QCoreApplication::translate("Measures", "Round");
    case PanShape::square:
        return QCoreApplication::translate("Measures", "Square");
    case PanShape::rectangle:
        return QCoreApplication::translate("Measures", "Rectangle");
    }
    return {};
}

QString length_unit_name(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::cm:
        return QCoreApplication::translate("Measures", "cm");
    case LengthUnit::inch:
        // The third argument is a disambiguation comment for translators, marking this as the
        // short form for inches in the pan's unit box so it can be translated apart from other
        // uses of 'in'.
        return QCoreApplication::translate("Measures", "in", "inches, in the pan's unit box");
    }
    return {};
}

QString scale_input_label(ScaleInput input)
{
    switch (input) {
    case ScaleInput::scale_by:
        return QCoreApplication::translate("Measures", "Scale by");
    case ScaleInput::measures:
        return QCoreApplication::translate("Measures", "Measures");
    case ScaleInput::factor:
        return QCoreApplication::translate("Measures", "Factor");
    case ScaleInput::ingredient:
        return QCoreApplication::translate("Measures", "Ingredient");
    case ScaleInput::amount_on_hand:
        return QCoreApplication::translate("Measures", "Amount on hand");
    case ScaleInput::unit_on_hand:
        return QCoreApplication::translate("Measures", "Unit on hand");
    case ScaleInput::recipe_pan_shape:
        return QCoreApplication::translate("Measures", "Recipe's pan");
    case ScaleInput::recipe_pan_size:
        return QCoreApplication::translate("Measures", "Recipe's pan size");
    case ScaleInput::recipe_pan_width:
        return QCoreApplication::translate("Measures", "Recipe's pan width");
    case ScaleInput::recipe_pan_unit:
        return QCoreApplication::translate("Measures", "Recipe's pan unit");
    case ScaleInput::your_pan_shape:
        return QCoreApplication::translate("Measures", "Your pan");
    case ScaleInput::your_pan_size:
        return QCoreApplication::translate("Measures", "Your pan size");
    case ScaleInput::your_pan_width:
        return QCoreApplication::translate("Measures", "Your pan width");
    case ScaleInput::your_pan_unit:
        return QCoreApplication::translate("Measures", "Your pan unit");
    }
    return {};
}

// The factor text is inserted as given; formatting it is left to the caller. In English, '3/2'
// reads 'Scaled for: factor 3/2'.
QString scaled_for_factor_sentence(const QString &factor)
{
    return QCoreApplication::translate("Measures", "Scaled for: factor %1").arg(factor);
}

QString scaled_for_amount_on_hand_sentence(const QString &amount_on_hand, const QString &ingredient_name,
                                           const QString &recipe_amount)
{
    // The multi-argument arg fills all three placeholders in one pass, so a name that itself
    // contains '%1' is not substituted again. With '3', 'eggs' and '2' it reads 'Scaled for: 3
    // eggs on hand instead of 2'.
    return QCoreApplication::translate("Measures", "Scaled for: %1 %2 on hand instead of %3")
        .arg(amount_on_hand, ingredient_name, recipe_amount);
}

QString scaled_for_pans_sentence(const QString &your_pan, const QString &recipe_pan)
{
    // Your pan comes first and the recipe's second, as in 'Scaled for: 9 inch square pan instead
    // of 8 inch square pan'.
    return QCoreApplication::translate("Measures", "Scaled for: %1 instead of %2").arg(your_pan, recipe_pan);
}

QString pan_description(PanShape shape, const QString &size, const QString &width, LengthUnit unit)
{
    // The length is spelled 'inch' here, unlike the 'in' of length_unit_name, so the description
    // reads as a phrase; it is translated on its own so the unit word can change with the
    // language.
    const QString length = unit == LengthUnit::cm ? QCoreApplication::translate("Measures", "cm")
                                                  : QCoreApplication::translate("Measures", "inch");
    switch (shape) {
    case PanShape::round:
        return QCoreApplication::translate("Measures", "%1 %2 round pan").arg(size, length);
    case PanShape::square:
        return QCoreApplication::translate("Measures", "%1 %2 square pan").arg(size, length);
    case PanShape::rectangle:
        // width is used only here: size '9', width '13' and inches give '9 × 13 inch rectangular
        // pan'.
        return QCoreApplication::translate("Measures", "%1 × %2 %3 rectangular pan").arg(size, width, length);
    }
    return {};
}

// Only the unit word is returned; the caller adds the amount and the space. Singular and plural
// are separate enumerators, so the caller picks cup or cups by the amount.
QString shown_unit_word(ShownUnit unit)
{
    switch (unit) {
    case ShownUnit::cup:
        return QCoreApplication::translate("Measures", "cup");
    case ShownUnit::cups:
        return QCoreApplication::translate("Measures", "cups");
    case ShownUnit::tbsp:
        return QCoreApplication::translate("Measures", "tbsp");
    case ShownUnit::tsp:
        return QCoreApplication::translate("Measures", "tsp");
    case ShownUnit::ml:
        return QCoreApplication::translate("Measures", "ml");
    case ShownUnit::l:
        return QCoreApplication::translate("Measures", "l");
    case ShownUnit::lb:
        return QCoreApplication::translate("Measures", "lb");
    case ShownUnit::oz_wt:
        return QCoreApplication::translate("Measures", "oz wt");
    case ShownUnit::g:
        return QCoreApplication::translate("Measures", "g");
    case ShownUnit::kg:
        return QCoreApplication::translate("Measures", "kg");
    }
    return {};
}

QString not_a_positive_amount_message(ScaleInput input)
{
    // Pan sizes and widths are lengths, so their message gives length examples such as 22.5; every
    // other input gets amount examples with fractions.
    switch (input) {
    case ScaleInput::recipe_pan_size:
    case ScaleInput::recipe_pan_width:
    case ScaleInput::your_pan_size:
    case ScaleInput::your_pan_width:
        return QCoreApplication::translate("Measures", "%1 must be a number like 20, 22.5 or 8 1/2, greater than 0.")
            .arg(scale_input_label(input));
    default:
        return QCoreApplication::translate("Measures", "%1 must be a number like 2, 1.5, 1/2 or 1 1/2, greater than 0.")
            .arg(scale_input_label(input));
    }
}

QString no_ingredient_chosen_message()
{
    // The label is inserted rather than written into the text, so the message names the box with
    // the same translated text scale_input_label gives it.
    return QCoreApplication::translate("Measures", "Choose the ingredient you have on hand under %1.")
        .arg(scale_input_label(ScaleInput::ingredient));
}

QString recipe_amount_not_positive_message(const QString &ingredient_name)
{
    return QCoreApplication::translate("Measures",
                                       "The recipe's amount of %1 must be greater than 0 to scale by what is on hand.")
        .arg(ingredient_name);
}

QString units_do_not_convert_message(const QString &unit_on_hand, const QString &ingredient_name,
                                     const QString &recipe_unit, const std::optional<ExactSize> &recipe_unit_size)
{
    const QString label = scale_input_label(ScaleInput::unit_on_hand);
    // An ingredient written without a unit only scales by an amount typed without one, so the
    // advice is to blank the unit box.
    if (recipe_unit.isEmpty())
        return QCoreApplication::translate("Measures",
                                           "%1 '%2' does not convert: %3 has no unit in the recipe. Leave %1 blank.")
            .arg(label, unit_on_hand, ingredient_name);
    const QString problem =
        QCoreApplication::translate("Measures", "%1 '%2' does not convert to '%3', the unit of %4 in the recipe.")
            .arg(label, unit_on_hand, recipe_unit, ingredient_name);
    QString hint;
    // The hint follows the kind of the recipe's unit: for a volume or a weight it lists units of
    // that kind; for a unit with no size in the table it suggests the recipe's own unit.
    if (recipe_unit_size && recipe_unit_size->is_volume())
        hint = QCoreApplication::translate("Measures", "Use a unit of volume: cups, tbsp, tsp, fl oz, ml or l.");
    else if (recipe_unit_size && recipe_unit_size->is_weight())
        hint = QCoreApplication::translate("Measures", "Use a unit of weight: g, kg, lb or oz wt.");
    else
        hint = QCoreApplication::translate("Measures", "Leave %1 blank to use '%2'.").arg(label, recipe_unit);
    // The problem and the hint are separate translatable strings joined by a space.
    return problem + u' ' + hint;
}

QString factor_too_large_message(ScaleBy by)
{
    QString inputs;
    switch (by) {
    case ScaleBy::people:
        // Scaling by people has no single typed input to point at, so inputs stays empty and the
        // shorter message is used.
        break;
    case ScaleBy::factor:
        inputs = scale_input_label(ScaleInput::factor);
        break;
    case ScaleBy::ingredient_on_hand:
        inputs = scale_input_label(ScaleInput::amount_on_hand);
        break;
    case ScaleBy::pan_size:
        // Pan size names both size boxes, joined by a translated 'and'; in English, 'Recipe's pan
        // size and Your pan size'.
        inputs = QCoreApplication::translate("Measures", "%1 and %2")
                     .arg(scale_input_label(ScaleInput::recipe_pan_size), scale_input_label(ScaleInput::your_pan_size));
        break;
    }
    if (inputs.isEmpty())
        return QCoreApplication::translate("Measures", "The scale factor is too large to work with.");
    return QCoreApplication::translate("Measures", "The scale factor is too large to work with. Check %1.").arg(inputs);
}

QString scaled_amount_too_large_message(const QString &ingredient_name)
{
    return QCoreApplication::translate("Measures", "The scaled amount of %1 is too large to show.")
        .arg(ingredient_name);
}

} // namespace recipe
