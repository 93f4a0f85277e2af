/*
 * Splits text into trimmed, non-empty line views at every is_line_boundary character.
 */
#include "recipe_lines.h"

#include "unicode_text.h"

#include <algorithm>

namespace recipe {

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
        // Steps past the boundary. A trailing boundary leaves an empty last piece, which is
        // dropped before the end is reached.
        start = end + 1;
    }
}

} // namespace recipe
