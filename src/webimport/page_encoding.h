#pragma once

#include "read_cancellation.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace recipe {

// The page's text as clean UTF-8, decoded the way browsers choose the encoding: a byte-order mark
// (UTF-8, UTF-16LE, UTF-16BE) first, then the charset of the HTTP Content-Type header (http_charset,
// empty for a file), then a charset declared by a meta element in the first 1024 bytes, and UTF-8
// otherwise. A label that names no known encoding is passed over. As browsers do, the Latin-1 and
// ASCII labels mean windows-1252, and a meta element that claims UTF-16 means UTF-8 (the bytes
// showed no UTF-16 mark).
//
// Bytes that are invalid in the chosen encoding become U+FFFD each, so a stray byte never changes
// how the rest is read. The result holds no byte-order mark, no NUL and no other C0 control but
// tab, line feed and carriage return (a form feed becomes a space, the others are dropped), and no
// lone surrogate (each becomes U+FFFD).
QByteArray page_as_utf8(QByteArrayView page, QByteArrayView http_charset, const Cancellation &cancel = {});

// Whether page_as_utf8 would give the page's bytes unchanged: UTF-8 is the encoding chosen, no
// byte-order mark, and the bytes are valid and clean. Such a page can be read where it lies.
bool is_clean_utf8_page(QByteArrayView page, QByteArrayView http_charset);

// Text as UTF-8 with the same cleaning as page_as_utf8: no NUL, no other C0 control but tab, line
// feed and carriage return (a form feed becomes a space), and U+FFFD for each lone surrogate.
QByteArray clean_utf8(QStringView text);

// The encoding label a meta element declares in the first 1024 bytes, lower-case; empty when none
// does. Exposed for the tests.
QByteArray meta_charset(QByteArrayView page);

} // namespace recipe
