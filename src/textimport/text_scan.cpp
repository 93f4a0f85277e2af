/*
 * Advances an index over a digit run, a whitespace run or a caseless ASCII word, returning the
 * index just past the match.
 */
#include "text_scan.h"

#include "unicode_text.h"

namespace recipe {

qsizetype digit_run_end(QStringView text, qsizetype i) noexcept
{
    while (i < text.size()) {
        // Works on a copy that i adopts only when the code point read is a digit, so a non-digit
        // leaves i at its start.
        qsizetype next = i;
        if (digit_value(next_code_point(text, next)) < 0)
            break;
        i = next;
    }
    return i;
}

qsizetype whitespace_run_end(QStringView text, qsizetype i) noexcept
{
    // Whitespace lies in the BMP, so code units suffice.
    while (i < text.size() && is_whitespace(text[i].unicode()))
        ++i;
    return i;
}

bool is_whitespace_at(QStringView text, qsizetype i) noexcept
{
    return i < text.size() && is_whitespace(text[i].unicode());
}

qsizetype caseless_word_end(QStringView text, qsizetype i, std::u16string_view word) noexcept
{
    // The length check up front lets the loop index text directly; a text too short for the word
    // gives -1.
    if (text.size() - i < qsizetype(word.size()))
        return -1;
    for (const char16_t letter : word) {
        if (case_folded(text[i].unicode()) != letter)
            return -1;
        ++i;
    }
    return i;
}

} // namespace recipe
