/*
 * Builds the alias, volume and sized subsets of UNIT_WORDS at compile time and looks normalised
 * unit text up in them. The servings estimate joins the two steps: it normalises each ingredient's
 * unit, adds up the cups, and rounds the servings half to even.
 */
#include "units.h"

#include "input_error.h"
#include "rule_messages.h"
#include "unicode_text.h"

#include <cmath>

namespace recipe {

namespace {

// Each array holds only its rows, in table order, and every lookup below returns the first row
// whose word matches.
constexpr auto ALIASES = unit_words_where<&UnitWord::is_short_form>();
constexpr auto VOLUMES = unit_words_where<&UnitWord::has_volume>();
constexpr auto SIZED = unit_words_where<&UnitWord::has_size>();

// Ties go to the even integer (2.5 -> 2, 3.5 -> 4) without touching the floating-point
// environment's rounding mode.
double round_half_even(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5)
        return lower + 1;
    if (diff < 0.5)
        return lower;
    // Exactly halfway: 2.5 has lower 2, which is even, so 2; 3.5 has lower 3, so 4.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

} // namespace

const std::span<const UnitWord> UNIT_ALIASES{ALIASES};
const std::span<const UnitWord> VOLUME_TO_CUPS{VOLUMES};

QString normalize_unit(QStringView unit_text)
{
    QString unit = trimmed(unit_text).toLower();
    // Points go before whitespace is collapsed, so "Fl.  Oz" becomes "fl oz".
    unit.remove(u'.');
    unit = collapse_whitespace(unit);
    // An alias is replaced once and its target is not looked up again: "oz" gives "floz", "c"
    // gives "cup".
    for (const UnitWord &alias : ALIASES)
        if (unit == QStringView(alias.word))
            return QStringView(alias.short_for).toString();
    return unit;
}

std::optional<double> cups_per_unit(QStringView normalized_unit)
{
    for (const UnitWord &volume : VOLUMES)
        if (normalized_unit == QStringView(volume.word))
            return volume.cups;
    return std::nullopt;
}

std::optional<ExactSize> exact_unit_size(QStringView normalized_unit)
{
    for (const UnitWord &unit : SIZED)
        if (normalized_unit == QStringView(unit.word))
            return unit.size;
    return std::nullopt;
}

ServingsEstimate estimate_servings_from_ingredients(std::span<const Ingredient> ingredients)
{
    double total_cups = 0.0;
    long counted = 0;
    for (const Ingredient &ingredient : ingredients) {
        // Weights, counts and unknown words have no cups, so they add nothing and are not counted.
        const std::optional<double> cups = cups_per_unit(normalize_unit(ingredient.unit));
        if (!cups)
            continue;
        total_cups += ingredient.amount.to_double() * *cups;
        ++counted;
    }
    // Tested before positivity because a NaN total would pass the <= 0 test as false.
    if (!std::isfinite(total_cups))
        throw NumberTooLargeError(rule_messages::volume_too_large());
    if (total_cups <= 0)
        throw InputError(rule_messages::no_measurable_volume());
    // 4 cups gives 2.67, so 3 servings; 3.75 cups gives exactly 2.5, so 2.
    const double rounded = round_half_even(total_cups / CUPS_PER_SERVING);
    ServingsEstimate estimate;
    // A small total such as 0.5 cups rounds to 0 and is raised to 1.
    estimate.estimated = rounded < 1 ? mpz_class(1) : mpz_class(rounded);
    estimate.total_cups = total_cups;
    estimate.counted = counted;
    return estimate;
}

} // namespace recipe
