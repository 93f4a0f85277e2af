#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace recipe {

// The one definition of whitespace used everywhere text is trimmed, split or matched: the Unicode
// White_Space property plus the information separators U+001C..U+001F. QChar::isSpace() misses the
// separators and PCRE2's \s adds U+180E, so neither may be used for recipe text.
bool is_whitespace(char32_t code_point) noexcept;

// The same set as a character class for QRegularExpression (PCRE2 syntax).
inline constexpr char16_t WHITESPACE_CLASS[] = u"[\\p{Z}\\x{09}-\\x{0D}\\x{1C}-\\x{1F}\\x{85}]";

// The value 0..9 of a decimal digit of any script (general category Nd), -1 for anything else.
// Superscripts and vulgar fractions are not digits.
int digit_value(char32_t code_point) noexcept;

// Reads the code point starting at index i of a UTF-16 text and advances i past it. A lone
// surrogate is returned as itself.
char32_t next_code_point(QStringView text, qsizetype &i) noexcept;

// Number of code points; a lone surrogate counts as one.
qsizetype code_point_count(QStringView text) noexcept;

// Removes whitespace (as defined above) from both ends.
QString trimmed(QStringView text);
QStringView trimmed_view(QStringView text) noexcept;

bool is_blank(QStringView text) noexcept;

// Cuts at every run of whitespace; no empty pieces.
QStringList split_on_whitespace(QStringView text);

// Replaces each run of whitespace by one space, without trimming.
QString collapse_whitespace(QStringView text);

} // namespace recipe
