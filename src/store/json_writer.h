#pragma once

#include "json_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace recipe {

enum class LineEnding { Lf, CrLf };

#ifdef Q_OS_WIN
inline constexpr LineEnding native_line_ending = LineEnding::CrLf;
#else
inline constexpr LineEnding native_line_ending = LineEnding::Lf;
#endif

// Receives the written text in consecutive pieces; it may throw to stop the writing.
using JsonSink = std::function<void(QByteArrayView)>;

// The store's written form: two-space indentation, `": "` after keys, empty containers as {} and [],
// ASCII only (lower-case \uXXXX escapes, surrogate pairs beyond U+FFFF, the short escapes
// \b \f \n \r \t, no escaped solidus), doubles in number_text form or NaN/Infinity/-Infinity, and no
// line ending after the last line.
QByteArray serialise_json(const JsonValue &value, LineEnding line_ending = native_line_ending);
QByteArray serialise_json_object(const JsonObject &members, LineEnding line_ending = native_line_ending);
// The same bytes as serialise_json_object, handed over in pieces of a fixed size, so a large store
// goes to its file without ever being held whole.
void write_json_object(const JsonObject &members, LineEnding line_ending, const JsonSink &sink);

// The same value on one line without any blanks, as the editor shows a value that is neither text
// nor a number: null, true, [1,2], {"a":"b"}.
QString compact_json_text(const JsonValue &value);

} // namespace recipe
