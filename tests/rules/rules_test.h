/*
 * Declares the Qt Test class for the recipe rules. Each private slot is one test function that
 * QTest runs. A slot whose name ends in `_data` fills a table of rows, and the slot of the same
 * name without that suffix then runs once per row. Slots are grouped by topic: text folding,
 * UTF-8, number display, amount text, units and estimates, and the scaled recipe text.
 * `failure_kind` lets table rows check which `InputError` subclass was raised alongside its
 * message.
 */
#pragma once

#include "input_error.h"

#include <QObject>
#include <QString>

using namespace Qt::Literals::StringLiterals;

// Every slot is private, so only the QTest runner calls them, in the order they are declared.
class RulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whitespace_data();
    void whitespace();
    void digit_values_data();
    void digit_values();
    void trimming_and_splitting();
    void search_form_data();
    void search_form();
    void search_form_matches_whole_text_reference();
    void lower_case_form_matches_qt_lower_case();
    void search_form_from_lower_case_form();

    void utf8_faults_are_found_at_their_first_byte_data();
    void utf8_faults_are_found_at_their_first_byte();
    void utf8_encodes_and_decodes_every_code_point();
    void utf8_encoded_surrogates_order_between_their_neighbours();

    void number_text_of_doubles_data();
    void number_text_of_doubles();
    void number_text_of_integers();
    void number_text_reads_back_for_random_bit_patterns();
    void two_decimals_data();
    void two_decimals();
    void pretty_fraction_data();
    void pretty_fraction();
    void pretty_fraction_of_huge_values();
    void pretty_fraction_matches_brute_force_search();

    void amount_text_data();
    void amount_text();
    void amount_text_rejects_data();
    void amount_text_rejects();
    void amount_text_blank_and_failure_messages();
    void amount_text_rounds_exact_sums_once();
    void amount_text_with_huge_exponents_data();
    void amount_text_with_huge_exponents();
    void amount_text_exact_stays_within_its_powers_of_ten_data();
    void amount_text_exact_stays_within_its_powers_of_ten();
    void amount_text_at_double_range_edges();
    void decimal_number_text_data();
    void decimal_number_text();
    void positive_float_failures_data();
    void positive_float_failures();

    void normalize_unit_data();
    void normalize_unit();
    void volume_table_constants();
    void exact_unit_sizes_data();
    void exact_unit_sizes();
    void exact_sizes_leave_the_estimate_alone();
    void estimate_data();
    void estimate();
    void estimate_failures_data();
    void estimate_failures();

    void estimate_messages();

    void original_servings_data();
    void original_servings();
    void gather_ingredients_reads_rows();
    void gather_ingredients_names_the_bad_cell();
    void scaled_text_worked_example();
    void scaled_text_ends_with_directions_and_notes_data();
    void scaled_text_ends_with_directions_and_notes();
    void scaled_text_lines_data();
    void scaled_text_lines();
    void scaled_text_estimates_blank_servings();
    void scaled_text_keeps_estimate_when_people_eating_fails();
    void scaled_text_failures_in_order_data();
    void scaled_text_failures_in_order();
};

// Which kind of InputError was raised, for tables that check it beside the message.
inline QString failure_kind(const recipe::InputError &error)
{
    // The casts are tried one by one. An `InputError` that is none of the three listed types is
    // reported as "input", which the failure tables expect for plain validation errors.
    if (dynamic_cast<const recipe::AmountTextError *>(&error))
        return QStringLiteral("amount text");
    if (dynamic_cast<const recipe::AmountCellError *>(&error))
        return QStringLiteral("amount cell");
    if (dynamic_cast<const recipe::NumberTooLargeError *>(&error))
        return QStringLiteral("too large");
    return QStringLiteral("input");
}
