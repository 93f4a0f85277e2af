#pragma once

#include "units.h"

#include <QString>

namespace recipe {

// The sentences that tell the user how servings were estimated. Numbers are written as everywhere
// else: the servings and the count as whole numbers, the volume as a pretty fraction.

// For a scaled recipe whose Original Servings was blank: "No original servings were listed, so I
// estimated 3 servings from about 4 1/2 cups across 2 volume-based ingredients."
QString original_servings_estimated_message(const ServingsEstimate &estimate);

// For an imported text without servings: "No servings were listed, so I estimated ..." with the
// same ending as above.
QString listed_servings_estimated_message(const ServingsEstimate &estimate);

// The report of Estimate Servings, four lines: the estimate, then (after an empty line) the volume
// found, the count of ingredients that had a volume and the CUPS_PER_SERVING rule.
QString servings_estimate_report(const ServingsEstimate &estimate);

} // namespace recipe
