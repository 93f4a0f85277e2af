/*
 * Computes the factor for scaling by what is on hand of one ingredient, in exact rationals
 * throughout. The recipe's amount is checked first, then the typed amount. Units are compared
 * after normalize_unit and converted through the unit table only when they differ. The result
 * carries the factor and a sentence built from the typed text.
 */
#include "amount_on_hand.h"

#include "exact_numbers.h"
#include "input_error.h"
#include "measures_messages.h"
#include "number_text.h"
#include "scaled_recipe.h"
#include "units.h"

namespace recipe {

ScaleFactor factor_from_amount_on_hand(const Ingredient &ingredient, QStringView amount_on_hand,
                                       QStringView unit_on_hand)
{
    const mpq_class need = exact_value(ingredient.amount);
    if (sgn(need) <= 0)
        throw InputError(recipe_amount_not_positive_message(ingredient.name));
    const mpq_class have = read_positive_amount(amount_on_hand, ScaleInput::amount_on_hand);

    const QString typed_unit = typed_text(unit_on_hand);
    // A blank unit box falls back to the recipe's unit, so both words match and no conversion is
    // tried.
    const QString have_unit = typed_unit.isEmpty() ? ingredient.unit : typed_unit;
    const QString need_word = normalize_unit(ingredient.unit);
    const QString have_word = normalize_unit(have_unit);
    mpq_class factor = have / need;
    if (have_word != need_word) {
        const std::optional<ExactSize> need_size = exact_unit_size(need_word);
        const std::optional<ExactSize> have_size = exact_unit_size(have_word);
        if (!need_size || !have_size || !have_size->converts_to(*need_size))
            throw InputError(units_do_not_convert_message(typed_unit, ingredient.name, ingredient.unit, need_size));
        // have/need is a ratio of counts in two different units; multiplying by the ratio of their
        // unit sizes puts both in the same base amount.
        factor *= exact_value(*have_size) / exact_value(*need_size);
    }
    if (beyond_double_range(factor))
        throw NumberTooLargeError(factor_too_large_message(ScaleBy::ingredient_on_hand));

    // The on-hand part uses the text as typed (whitespace collapsed), not the parsed number.
    const QString sentence = scaled_for_amount_on_hand_sentence(
        amount_with_unit_text(typed_text(amount_on_hand), have_unit), ingredient.name,
        amount_with_unit_text(to_pretty_fraction(ingredient.amount), ingredient.unit));
    return {std::move(factor), 0, sentence};
}

} // namespace recipe
