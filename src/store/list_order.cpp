#include "list_order.h"

#include "listed_names.h"
#include "unicode_text.h"
#include "utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recipe {

namespace {

// Appends text as UTF-8, lone surrogates encoded like any other code point, so that comparing the
// bytes compares code points. UTF-16 units alone would put U+10000 and up below U+E000..U+FFFF.
void append_code_point_bytes(std::string &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size();)
        utf8::append(out, next_code_point(text, i));
}

bool is_case_ignorable(char32_t c) noexcept
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    // Word_Break MidLetter, MidNumLet and Single_Quote.
    switch (c) {
    case 0x0027:
    case 0x002E:
    case 0x003A:
    case 0x00B7:
    case 0x0387:
    case 0x055F:
    case 0x05F4:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
    case 0xFE13:
    case 0xFE52:
    case 0xFE55:
    case 0xFF07:
    case 0xFF0E:
    case 0xFF1A:
        return true;
    default:
        return false;
    }
}

bool is_cased(char32_t c) noexcept
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
        return true;
    default:
        break;
    }
    // Other_Lowercase and Other_Uppercase outside those categories that are not case-ignorable
    // (ordinal indicators, Roman numerals, circled and squared letters).
    return c == 0x00AA || c == 0x00BA || (c >= 0x2160 && c <= 0x217F) || (c >= 0x24B6 && c <= 0x24E9) ||
        (c >= 0x1F130 && c <= 0x1F149) || (c >= 0x1F150 && c <= 0x1F169) || (c >= 0x1F170 && c <= 0x1F189);
}

// The first code point before `end`, or after `begin`, that is not case-ignorable; 0 when none.
char32_t cased_context_before(QStringView text, qsizetype end) noexcept
{
    while (end > 0) {
        char32_t c = text[--end].unicode();
        if (QChar::isLowSurrogate(c) && end > 0 && text[end - 1].isHighSurrogate())
            c = QChar::surrogateToUcs4(text[--end], QChar(char16_t(c)));
        if (!is_case_ignorable(c))
            return c;
    }
    return 0;
}

char32_t cased_context_after(QStringView text, qsizetype begin) noexcept
{
    for (qsizetype i = begin; i < text.size();) {
        const char32_t c = next_code_point(text, i);
        if (!is_case_ignorable(c))
            return c;
    }
    return 0;
}

// Full lower-casing. QString::toLower applies the full mappings (U+0130 becomes two characters)
// but not the one rule with a context: a capital sigma that ends a word becomes final sigma.
QString full_lower_case(const QString &text)
{
    constexpr char16_t capital_sigma = 0x03A3;
    if (!text.contains(QChar(capital_sigma)))
        return text.toLower();
    QString marked = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() == capital_sigma && is_cased(cased_context_before(text, i)) &&
            !is_cased(cased_context_after(text, i + 1)))
            marked[i] = QChar(char16_t(0x03C2));
    }
    return marked.toLower();
}

// The lower-case form as code-point-ordered bytes. Names in Latin-1, the common case, are folded
// here one character at a time: no character below U+0100 has a lower-case form longer than
// itself, so the simple mapping is the full one. Anything else goes through full_lower_case.
void append_sort_key(std::string &out, const QString &name)
{
    const char16_t *units = QStringView(name).utf16();
    const qsizetype size = name.size();
    if (!std::all_of(units, units + size, [](char16_t u) { return u < 0x100; })) {
        append_code_point_bytes(out, full_lower_case(name));
        return;
    }
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80)
            out += char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
        else
            utf8::append(out, QChar::toLower(u));
    }
}

} // namespace

void append_list_key(std::string &out, const QString &name)
{
    append_sort_key(out, name);
}

QStringList list_order(const RecipeMap &recipes)
{
    return ListedNames(recipes).names();
}

} // namespace recipe
