#pragma once

#include <QChar>
#include <QStringView>

#include <string_view>

namespace recipe {

// Scanning helpers for the reader's hand-written patterns. Each takes a start index and returns
// the index just past what it matched. Runs are always taken whole: no pattern of the reader can
// succeed by giving back part of a digit or whitespace run, so no backtracking is needed.

// End of the run of decimal digits of any script starting at i (i itself when there is none).
// Works by code point, so digits outside the BMP count.
qsizetype digit_run_end(QStringView text, qsizetype i) noexcept;

// End of the run of whitespace starting at i (i itself when there is none).
qsizetype whitespace_run_end(QStringView text, qsizetype i) noexcept;

bool is_whitespace_at(QStringView text, qsizetype i) noexcept;

// End of word (lower-case ASCII) found at i, or -1. Letters are compared by simple case folding,
// as a regular expression with the case-insensitive flag compares them: the Kelvin sign matches
// 'k' and the long s matches 's', but the dotted capital I and the dotless i do not match 'i'
// (they have only full or Turkic foldings).
qsizetype caseless_word_end(QStringView text, qsizetype i, std::u16string_view word) noexcept;

// The simple case folding of a UTF-16 code unit. No code point outside the BMP folds to ASCII, and
// a surrogate folds to itself, so code units suffice for matching ASCII words.
inline char32_t case_folded(char16_t c) noexcept
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char32_t(c + (u'a' - u'A')) : char32_t(c);
    return QChar::toCaseFolded(char32_t(c));
}

} // namespace recipe
