#pragma once

#include "scale_choices.h"

#include <QString>

#include <gmpxx.h>

namespace recipe {

// Shows one scaled amount under the chosen Measures. amount is the exact scaled quantity (any
// rational), unit the ingredient's unit as written (trimmed, possibly empty); the unit is looked up
// through normalize_unit in the unit table, whose exact sizes do every conversion. The arithmetic
// is exact; the one rounding is the choice of what is shown.
//
// As written: to_pretty_fraction(amount), then one space and the unit when there is one, the text
// the scaled recipe has always shown ("2/13 tsp", "3/14 cup", "3").
//
// Kitchen, Metric and US show an amount a cook can measure:
// - The system. Kitchen keeps the one the unit is written in (US or metric, volume or weight);
//   Metric shows volumes in ml and l and weights in g and kg; US shows volumes in cups, tbsp and tsp
//   and weights in lb and oz wt. A volume never becomes a weight.
// - US measures, the larger first, at most two of them, never the same unit twice, joined by " + ":
//     volume: cups, a whole number and 0, 1/4, 1/3, 1/2, 2/3 or 3/4, at least 1/4 ("1/2 cup",
//       "1 cup", and "cups" above 1: "1 1/3 cups"); tablespoons in halves from 1 to 7 1/2 (8 tbsp are 1/2 cup, half a
//       tablespoon is 1 1/2 tsp); teaspoons, a whole number and 0, 1/8, 1/4, 1/2 or 3/4, from 1/8 to 2 3/4 (3 tsp are 1
//       tbsp). Fluid ounces, pints, quarts and gallons are shown in these.
//     weight: pounds in quarters from 1/4 ("1 1/4 lb"); ounces in halves from 1/2 to 15 1/2
//       ("5 1/2 oz wt"; 16 oz wt are 1 lb).
//   Which one: an amount more than 10% away from the exact one is never used. Of the others, the
//   fewest measures; then the closest; then the larger units (more in the largest unit, then in
//   the next), so of two equally close amounts the larger. So 8 × 1 tbsp is "1/2 cup", 1/3 × 2 tbsp
//   is "2 tsp", 7/15 cup is "7 1/2 tbsp" (15/32 cup, 0.4% more), 5/24 cup is "3 1/2 tbsp" (5% more;
//   one measure wins over the exact "3 tbsp + 1 tsp"), 1 1/8 cups is "1 cup + 2 tbsp" (no single
//   measure is within 10%).
// - Metric: below 1000 ml, whole millilitres ("250 ml"); from 1000 ml on (after rounding), litres to
//   the hundredth without trailing zeros ("1.25 l", "1.5 l", "2 l"). Grams and kilograms likewise.
//   Ties go to the even neighbour. The 10% rule applies here too.
// - When no measurable amount is within 10%, the As written text is shown instead: 5/32 tsp stays
//   "2/13 tsp" (1/8 tsp is 20% less), and 1/8 tsp in Metric stays "1/8 tsp" (0.62 ml; 1 ml is 62%
//   more). Except where that would read 0 for an amount above 0 (a kitchen fraction reads 0 up to
//   1/32, so 1/72 cup as written is "0 cup"): then the exact amount is shown as a kitchen fraction of
//   the system's smallest measure, tsp, ml, oz wt or g ("2/3 tsp"), unless that reads 0 too.
// - Amounts without a unit, and units without a size (pinch, clove, can, stick, any word the table
//   does not know): the nearest half, exactly halfway going to the whole number, and 1/2 rather
//   than 0 for any amount above 0 ("1 1/2", "1/2 can"). The unit stays as written. The 10% rule
//   does not apply: a count cannot be measured more finely than that.
// - Zero and negative amounts (only a hand-edited store holds them) are shown As written.
QString measured_amount_text(const mpq_class &amount, const QString &unit, Measures measures);

} // namespace recipe
