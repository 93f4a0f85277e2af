#include "estimate_messages.h"

#include "number_text.h"

namespace recipe {

namespace {

QString estimated_servings_clause(const ServingsEstimate &estimate)
{
    return QStringLiteral("so I estimated ") + number_text(estimate.estimated) +
        QStringLiteral(" servings from about ") + to_pretty_fraction(estimate.total_cups) +
        QStringLiteral(" cups across ") + number_text(mpz_class(estimate.counted)) +
        QStringLiteral(" volume-based ingredients.");
}

} // namespace

QString original_servings_estimated_message(const ServingsEstimate &estimate)
{
    return QStringLiteral("No original servings were listed, ") + estimated_servings_clause(estimate);
}

QString listed_servings_estimated_message(const ServingsEstimate &estimate)
{
    return QStringLiteral("No servings were listed, ") + estimated_servings_clause(estimate);
}

QString servings_estimate_report(const ServingsEstimate &estimate)
{
    return QStringLiteral("Estimated servings: ") + number_text(estimate.estimated) +
        QStringLiteral("\n\nMeasured volume found: ") + to_pretty_fraction(estimate.total_cups) +
        QStringLiteral(" cups\nVolume-based ingredients counted: ") + number_text(mpz_class(estimate.counted)) +
        QStringLiteral("\nRule used: about ") + number_text(CUPS_PER_SERVING) + QStringLiteral(" cups per person.");
}

} // namespace recipe
