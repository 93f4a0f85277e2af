#include "units.h"

#include "input_error.h"
#include "unicode_text.h"

#include <array>
#include <cmath>

namespace recipe {

namespace {

constexpr std::array<UnitAlias, 7> ALIASES{{
    {u"c", u"cup"},
    {u"t", u"tsp"},
    {u"ts", u"tsp"},
    {u"tb", u"tbsp"},
    {u"tbs", u"tbsp"},
    {u"oz", u"floz"},
    {u"fluid oz", u"fluid ounce"},
}};

// Millilitres and litres are separate constants on purpose: 1000 ml come to slightly more than
// one litre's 4.22675 cups.
constexpr std::array<VolumeUnit, 27> VOLUMES{{
    {u"tsp", 1.0 / 48},
    {u"teaspoon", 1.0 / 48},
    {u"teaspoons", 1.0 / 48},
    {u"tbsp", 1.0 / 16},
    {u"tablespoon", 1.0 / 16},
    {u"tablespoons", 1.0 / 16},
    {u"cup", 1.0},
    {u"cups", 1.0},
    {u"pt", 2.0},
    {u"pint", 2.0},
    {u"pints", 2.0},
    {u"qt", 4.0},
    {u"quart", 4.0},
    {u"quarts", 4.0},
    {u"gal", 16.0},
    {u"gallon", 16.0},
    {u"gallons", 16.0},
    {u"floz", 0.125},
    {u"fl oz", 0.125},
    {u"fluid ounce", 0.125},
    {u"fluid ounces", 0.125},
    {u"ml", 1.0 / 236.588},
    {u"milliliter", 1.0 / 236.588},
    {u"milliliters", 1.0 / 236.588},
    {u"l", 4.22675},
    {u"liter", 4.22675},
    {u"liters", 4.22675},
}};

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
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

} // namespace

const std::span<const UnitAlias> UNIT_ALIASES{ALIASES};
const std::span<const VolumeUnit> VOLUME_TO_CUPS{VOLUMES};

QString normalize_unit(QStringView unit_text)
{
    QString unit = trimmed(unit_text).toLower();
    unit.remove(u'.');
    unit = collapse_whitespace(unit);
    for (const UnitAlias &alias : ALIASES)
        if (unit == QStringView(alias.key))
            return QString::fromUtf16(alias.canonical);
    return unit;
}

std::optional<double> cups_per_unit(QStringView normalized_unit)
{
    for (const VolumeUnit &volume : VOLUMES)
        if (normalized_unit == QStringView(volume.unit))
            return volume.cups;
    return std::nullopt;
}

ServingsEstimate estimate_servings_from_ingredients(std::span<const Ingredient> ingredients)
{
    double total_cups = 0.0;
    long counted = 0;
    for (const Ingredient &ingredient : ingredients) {
        const std::optional<double> cups = cups_per_unit(normalize_unit(ingredient.unit));
        if (!cups)
            continue;
        total_cups += ingredient.amount.to_double() * *cups;
        ++counted;
    }
    if (!std::isfinite(total_cups))
        throw NumberTooLargeError(QStringLiteral(
            "Couldn't estimate servings because the total volume of the ingredients is too large to measure."));
    if (total_cups <= 0)
        throw InputError(QStringLiteral(
            "Couldn't estimate servings from volume because none of the ingredients used measurable volume "
            "units like cups, tbsp, tsp, oz, ml, or liters."));
    const double rounded = round_half_even(total_cups / CUPS_PER_SERVING);
    ServingsEstimate estimate;
    estimate.estimated = rounded < 1 ? mpz_class(1) : mpz_class(rounded);
    estimate.total_cups = total_cups;
    estimate.counted = counted;
    return estimate;
}

} // namespace recipe
