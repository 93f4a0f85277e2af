#include "unit_words.h"

#include "text_scan.h"

#include <string_view>

namespace recipe {

namespace {

// A unit word: head, then optionally a point, then optionally whitespace, then tail. Most words
// are a head alone.
struct UnitWord {
    std::u16string_view head;
    std::u16string_view tail = {};
    bool optional_point = false;
    bool optional_space = false;
};

// Kept in the order in which they are tried. Since a unit must be followed by whitespace, at most
// one of them fits at a given place, but the order is kept so the first fit is also the one an
// ordered alternation would pick.
constexpr UnitWord UNIT_WORDS[] = {
    {u"cups"},
    {u"cup"},
    {u"c"},
    {u"tbsp"},
    {u"tablespoons"},
    {u"tablespoon"},
    {u"tbs"},
    {u"tsp"},
    {u"teaspoons"},
    {u"teaspoon"},
    {u"t"},
    {u"oz"},
    {u"fl", u"oz", true, true},
    {u"fluid", u"ounces", false, true},
    {u"fluid", u"ounce", false, true},
    {u"pt"},
    {u"pints"},
    {u"pint"},
    {u"qt"},
    {u"quarts"},
    {u"quart"},
    {u"gal"},
    {u"gallons"},
    {u"gallon"},
    {u"lb"},
    {u"lbs"},
    {u"pounds"},
    {u"pound"},
    {u"g"},
    {u"grams"},
    {u"gram"},
    {u"kg"},
    {u"ml"},
    {u"milliliters"},
    {u"milliliter"},
    {u"l"},
    {u"liters"},
    {u"liter"},
    {u"pinch"},
    {u"pinches"},
    {u"clove"},
    {u"cloves"},
    {u"can"},
    {u"cans"},
    {u"package"},
    {u"packages"},
    {u"stick"},
    {u"sticks"},
};

qsizetype unit_end(QStringView line, qsizetype i, const UnitWord &unit) noexcept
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
    for (const UnitWord &unit : UNIT_WORDS) {
        if (unit.head.front() != first)
            continue;
        const qsizetype end = unit_end(line, start, unit);
        if (end >= 0 && is_whitespace_at(line, end))
            return end;
    }
    return -1;
}

} // namespace recipe
