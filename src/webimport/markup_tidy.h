#pragma once

#include "read_cancellation.h"

#include <QByteArray>
#include <QByteArrayView>

namespace recipe {

// Rewrites clean UTF-8 markup (see page_as_utf8) into a plain form that libxml2's HTML parser reads
// in time and memory linear in its size, and with the same meaning for this program's reading.
//
// The markup is split into tags, text, comments and the raw text of script and style the way
// libxml2 2.9 splits it, and written again as: start tags with a lower-case name and only the
// attributes the reader looks at (type, itemscope, itemtype, itemprop, content, value, and rel and
// href on link, property on meta; the first of each, its value in double quotes, entities left for
// libxml2 to decode); end tags as '</name>';
// text as it stands except that a '<' that could start markup becomes '&lt;'; the raw text of
// script and style as it stands. Comments, processing instructions and document type declarations
// are left out.
//
// Why: libxml2 looks for a repeated attribute by comparing each attribute of a tag with every
// earlier one, so one tag with a hundred thousand attributes takes minutes. A tag written here has
// at most eight, and since every '<' that libxml2 could take for markup was written here, no tag
// reaches libxml2 that was not counted, whatever a hostile page puts in quotes or comments.
QByteArray tidy_markup(QByteArrayView html, const Cancellation &cancel = {});

} // namespace recipe
