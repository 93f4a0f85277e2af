/*
 * Declares the text-import test class, whose private slots QtTest runs in declaration order. Each
 * name_data slot supplies the rows for the slot of the same name without the suffix.
 */
#pragma once

#include <QObject>

class TextImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ingredient_line_data();
    void ingredient_line();
    void amount_line_data();
    void amount_line();
    void spelt_out_fractions_data();
    void spelt_out_fractions();
    void recipe_ingredient_data();
    void recipe_ingredient();
    void matchers_agree_with_a_backtracking_regex();

    void line_boundaries();
    void recipe_text_data();
    void recipe_text();
    void servings_line_data();
    void servings_line();
    void recipe_text_failures_data();
    void recipe_text_failures();
    void directions_and_notes_data();
    void directions_and_notes();
    void step_numbers_data();
    void step_numbers();
    void skipped_lines_data();
    void skipped_lines();

    void long_line_of_digits_and_spaces();
    void long_digit_runs();
    void many_servings_words_before_long_whitespace();
    void hundred_thousand_lines();
};
