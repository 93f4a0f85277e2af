#pragma once

#include "number_value.h"
#include "unit_table.h"

#include <QString>
#include <QStringView>

#include <gmpxx.h>

namespace recipe {

// Exact values of what the program holds as doubles or table entries, for arithmetic that rounds
// only once, at the end. All results are in lowest terms.

// The exact value of a finite double.
mpq_class exact_value(double value);
// The exact value of a number of either kind (finite).
mpq_class exact_value(const NumberValue &value);
// The size of one unit in millilitres or grams.
mpq_class exact_value(const ExactSize &size);

// Whether |value| is beyond the largest finite double, the limit of what the program shows.
bool beyond_double_range(const mpq_class &value);

// The integer nearest to value; exactly halfway goes to the even neighbour.
mpz_class nearest_integer(const mpq_class &value);

// Amount text as typed, for sentences: trimmed, each whitespace run one space.
QString typed_text(QStringView text);

} // namespace recipe
