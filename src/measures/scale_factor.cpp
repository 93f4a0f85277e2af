/*
 * Turns typed amount text into exact positive rationals and builds scale factors from them.
 * read_positive_amount serves the factor input and each pan input, so all of them fail with the
 * same kind of message. factor_bounds brackets a factor that carries π by using π rounded down and
 * π rounded up with MPFR.
 */
#include "scale_factor.h"

#include "amounts.h"
#include "exact_numbers.h"
#include "input_error.h"
#include "measures_messages.h"
#include "unicode_text.h"

#include <mpfr.h>

#include <algorithm>

namespace recipe {

namespace {

// π rounded down or up to bits bits, as the exact rational it then is.
mpq_class pi_rounded(unsigned long bits, mpfr_rnd_t direction)
{
    mpfr_t pi;
    // The precision is kept at 2 bits or more, so a very small bits argument still gives MPFR a
    // usable precision.
    mpfr_init2(pi, mpfr_prec_t(std::max(bits, 2UL)));
    mpfr_const_pi(pi, direction);
    mpq_class value;
    // Converting to a rational is exact, because any binary floating-point value is a rational
    // number.
    mpfr_get_q(value.get_mpq_t(), pi);
    mpfr_clear(pi);
    return value;
}

} // namespace

FactorBounds factor_bounds(const ScaleFactor &factor, unsigned long bits)
{
    if (factor.pi_power == 0)
        return {factor.rational, factor.rational};
    const mpq_class pi_below = pi_rounded(bits, MPFR_RNDD);
    const mpq_class pi_above = pi_rounded(bits, MPFR_RNDU);
    if (factor.pi_power > 0)
        return {factor.rational * pi_below, factor.rational * pi_above};
    // For π^-1 the roles swap: dividing by the larger π gives the lower bound, so 4/π lies between
    // 4/pi_above and 4/pi_below.
    return {factor.rational / pi_above, factor.rational / pi_below};
}

mpq_class read_positive_amount(QStringView text, ScaleInput input)
{
    const std::optional<mpq_class> value = amount_text_exact(trimmed_view(text));
    if (!value || sgn(*value) <= 0)
        throw InputError(not_a_positive_amount_message(input));
    return *value;
}

ScaleFactor factor_from_text(QStringView factor)
{
    mpq_class value = read_positive_amount(factor, ScaleInput::factor);
    // The size is checked before the sentence is built. A factor that is too large never reaches
    // parts_for_factor.
    if (beyond_double_range(value))
        throw NumberTooLargeError(factor_too_large_message(ScaleBy::factor));
    return {std::move(value), 0, scaled_for_factor_sentence(typed_text(factor))};
}

} // namespace recipe
