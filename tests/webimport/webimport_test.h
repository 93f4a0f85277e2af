/*
 * Declares the web-import test class whose private slots QtTest discovers and runs as test
 * functions, in declaration order. Each slot ending in _data fills the row table for the slot of
 * the same name without that suffix. Slots without such a partner run once.
 */
#pragma once

#include <QObject>

/* The Q_OBJECT macro supplies the meta-object that QtTest uses to enumerate these slots. */
class WebImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saved_pages_data();
    void saved_pages();
    void recipe_data_shapes_data();
    void recipe_data_shapes();
    void servings_data();
    void servings();
    void estimated_servings();
    void name_fallbacks_data();
    void name_fallbacks();
    void failures_data();
    void failures();
    void skipped_lines_note_data();
    void skipped_lines_note();
    void page_file();
    void directions_notes_and_source_data();
    void directions_notes_and_source();

    void text_from_markup_data();
    void text_from_markup();
    void repaired_json_data();
    void repaired_json();

    void deeply_nested_markup();
    void ten_megabytes_of_script();
    void broken_utf8();
    void json_nested_hundred_thousand_levels();
    void thousands_of_ingredients();
    void many_steps_data();
    void many_steps();

    void decoding_data();
    void decoding();
    void control_characters_and_lone_surrogates();
    void tidy_markup_data();
    void tidy_markup();
    void hostile_shapes_data();
    void hostile_shapes();
    void nested_properties_stay_within_the_page();
    void cancel_stops_reading();
    void readings_on_several_threads();
    void page_file_that_is_no_regular_file();
    void page_reading_data();
    void page_reading();
    void page_reading_stops();
};
