#pragma once

#include <QStringView>

#include <vector>

namespace recipe {

// The reader's line boundaries: LF, CR, VT, FF, the file, group and record separators
// (U+001C..U+001E), NEL (U+0085), LINE SEPARATOR and PARAGRAPH SEPARATOR. The unit separator
// U+001F is whitespace but no boundary.
inline bool is_line_boundary(char16_t c) noexcept
{
    if (c > 0x2029)
        return false;
    switch (c) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The lines of a text, each trimmed, without the empty ones, in order. CR LF counts as one
// boundary; the empty piece between CR and LF would be dropped anyway. The views point into text.
std::vector<QStringView> split_recipe_lines(QStringView text);

} // namespace recipe
