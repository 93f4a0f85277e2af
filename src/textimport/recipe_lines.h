#pragma once

#include <QStringView>

#include <vector>

namespace recipe {

// The reader's line boundaries: LF, CR, VT, FF, the file, group and record separators
// (U+001C..U+001E), NEL (U+0085), LINE SEPARATOR and PARAGRAPH SEPARATOR. The unit separator
// U+001F is whitespace but no boundary.
bool is_line_boundary(char16_t c) noexcept;

// The lines of a text, each trimmed, without the empty ones, in order. CR LF counts as one
// boundary; the empty piece between CR and LF would be dropped anyway. The views point into text.
std::vector<QStringView> split_recipe_lines(QStringView text);

} // namespace recipe
