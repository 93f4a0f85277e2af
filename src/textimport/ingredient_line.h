#pragma once

#include "ingredient.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace recipe {

// Trims the line, removes a leading run of the list markers '-', '*' and '•' with the whitespace
// behind it, and replaces each whitespace run by one space. Markers after that whitespace stay:
// '- - 2 cups' keeps '- 2 cups'.
QString clean_ingredient_line(QStringView line);

// Reads a line such as '2 cups flour', '- 1 1/2 cups milk' or '3 eggs': an amount, optionally a
// unit word, and a name. The unit keeps its letter case as written; the name loses surrounding
// spaces and hyphens. None when the line has no such shape, the name is empty or the amount cannot
// be read ('1/0 cup x'). A leading hyphen is a list marker, never a sign.
std::optional<Ingredient> parse_ingredient_line(QStringView line);

} // namespace recipe
