/*
 * Implements the program's whitespace, digit and code-point helpers over UTF-16 text. Trimming,
 * splitting and collapsing all ask is_whitespace about one UTF-16 unit at a time, so they agree on
 * what counts as a space. next_code_point is the single place where surrogate pairs are joined,
 * and code_point_count counts by calling it.
 */
#include "unicode_text.h"

#include <QChar>

namespace recipe {

bool is_whitespace(char32_t c) noexcept
{
    // ASCII fast path: the space, tab through carriage return (0x09..0x0D) and the four separators
    // 0x1C..0x1F.
    if (c < 0x80)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
    switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

int digit_value(char32_t c) noexcept
{
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') ? int(c - u'0') : -1;
    // Code points beyond U+10FFFF are refused before QChar::category is asked about them.
    if (c > QChar::LastValidCodePoint || QChar::category(c) != QChar::Number_DecimalDigit)
        return -1;
    return QChar::digitValue(c);
}

char32_t next_code_point(QStringView text, qsizetype &i) noexcept
{
    const char16_t unit = text[i].unicode();
    ++i;
    // A high surrogate is joined only when a low one follows inside text; otherwise it is returned
    // alone and i moves by one. The caller must keep i below text.size().
    if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text[i].unicode())) {
        const char16_t low = text[i].unicode();
        ++i;
        return QChar::surrogateToUcs4(unit, low);
    }
    return unit;
}

qsizetype code_point_count(QStringView text) noexcept
{
    qsizetype count = 0;
    // count rises once per call and each call moves i by one or two units, so a pair plus one
    // letter (3 units) counts 2.
    for (qsizetype i = 0; i < text.size(); ++count)
        next_code_point(text, i);
    return count;
}

QStringView trimmed_view(QStringView text) noexcept
{
    // Whitespace is all in the BMP, so surrogates never need to be paired up here.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && is_whitespace(text[begin].unicode()))
        ++begin;
    while (end > begin && is_whitespace(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimmed(QStringView text)
{
    return trimmed_view(text).toString();
}

bool is_blank(QStringView text) noexcept
{
    return trimmed_view(text).isEmpty();
}

QStringList split_on_whitespace(QStringView text)
{
    QStringList pieces;
    // start is -1 between words, otherwise the index of the current word's first unit.
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool space = is_whitespace(text[i].unicode());
        if (space && start >= 0) {
            pieces.append(text.sliced(start, i - start).toString());
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    // A word that runs to the end of text has no whitespace after it to close it here.
    if (start >= 0)
        pieces.append(text.sliced(start).toString());
    return pieces;
}

QString collapse_whitespace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool in_run = false;
    for (const QChar ch : text) {
        if (is_whitespace(ch.unicode())) {
            // Only a run's first unit writes a space, so "a \t b" becomes "a b"; leading and
            // trailing runs stay as one space.
            if (!in_run)
                out.append(u' ');
            in_run = true;
        } else {
            out.append(ch);
            in_run = false;
        }
    }
    return out;
}

} // namespace recipe
