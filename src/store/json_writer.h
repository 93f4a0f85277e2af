#pragma once

#include "json_value.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace recipe {

enum class LineEnding { Lf, CrLf };

#ifdef Q_OS_WIN
inline constexpr LineEnding native_line_ending = LineEnding::CrLf;
#else
inline constexpr LineEnding native_line_ending = LineEnding::Lf;
#endif

// The store's written form: two-space indentation, `": "` after keys, empty containers as {} and [],
// ASCII only (lower-case \uXXXX escapes, surrogate pairs beyond U+FFFF, the short escapes
// \b \f \n \r \t, no escaped solidus), doubles in number_text form or NaN/Infinity/-Infinity, and no
// line ending after the last line.
void append_json(const JsonValue &value, LineEnding line_ending, std::string &out);
void append_json_object(const JsonObject &members, LineEnding line_ending, std::string &out);
QByteArray serialise_json(const JsonValue &value, LineEnding line_ending = native_line_ending);

// The same value on one line without any blanks, as the editor shows a value that is neither text
// nor a number: null, true, [1,2], {"a":"b"}.
QString compact_json_text(const JsonValue &value);

} // namespace recipe
