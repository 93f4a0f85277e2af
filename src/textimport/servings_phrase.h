#pragma once

#include <QStringView>

#include <optional>

namespace recipe {

// The number of the leftmost servings phrase in the line: 'serves', 'servings' or 'serving' in
// any letter case (also inside a longer word), optional whitespace, at most one ':' or '-',
// optional whitespace, then digits with an optional point and digits, taken as far as they go.
// 'Serves about 6, servings: 4' gives '4'; 'Serves 6-8' gives '6'; 'Serves 4.' gives '4'.
std::optional<QStringView> servings_number_text(QStringView line) noexcept;

// The value of a number found by servings_number_text: the nearest double, or infinity when the
// number is beyond the double range.
double servings_number_value(QStringView number);

// The first number anywhere in a yield or servings text ('6 servings', 'Makes 12', '4.5 cups'):
// digits of any script, then a point and digits when they follow, taken as far as they go, read as
// servings_number_value reads it. None when the text holds no digit.
std::optional<double> first_servings_number(QStringView text);

} // namespace recipe
