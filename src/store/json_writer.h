#pragma once

#include "json_value.h"
#include "line_ending.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace recipe {

// Receives the written text in consecutive pieces; it may throw to stop the writing.
using JsonSink = std::function<void(QByteArrayView)>;

// The store's written form: two-space indentation, `": "` after keys, empty containers as {} and [],
// ASCII only (lower-case \uXXXX escapes, surrogate pairs beyond U+FFFF, the short escapes
// \b \f \n \r \t, no escaped solidus), doubles in number_text form or NaN/Infinity/-Infinity, and no
// line ending after the last line.
QByteArray serialise_json(const JsonValue &value, LineEnding line_ending = native_line_ending);

// One member of a top-level object: its value, or the text of its value already in written form
// (as skim_json_object finds it), which is copied as it is.
struct JsonMemberSource {
    const QString *key;
    const JsonValue *value; // nullptr when written holds the text
    QByteArrayView written;
};
using JsonMemberAt = std::function<JsonMemberSource(qsizetype index)>;

// A top-level object of count members in written form; write_json_object hands the same bytes
// over in pieces of a fixed size, so a large store goes to its file without ever being held whole.
QByteArray serialise_json_object(qsizetype count, const JsonMemberAt &member_at, LineEnding line_ending);
void write_json_object(qsizetype count, const JsonMemberAt &member_at, LineEnding line_ending, const JsonSink &sink);

// The same value on one line without any blanks, as the editor shows a value that is neither text
// nor a number: null, true, [1,2], {"a":"b"}.
QString compact_json_text(const JsonValue &value);

} // namespace recipe
