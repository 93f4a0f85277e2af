#pragma once

#include <gmpxx.h>

#include <string>

// Independent arithmetic for checking the rules: plain GMP integer operations only, none of the
// conversions the library uses.
namespace reference {

// Nearest double to an exact rational, ties to even, subnormals included; infinity beyond the range.
double nearest_double(const mpq_class &value);

// Text of the fraction nearest to the exact value among denominators 1..16, found by trying every
// denominator; on a tie the smaller denominator wins.
std::string nearest_sixteenth_text(const mpq_class &value);

mpq_class exact(double value);

} // namespace reference
