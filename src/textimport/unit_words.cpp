#include "unit_words.h"

#include "text_scan.h"
#include "unit_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace recipe {

namespace {

// How the reader matches a unit word: head, then optionally a point, then optionally whitespace,
// then tail. Most words are a head alone.
struct UnitSpelling {
    std::u16string_view head;
    std::u16string_view tail = {};
    bool optional_point = false;
    bool optional_space = false;
};

// The words of the unit table that the reader takes, in table order. A word of two parts may be
// written with any whitespace run between them, or none.
consteval auto reader_spellings()
{
    constexpr auto words = unit_words_where<&UnitWord::read_in_text>();
    std::array<UnitSpelling, words.size()> spellings{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::u16string_view word = words[i].word;
        const std::size_t space = word.find(u' ');
        if (space == std::u16string_view::npos)
            spellings[i] = {word};
        else
            spellings[i] = {word.substr(0, space), word.substr(space + 1), words[i].point_after_first_part, true};
    }
    return spellings;
}

// Kept in the order in which they are tried. Since a unit must be followed by whitespace, at most
// one of them fits at a given place, but the order is kept so the first fit is also the one an
// ordered alternation would pick.
constexpr auto UNIT_SPELLINGS = reader_spellings();

constexpr bool is_lower_case_ascii(std::u16string_view part)
{
    return std::ranges::all_of(part, [](char16_t c) { return c >= u'a' && c <= u'z'; });
}
// caseless_word_end compares with lower-case ASCII letters only.
static_assert(std::ranges::all_of(UNIT_SPELLINGS, [](const UnitSpelling &unit) {
    return !unit.head.empty() && is_lower_case_ascii(unit.head) && is_lower_case_ascii(unit.tail);
}));

qsizetype unit_end(QStringView line, qsizetype i, const UnitSpelling &unit) noexcept
{
    i = caseless_word_end(line, i, unit.head);
    if (i < 0 || unit.tail.empty())
        return i;
    // Taking the point and the whitespace whenever present is safe: giving either back would
    // leave a point or whitespace where the tail's first letter is needed.
    if (unit.optional_point && i < line.size() && line[i] == u'.')
        ++i;
    if (unit.optional_space)
        i = whitespace_run_end(line, i);
    return caseless_word_end(line, i, unit.tail);
}

} // namespace

qsizetype unit_word_end(QStringView line, qsizetype start) noexcept
{
    if (start >= line.size())
        return -1;
    const char32_t first = case_folded(line[start].unicode());
    for (const UnitSpelling &unit : UNIT_SPELLINGS) {
        if (unit.head.front() != first)
            continue;
        const qsizetype end = unit_end(line, start, unit);
        if (end >= 0 && is_whitespace_at(line, end))
            return end;
    }
    return -1;
}

} // namespace recipe
