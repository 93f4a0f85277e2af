/*
 * Builds the translated sentences that report a servings estimate. Each public function passes a
 * source sentence, marked for extraction under the "RecipeRules" context, to with_numbers.
 * with_numbers translates it under that same context and fills %1 to %3 in one pass. The report
 * adds a fourth marker, which is filled afterwards.
 */
#include "estimate_messages.h"

#include "number_text.h"

#include <QCoreApplication>

namespace recipe {

namespace {

// The numbers every estimate sentence gives: the servings, the volume found and how many
// ingredients had a volume, written as everywhere else.
QString with_numbers(const char *sentence, const ServingsEstimate &estimate)
{
    // In the worked sentence, an estimate of 3 servings from 4.5 cups across 2 ingredients gives
    // "3", "4 1/2" and "2"; counted is wrapped in mpz_class so it prints as whole digits.
    return QCoreApplication::translate("RecipeRules", sentence)
        .arg(number_text(estimate.estimated), to_pretty_fraction(estimate.total_cups),
             number_text(mpz_class(estimate.counted)));
}

} // namespace

QString original_servings_estimated_message(const ServingsEstimate &estimate)
{
    // QT_TRANSLATE_NOOP only marks the literal for extraction, so its context must match the one
    // passed to translate, or the translation is never found.
    return with_numbers(QT_TRANSLATE_NOOP("RecipeRules",
                                          "No original servings were listed, so I estimated %1 servings from about "
                                          "%2 cups across %3 volume-based ingredients."),
                        estimate);
}

QString listed_servings_estimated_message(const ServingsEstimate &estimate)
{
    return with_numbers(QT_TRANSLATE_NOOP("RecipeRules",
                                          "No servings were listed, so I estimated %1 servings from "
                                          "about %2 cups across %3 volume-based ingredients."),
                        estimate);
}

QString servings_estimate_report(const ServingsEstimate &estimate)
{
    // The three-argument arg fills only the lowest markers %1 to %3, which leaves %4 as the lowest
    // remaining marker for the second arg call.
    return with_numbers(QT_TRANSLATE_NOOP("RecipeRules",
                                          "Estimated servings: %1\n\nMeasured volume found: %2 "
                                          "cups\nVolume-based ingredients counted: %3\nRule used: "
                                          "about %4 cups per person."),
                        estimate)
        .arg(number_text(CUPS_PER_SERVING)); // the numbers filled in before hold no '%'
}

} // namespace recipe
