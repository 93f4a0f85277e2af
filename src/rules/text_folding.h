#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The two ways the program compares text without regard to case, side by side: the order of the
// recipe list, and the search. Both append UTF-8 in which a lone surrogate is encoded like any
// other code point, so that comparing the bytes compares code points and finding one form inside
// another finds folded text inside a name.
namespace recipe {

// The list order's form: the full Unicode lower-case form, the final-sigma rule included (a capital
// sigma that ends a word becomes U+03C2). Accents stay: "Crème" and "Creme" are different names
// and sort apart.
void append_lower_case_key(std::string &out, const QString &text);

// The search's form: case and accents ignored. Each code point on its own becomes its compatibility
// decomposition (NFKD) without the marks that combine with a letter (combining class not 0),
// case-folded (Unicode simple case folding, so capital and final sigma both become U+03C3).
// Letters that have no decomposition but read as a base letter with a stroke, or as two letters,
// fold to those: ø to o, ł to l, đ to d, ħ to h, dotless ı to i, æ to ae, œ to oe, ß and ẞ to ss.
// So "CRÈME" and "creme" have the same form, as do "Phở" and "pho", and "ﬁ" and "fi".
//
// Because every code point folds on its own, the form of a text is the forms of its pieces put
// together: text found in a name is found, folded, in the name's form.
void append_search_key(std::string &out, QStringView text);
std::string search_key(QStringView text);

// The same from a text's lower-case form as append_lower_case_key gives it: folding a letter's
// lower case folds the letter, for every code point, so this is the text's own search form. Only a
// lone surrogate that the lower-case form reads as U+FFFD stays U+FFFD. For many texts at once, the
// lower-case forms lie in one block, while the texts themselves are spread in memory.
void append_search_key_of_lower_case(std::string &out, std::string_view lower_case);

} // namespace recipe
