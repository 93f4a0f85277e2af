#pragma once

#include "read_cancellation.h"

#include <QString>
#include <QStringView>

namespace recipe {

class MarkupTextReader;

// A value from a page's recipe data as plain text: entities decoded, tags removed (a line break or
// block element reads as a space), script, style and template left out, then made one line.
// '<b>Crème</b> &amp; co' gives 'Crème & co'. A value without '<' and '&' is not parsed at all.
// The second form reuses the reader's parser, for the many values of one page.
QString text_from_markup(QStringView value);
QString text_from_markup(QStringView value, MarkupTextReader &reader, const Cancellation &cancel);

// Text that is already plain (entities were decoded with the page) as one clean line: control
// characters that are not whitespace (NUL and the like) are dropped, a lone surrogate becomes
// U+FFFD, whitespace runs become one space, and the ends are trimmed. Line breaks are whitespace,
// so the result is one line.
QString one_line(QStringView text);

} // namespace recipe
