#include "recipe_lines.h"

#include "unicode_text.h"

#include <algorithm>

namespace recipe {

bool is_line_boundary(char16_t c) noexcept
{
    switch (c) {
    case u'\n': case u'\r': case u'\v': case u'\f':
    case 0x1C: case 0x1D: case 0x1E: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

std::vector<QStringView> split_recipe_lines(QStringView text)
{
    std::vector<QStringView> lines;
    auto start = text.begin();
    while (true) {
        const auto end = std::find_if(start, text.end(), [](QChar c) { return is_line_boundary(c.unicode()); });
        const QStringView line = trimmed_view(QStringView(start, end));
        if (!line.isEmpty())
            lines.push_back(line);
        if (end == text.end())
            return lines;
        start = end + 1;
    }
}

} // namespace recipe
