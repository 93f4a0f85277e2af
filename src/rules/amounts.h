#pragma once

#include <QString>
#include <QStringView>

#include <gmpxx.h>

#include <optional>

namespace recipe {

// Amount text: whitespace-separated pieces, each an exact fraction ('3/4') or decimal ('1.5',
// '.5', '2e3', '1_000'), optionally signed. The pieces are summed exactly and the sum is rounded
// once to the nearest double (ties to even). Returns nullopt when a piece is invalid, a
// denominator is zero or the sum is beyond the double range; blank text sums to 0.
std::optional<double> amount_text_value(QStringView text);

// The largest power of ten, up or down, that amount_text_exact builds.
inline constexpr long EXACT_AMOUNT_EXPONENT_LIMIT = 1000;

// The exact value of amount text, in lowest terms, for callers that keep their arithmetic exact.
// nullopt whenever amount_text_value gives nullopt, and also when a piece needs a power of ten
// beyond 10^±EXACT_AMOUNT_EXPONENT_LIMIT ('1e-2000'): such a text still has a double value, but its
// exact value would take unbounded space.
std::optional<mpq_class> amount_text_exact(QStringView text);

// Decimal number text: optional whitespace, an optional sign, one decimal number (no fraction,
// no second piece), optional whitespace. The nearest double, signed zero kept ('-0.0' reads back
// as -0.0); nullopt when the text is no such number or its magnitude is beyond the double range.
std::optional<double> decimal_number_value(QStringView text);

// Trims the text; blank raises InputError "Amount cannot be blank."; otherwise the value of the
// amount text, or an AmountTextError naming the text when it cannot be read.
double parse_fraction_text(QStringView text);

// Reads decimal number text that must be greater than 0; every failure raises
// InputError(field_name + " must be a number greater than 0.").
double parse_positive_float(QStringView value, const QString &field_name);

// Reads an ingredient table amount cell; any sign is accepted. An AmountCellError naming the
// cell's text when it is no number.
double parse_amount_cell(QStringView text);

} // namespace recipe
