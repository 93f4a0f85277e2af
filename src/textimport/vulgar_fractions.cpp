/*
 * Rewrites fraction characters as plain 'n/d' text. spell_out_fractions walks the text one UTF-16
 * unit at a time. It tries a single vulgar fraction character first, then a run of superscript
 * digits, a slash and subscript digits, and otherwise copies the unit with FRACTION SLASH turned
 * into '/'. has_fraction_characters only checks for the units that can start such a change.
 */
#include "vulgar_fractions.h"

#include "unicode_text.h"

#include <optional>
#include <utility>

namespace recipe {

namespace {

constexpr char16_t FRACTION_SLASH = 0x2044;

// The fraction a vulgar fraction character stands for, as 'n/d'.
const char16_t *vulgar_fraction(char32_t c) noexcept
{
    switch (c) {
    case 0x00BC:
        return u"1/4";
    case 0x00BD:
        return u"1/2";
    case 0x00BE:
        return u"3/4";
    case 0x2150:
        return u"1/7";
    case 0x2151:
        return u"1/9";
    case 0x2152:
        return u"1/10";
    case 0x2153:
        return u"1/3";
    case 0x2154:
        return u"2/3";
    case 0x2155:
        return u"1/5";
    case 0x2156:
        return u"2/5";
    case 0x2157:
        return u"3/5";
    case 0x2158:
        return u"4/5";
    case 0x2159:
        return u"1/6";
    case 0x215A:
        return u"5/6";
    case 0x215B:
        return u"1/8";
    case 0x215C:
        return u"3/8";
    case 0x215D:
        return u"5/8";
    case 0x215E:
        return u"7/8";
    case 0x2189:
        return u"0/3";
    default:
        return nullptr;
    }
}

// Superscript 1, 2 and 3 lie outside the range starting at 0x2070, so they are cased one by one.
// The others map by offset, so 0x2075 gives 5; anything else gives -1.
int superscript_digit(char16_t c) noexcept
{
    switch (c) {
    case 0x2070:
        return 0;
    case 0x00B9:
        return 1;
    case 0x00B2:
        return 2;
    case 0x00B3:
        return 3;
    default:
        return (c >= 0x2074 && c <= 0x2079) ? c - 0x2070 : -1;
    }
}

int subscript_digit(char16_t c) noexcept
{
    return (c >= 0x2080 && c <= 0x2089) ? c - 0x2080 : -1;
}

// A fraction written with superscript digits, a slash and subscript digits ('¹⁄₂') at i: the text
// 'n/d' and the index past it.
std::optional<std::pair<QString, qsizetype>> small_digit_fraction(QStringView text, qsizetype i)
{
    QString fraction;
    qsizetype j = i;
    // Each superscript digit becomes its ASCII digit, so '¹²' gives '12'.
    for (; j < text.size() && superscript_digit(text[j].unicode()) >= 0; ++j)
        fraction += QChar(u'0' + superscript_digit(text[j].unicode()));
    // No fraction if there is no superscript digit, if the text ends after them, or if neither
    // slash follows. The caller then copies the unit at i unchanged.
    if (j == i || j == text.size() || (text[j] != QChar(FRACTION_SLASH) && text[j] != u'/'))
        return std::nullopt;
    fraction += u'/';
    // denominator marks where the subscript digits must begin, so '¹⁄x' with none after the slash
    // is refused.
    const qsizetype denominator = ++j;
    for (; j < text.size() && subscript_digit(text[j].unicode()) >= 0; ++j)
        fraction += QChar(u'0' + subscript_digit(text[j].unicode()));
    if (j == denominator)
        return std::nullopt;
    return std::pair{fraction, j};
}

bool ends_with_digit(const QString &text)
{
    return !text.isEmpty() && digit_value(text.back().unicode()) >= 0;
}

} // namespace

QString spell_out_fractions(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        QString fraction;
        qsizetype next = i + 1;
        // vulgar_fraction takes a code point but is handed one UTF-16 unit; every character it
        // lists fits in one unit.
        if (const char16_t *vulgar = vulgar_fraction(c)) {
            fraction = QString::fromUtf16(vulgar);
        } else if (const auto small = small_digit_fraction(text, i)) {
            std::tie(fraction, next) = *small;
        } else {
            result += c == FRACTION_SLASH ? QChar(u'/') : text[i];
            ++i;
            continue;
        }
        // '2¹⁄₂' gives '2 1/2' here, while 'x½' gives 'x1/2'.
        if (ends_with_digit(result))
            result += u' ';
        result += fraction;
        i = next;
    }
    return result;
}

bool has_fraction_characters(QStringView text) noexcept
{
    // Every character that starts a change: a vulgar fraction, a superscript digit or the slash.
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Below SUPERSCRIPT TWO (every ASCII character) nothing changes.
        if (unit >= 0x00B2 && (unit == FRACTION_SLASH || vulgar_fraction(unit) || superscript_digit(unit) >= 0))
            return true;
    }
    return false;
}

} // namespace recipe
