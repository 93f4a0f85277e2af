#pragma once

#include "ingredient.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace recipe {

// Reads a line such as '2 cups flour', '- 1 1/2 cups milk' or '3 eggs': an amount, optionally a
// unit word, and a name. The line is cleaned first: trimmed, a leading run of the list markers
// '-', '*' and '•' removed with the whitespace behind it (markers after that stay: '- - 2 cups'
// is no ingredient), and each whitespace run read as one space. A leading hyphen is therefore a
// marker, never a sign. The unit keeps its letter case as written; the name loses surrounding
// spaces and hyphens. None when the line has no such shape, the name is empty or the amount
// cannot be read ('1/0 cup x').
std::optional<Ingredient> parse_ingredient_line(QStringView line);

// Whether the line, read as parse_ingredient_line reads it, starts with a range of amounts: an
// amount, then '-', '–' (en dash), '—' (em dash) or the word 'to' (any case) standing apart, then a
// digit: '2 to 3 sprigs thyme', '1 1/2 - 2 cups stock'. ('2-3 cloves', written without spaces, has
// no amount the reader can take in the first place.)
bool starts_with_amount_range(QStringView line);

// An ingredient line as a recipe text or page gives it, read the way every importer reads it: vulgar
// fractions spelt out first ('1½ cups water' reads '1 1/2 cups water'), then parse_ingredient_line;
// a line that starts with a range of amounts is no ingredient, so it is left out as a range written
// with a dash is, rather than read as 2 of 'to 3 sprigs thyme'.
std::optional<Ingredient> read_recipe_ingredient(QStringView line);
// The same for a line whose fractions are spelt out already (spell_out_fractions).
std::optional<Ingredient> read_spelt_out_ingredient(QStringView line);

// Whether the line starts like an ingredient once list markers are set aside and vulgar fractions
// spelt out: an amount and a space ('- 2 cups flour', '¼ cup sugar', '2 to 3 sprigs thyme'), or a
// range written with a dash ('2-3 cloves'). A reader that leaves such a line out lists it as not
// imported. A numbered step ('1. Preheat the oven', '2) Mix') does not start like one.
bool starts_like_an_ingredient(QStringView line);

} // namespace recipe
