#include "list_order.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recipe {

namespace {

// Appends text as UTF-8, lone surrogates encoded like any other code point (as WTF-8 does), so
// that comparing the bytes compares code points. UTF-16 units alone would put U+10000 and up
// below U+E000..U+FFFF.
void append_code_point_bytes(std::string &out, QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
}

// The lower-case form as code-point-ordered bytes. Names in Latin-1, the common case, are folded
// here one character at a time: no character below U+0100 has a lower-case form longer than
// itself, so the simple mapping is the full one. Anything else needs toLower's full mapping
// (U+0130 becomes two characters).
void append_sort_key(std::string &out, const QString &name)
{
    const char16_t *units = QStringView(name).utf16();
    const qsizetype size = name.size();
    if (!std::all_of(units, units + size, [](char16_t u) { return u < 0x100; })) {
        append_code_point_bytes(out, name.toLower());
        return;
    }
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            out += char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
        } else {
            const char16_t lower = QChar::toLower(u);
            out += char(0xC0 | (lower >> 6));
            out += char(0x80 | (lower & 0x3F));
        }
    }
}

struct SortEntry {
    std::size_t begin;
    std::size_t size;
    std::size_t position; // in map order; breaks ties, which keeps the sort stable
};

} // namespace

QStringList list_order(const RecipeMap &recipes)
{
    const std::size_t count = std::size_t(recipes.size());
    std::string keys;
    std::vector<SortEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t begin = keys.size();
        append_sort_key(keys, recipes.name_at(qsizetype(i)));
        entries.push_back({begin, keys.size() - begin, i});
    }

    const std::string_view all(keys);
    std::sort(entries.begin(), entries.end(), [all](const SortEntry &a, const SortEntry &b) {
        const int order = all.substr(a.begin, a.size).compare(all.substr(b.begin, b.size));
        return order != 0 ? order < 0 : a.position < b.position;
    });

    QStringList names;
    names.reserve(qsizetype(count));
    for (const SortEntry &entry : entries)
        names.append(recipes.name_at(qsizetype(entry.position)));
    return names;
}

} // namespace recipe
