/*
 * Declares the single Qt Test class for the store library and the helpers its test files share.
 * main() in store_test_main.cpp first checks SAVE_LOOP_FOLDER and runs run_save_loop before any
 * QCoreApplication exists. It then builds the application and asks is_store_child whether this
 * process is the second writer. Only when neither case holds does it hand a StoreTest to
 * QTest::qExec. Each slot named X_data is the Qt Test data function of slot X: it adds the columns
 * and rows, and X runs once per row, reading them with QFETCH.
 */
#pragma once

#include "json_reader.h"
#include "json_value.h"
#include "recipe_map.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

using namespace Qt::Literals::StringLiterals;

// A store's bytes read names first and then checked, as the window reads its store at start-up.
std::optional<recipe::RecipeMap> read_names_first(const QByteArray &bytes);

// The body of the process the kill test starts and kills; see main().
int run_save_loop(const QString &folder);
// The second process of the tests with several writers on one store; see main().
bool is_store_child();
// Called only after is_store_child() has returned true and after main() has built its
// QCoreApplication. Its return value becomes the exit code of the process.
int run_store_child();

// One test program for the store library; the slots are implemented in the *_tests.cpp files.
class StoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest::qExec runs these private slots in the order they are declared. A slot with no _data
    // partner runs once.
    void accepts_data();
    void accepts();
    void rejects_data();
    void rejects();
    void keeps_integer_digits_and_nearest_double();
    void nesting_data();
    void nesting();

    // Implemented in writing_tests.cpp. These slots compare serialised bytes exactly, so any
    // change to indentation, escapes, line endings or number forms fails them.
    void writes_crepes_example();
    void writes_layout_data();
    void writes_layout();
    void writes_crlf_line_endings();
    void normalises_hand_edited_file();
    void copies_only_text_in_written_form_data();
    void copies_only_text_in_written_form();
    void round_trips_generated_store();
    void store_of_recipes_without_directions_reads_and_writes_back_unchanged();

    void map_keeps_insertion_order();
    void map_from_file_merges_repeated_names();
    void list_order_data();
    void list_order();
    void list_order_matches_plain_sort_on_mixed_names();
    void listed_names_edit_in_place_data();
    void listed_names_edit_in_place();
    void listed_names_follow_random_changes();
    void search_finds_data();
    void search_finds();
    void search_follows_changes();

    void names_first_agrees_with_full_read();
    void container_end_across_block_edges();
    void recipes_read_names_first_are_checked_when_needed_data();
    void recipes_read_names_first_are_checked_when_needed();

    void missing_file_loads_empty();
    void saves_readable_file_byte_for_byte();
    void keeps_unreadable_file_data();
    void keeps_unreadable_file();
    void kept_copy_never_overwrites();
    void failed_save_reports_system_error_data();
    void failed_save_reports_system_error();
    void file_size_limit_leaves_old_file();
    void read_only_folder_leaves_old_file();
    void killed_saves_leave_old_or_new_file();

    void change_applies_to_file_as_it_is_now_data();
    void change_applies_to_file_as_it_is_now();
    void unchanged_file_is_written_from_the_window_map();
    void unreadable_file_is_kept_before_a_change_data();
    void unreadable_file_is_kept_before_a_change();
    void unreadable_at_load_replaced_by_readable_file();
    void lock_held_by_live_process_fails_until_taken_over();
    void concurrent_writers_lose_nothing();
    void replace_before_rename_is_merged_data();
    void replace_before_rename_is_merged();
    void later_changes_show_data();
    void later_changes_show();
    void change_check_reads_bytes_only_when_times_cannot_tell();

    void unusable_store_path_data();
    void unusable_store_path();
    void linked_store_is_saved_through_its_link();
    void lock_that_cannot_be_taken_fails_the_save_data();
    void lock_that_cannot_be_taken_fails_the_save();
    void stale_temporary_files_removed_at_load();
    void live_save_file_survives_clean_up();

    void loads_on_another_thread_once();
    void a_change_before_the_reading_keeps_the_stored_recipes_data();
    void a_change_before_the_reading_keeps_the_stored_recipes();
    void follows_a_file_replaced_on_disk();
    void follows_a_change_made_while_reading_data();
    void follows_a_change_made_while_reading();
    void two_collections_keep_every_recipe_data();
    void two_collections_keep_every_recipe();
    void a_held_lock_fails_and_the_change_waits_for_the_next_save();
    void change_steps_apply_in_order_data();
    void change_steps_apply_in_order();
    void undo_keeps_another_writers_recipes();
    void unreadable_store_is_kept_at_load();

    // Implemented in undo_change_tests.cpp. Each applies a change and then the change undo_change
    // computed from the map before it, and expects the original map back, order included.
    void undo_change_takes_back_data();
    void undo_change_takes_back();
    void undo_change_takes_back_random_changes();

    void store_location_data();
    void store_location();
    void first_save_creates_user_data_folder();

    void editor_reading_data();
    void editor_reading();
    void editor_reading_directions_data();
    void editor_reading_directions();
    void editor_shows_stored_recipe_data();
    void editor_shows_stored_recipe();
};
