#pragma once

#include "ingredient.h"
#include "unit_table.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace recipe {

inline constexpr double CUPS_PER_SERVING = 1.5;

// The short forms of UNIT_WORDS: word stands for short_for, and matches only the whole normalised
// text.
extern const std::span<const UnitWord> UNIT_ALIASES;
// The normalised unit words of UNIT_WORDS that have a volume, with the volume of one unit in cups.
extern const std::span<const UnitWord> VOLUME_TO_CUPS;

// The canonical form used only to look a unit up: trimmed, lower-cased, points removed, whitespace
// runs collapsed to one space, then an alias replaced by its canonical word.
QString normalize_unit(QStringView unit_text);

// Cups per unit of a normalised unit word, or nullopt when the word is no volume unit.
std::optional<double> cups_per_unit(QStringView normalized_unit);

// The exact size of a normalised unit word, or nullopt when it is no volume or weight unit (a
// count such as 'cloves', a word the table does not hold, no unit). Used to convert amounts; the
// servings estimate uses cups_per_unit.
std::optional<ExactSize> exact_unit_size(QStringView normalized_unit);

struct ServingsEstimate {
    mpz_class estimated; // at least 1
    double total_cups = 0; // finite and positive
    long counted = 0; // ingredients that had a volume unit
};

// Estimates servings at CUPS_PER_SERVING cups of volume per person. Raises InputError when no
// ingredient adds measurable volume, and NumberTooLargeError when the total volume is not finite.
ServingsEstimate estimate_servings_from_ingredients(std::span<const Ingredient> ingredients);

} // namespace recipe
