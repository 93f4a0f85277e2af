#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>

// A second, independent computation of what the measures library shows, for the tests to compare
// against: exact sizes written out from their definitions, and the Kitchen choice found by trying
// every combination of measures rather than the neighbours of the amount.
namespace measures_reference {

// num / den in lowest terms.
mpq_class fraction(const mpz_class &num, const mpz_class &den);

// Millilitres in one cup: 236.5882365. Grams in one pound: 453.59237.
mpq_class cup_ml();
mpq_class pound_g();

// What one unit of a written unit word holds, in ml or g, and whether it is a volume; nullopt for
// counts and unknown words. Knows the spellings the tests use.
struct Size {
    mpq_class base; // ml or g
    bool volume;
    bool us;
};
std::optional<Size> size_of(const std::string &unit);

// "1 1/2", "3/4", "2": the exact text of an amount with a denominator of at most 16.
std::string fraction_text(const mpq_class &amount);

// US volume in cups, tbsp in halves, tsp in 1/8, 1/4, 1/2, 3/4; at most two, the fewest within
// 10%, then the closest, then the most in the larger units. nullopt when nothing is within 10%.
std::optional<std::string> us_volume_text(const mpq_class &cups);
// Pounds in quarters, ounces (oz wt) in halves below 16, by the same rule.
std::optional<std::string> us_weight_text(const mpq_class &pounds);
// Whole small units below 1000, else the large unit to two decimals; nullopt beyond 10%.
std::optional<std::string> metric_text(const mpq_class &amount, const std::string &small, const std::string &large);
// The nearest half, halfway going to the whole number, at least 1/2.
std::string nearest_half_text(const mpq_class &amount);

// π to 2000 bits, far beyond what any comparison of a pan's area needs.
mpq_class pi_reference();

// The expected text for an amount (> 0) in a unit under "kitchen", "metric" or "us"; when nothing
// is within 10%, the amount as written, or in the smallest measure when that would read 0.
std::string measured_text(const mpq_class &amount, const std::string &unit, const std::string &measures);

} // namespace measures_reference
