#pragma once

#include "json_value.h"
#include "line_ending.h"

#include <QByteArrayView>

#include <optional>
#include <vector>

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

// A member of a top-level object as skim_json_object finds it: the key, and where the value's text
// lies in the bytes. in_written_form: that text is exactly what the writer writes for the value
// as a member of a top-level object, so it can be copied instead of read and written again.
struct SkimmedMember {
    QString key;
    qsizetype begin = 0;
    qsizetype end = 0;
    bool in_written_form = false;
};

// Reads a top-level object without building its values: the same checks as parse_json, but only
// keys are kept. Repeated keys are left for the caller to merge. nullopt unless the bytes hold one
// object in the dialect.
std::optional<std::vector<SkimmedMember>> skim_json_object(QByteArrayView bytes,
                                                           LineEnding line_ending = native_line_ending);

// Builds the value of a member that skim_json_object found (text from begin to end).
std::optional<JsonValue> parse_json_member_value(QByteArrayView text);

} // namespace recipe
