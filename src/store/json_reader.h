#pragma once

#include "json_value.h"

#include <QByteArrayView>

#include <optional>

namespace recipe {

// Containers nested deeper than this make the text unreadable; everything that walks a value
// recurses, so the limit is what keeps a hostile file from overflowing the stack.
inline constexpr int max_json_depth = 512;

// Reads exactly one value of the store's dialect: standard JSON in strict UTF-8 plus the bare words
// NaN, Infinity and -Infinity, surrounded by nothing but spaces, tabs, CR and LF. A number without
// fraction or exponent is of integer kind with every digit; any other is the nearest double, an
// infinity beyond the double range and a zero below it. A repeated key keeps the position of its
// first occurrence and takes the last value. nullopt for anything else.
std::optional<JsonValue> parse_json(QByteArrayView bytes);

} // namespace recipe
