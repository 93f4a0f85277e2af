#pragma once

#include "number_value.h"

#include <QString>

namespace recipe {

// The plain text form used in entry fields, table cells, messages and the store:
// integer kind as digits ('3', '-2'); floating kind as the shortest round-trip digits, positional
// from 1e-4 up to below 1e16 with a whole value ending in '.0' ('4.0', '0.0001'), exponent form
// otherwise ('1e-05', '1.5e-05', '1e+16'), and 'inf', '-inf', 'nan'.
QString number_text(const NumberValue &value);
QString number_text(double value);
QString number_text(const mpz_class &value);

// Appends the number_text form as Latin-1 bytes; the store writer uses this to avoid a QString.
void append_number_text(double value, std::string &out);

// The factor line form: positional, exactly two decimals, correctly rounded from the exact value
// of the double with ties to even ('0.12' for 0.125, '1.00' for 201/200). Finite input only.
QString two_decimals_text(double value);
// The same form of an exact rational, rounded once; a negative value that rounds to zero keeps its
// sign ('-0.00'), as a negative double does.
QString two_decimals_text(const mpq_class &value);

// The kitchen-fraction form: the nearest fraction with a denominator of at most 16, written as a
// whole number and a proper fraction ('1 1/2', '3/4', '2'). On a tie the smaller denominator wins.
// Finite input only: throws std::domain_error for an infinity or NaN.
QString to_pretty_fraction(double value);
QString to_pretty_fraction(const mpz_class &value);
QString to_pretty_fraction(const NumberValue &value);
// The same search from an exact rational (reduced here if it is not in lowest terms), for callers
// that keep their arithmetic exact until this last rounding.
QString to_pretty_fraction(const mpq_class &value);

} // namespace recipe
