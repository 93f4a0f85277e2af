#pragma once

#include "scale_choices.h"

#include <QString>
#include <QStringView>

#include <gmpxx.h>

namespace recipe {

// A scale factor, exact, and the sentence that says how it was chosen.
//
// The factor is rational × π^pi_power. pi_power is 0 except when a round pan is compared with a
// square or rectangular one: 1 when your pan is round, -1 when the recipe's is. π cancels between
// two round pans, so every other factor is rational. An irrational factor is never rounded to one
// rational: factor_bounds gives rationals on either side of it as close as asked, and the scaled
// text is built from both ends of ever narrower bounds until the two texts agree (see
// build_scaled_recipe), so every rounding is decided as the exact factor decides it.
struct ScaleFactor {
    mpq_class rational;
    int pi_power = 0;
    QString scaled_for; // the "Scaled for: ..." line; empty when scaling by people
};

// Rationals below and above the factor: both the exact factor when it is rational; otherwise within
// a relative 2^(1 - bits) of it (π rounded down and up to that many bits).
struct FactorBounds {
    mpq_class lower;
    mpq_class upper;
};
FactorBounds factor_bounds(const ScaleFactor &factor, unsigned long bits);

// Reads amount text ('2', '1.5', '1/2', '1 1/2', as ingredient amounts are read) that must be
// greater than 0, exactly. Blank text, text that is no amount, zero and negative values raise
// InputError(not_a_positive_amount_message(input)).
mpq_class read_positive_amount(QStringView text, ScaleInput input);

// Scale by factor: the factor as typed. Raises the InputError of read_positive_amount for the input
// "Factor", and NumberTooLargeError beyond the largest double. The sentence shows the text as typed:
// "Scaled for: factor 1 1/2".
ScaleFactor factor_from_text(QStringView factor);

} // namespace recipe
