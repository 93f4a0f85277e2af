#pragma once

#include <QStringView>

#include <optional>

namespace recipe {

// An amount at the start of a line: digits, optionally a point and digits, optionally whitespace,
// digits, a solidus and digits ('2', '1.5', '1 1/2', '1.5 1/2'); or digits, a solidus and digits
// ('3/4'). Digits are of any script.
//
// Returns the end of the amount that an ordered backtracking matcher would keep when the amount
// must be followed by whitespace, or nullopt when no amount is. The variants are tried in the
// matcher's order: D.D D/D, D.D, D D/D, D, D/D; for example '2 1/2' alone ends after '2'.
std::optional<qsizetype> amount_end_before_whitespace(QStringView line) noexcept;

// Whether the line starts with an amount, whitespace and at least one more character. The line
// must be trimmed.
bool is_amount_line(QStringView line) noexcept;

} // namespace recipe
