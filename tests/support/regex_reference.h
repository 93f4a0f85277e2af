#pragma once

#include "ingredient.h"

#include <QString>

#include <optional>

// The reader's patterns written as QRegularExpression (PCRE2, an ordered backtracking engine) with
// the project's whitespace class, to check the hand-written matchers against on random lines.
namespace regex_reference {

bool is_amount_line(const QString &trimmed_line);
std::optional<recipe::Ingredient> parse_ingredient_line(const QString &line);
std::optional<QString> servings_number_text(const QString &line);

} // namespace regex_reference
