#pragma once

#include <QString>
#include <QStringView>

namespace recipe {

// A value from a page's recipe data as plain text: entities decoded, tags removed (a line break or
// block element reads as a space), each whitespace run one space, trimmed. '<b>Crème</b> &amp; co'
// gives 'Crème & co'.
QString text_from_markup(QStringView value);

// Text that is already plain (entities were decoded with the page): whitespace runs become one
// space, and the ends are trimmed. Line breaks are whitespace, so the result is one line.
QString one_line(QStringView text);

} // namespace recipe
