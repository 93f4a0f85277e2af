#pragma once

#include <QString>

// Recipe texts for the benchmarks, built to a size in characters (all ASCII, so also in bytes).

// A cookbook-like text: a title, then recipe after recipe, each with an ingredients heading,
// marked and plain ingredient lines in every unit and amount form, a servings line, a method
// heading and method sentences (some starting with a number).
QString generated_cookbook(qsizetype size);

// Shapes that are slow for a backtracking matcher; each is one recipe that parses successfully.
QString digits_and_spaces_line(qsizetype size); // '12 12 12 ... eggs'
QString long_fraction_digits(qsizetype size); // '1.999...9 cups flour'
QString servings_words_and_whitespace(qsizetype size); // 'Serves <spaces>:<tabs>few' again and again
QString many_short_lines(qsizetype size); // '1 tbsp oil' and 'Stir.' alternating
QString distinct_amounts(qsizetype size); // every line a new amount, so none is read twice
