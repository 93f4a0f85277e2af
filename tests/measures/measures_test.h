/*
 * Declares the Qt Test class for the measures library. Each private slot is a test case, and a
 * slot ending in _data fills the table of rows that QTest feeds, one row at a time, to the slot
 * with the same name minus the suffix.
 */
#pragma once

#include <QObject>

class MeasuresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_names_are_the_window_texts();

    void measured_amounts_data();
    void measured_amounts();
    void measured_amounts_match_brute_force();
    void kitchen_sweep_matches_brute_force();
    void as_written_is_the_pretty_fraction();
    void shown_units_read_back_as_the_same_quantity();

    /* Scale factor slots, covering factor text, an amount on hand and pan sizes. */
    void factor_from_text_data();
    void factor_from_text();
    void factor_text_failures_data();
    void factor_text_failures();
    void amount_on_hand_data();
    void amount_on_hand();
    void amount_on_hand_failures_data();
    void amount_on_hand_failures();
    void pan_sizes_data();
    void pan_sizes();
    void pan_size_failures_data();
    void pan_size_failures();
    void pi_bounds_hold_the_factor();

    void people_as_written_is_the_old_text_data();
    void people_as_written_is_the_old_text();
    void people_with_measures_changes_only_amounts();
    void scaled_text_by_each_way_data();
    void scaled_text_by_each_way();
    void scaled_text_with_a_round_and_a_square_pan();
    void scaled_text_failures_in_order_data();
    void scaled_text_failures_in_order();
};
