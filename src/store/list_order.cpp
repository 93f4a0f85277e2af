#include "list_order.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace recipe {

namespace {

// UTF-16 units order like code points except that surrogates (U+D800..U+DFFF, which encode
// U+10000 and up) sort below U+E000..U+FFFF. Lifting surrogates above that block, at the first
// unit that differs, restores code point order.
char32_t code_point_rank(char16_t unit) noexcept
{
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return char32_t(unit) + 0x2000;
    if (unit >= 0xE000)
        return char32_t(unit) - 0x800;
    return unit;
}

bool precedes_by_code_point(QStringView a, QStringView b) noexcept
{
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    const auto [da, db] = std::mismatch(pa, pa + a.size(), pb, pb + b.size());
    if (db == pb + b.size())
        return false;
    if (da == pa + a.size())
        return true;
    return code_point_rank(*da) < code_point_rank(*db);
}

} // namespace

QStringList list_order(const RecipeMap &recipes)
{
    const std::size_t count = std::size_t(recipes.size());
    std::vector<QString> folded;
    folded.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        folded.push_back(recipes.name_at(qsizetype(i)).toLower());

    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return precedes_by_code_point(folded[a], folded[b]); });

    QStringList names;
    names.reserve(qsizetype(order.size()));
    for (const std::size_t i : order)
        names.append(recipes.name_at(qsizetype(i)));
    return names;
}

} // namespace recipe
