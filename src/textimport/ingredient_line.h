#pragma once

#include "ingredient.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace recipe {

// Reads a line such as '2 cups flour', '- 1 1/2 cups milk' or '3 eggs': an amount, optionally a
// unit word, and a name. The line is cleaned first: trimmed, a leading run of the list markers
// '-', '*' and '•' removed with the whitespace behind it (markers after that stay: '- - 2 cups'
// is no ingredient), and each whitespace run read as one space. A leading hyphen is therefore a
// marker, never a sign. The unit keeps its letter case as written; the name loses surrounding
// spaces and hyphens. None when the line has no such shape, the name is empty or the amount
// cannot be read ('1/0 cup x').
std::optional<Ingredient> parse_ingredient_line(QStringView line);

} // namespace recipe
