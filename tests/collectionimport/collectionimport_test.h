/*
 * Declares the Qt Test class for collection import. Its slots are defined in three source files,
 * grouped here as in those files. Each slot ending in _data supplies the rows for the slot of the
 * same name without that suffix.
 */
#pragma once

#include <QObject>

class CollectionImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // format_tests.cpp
    void mealmaster_columns_units_and_several_recipes();
    void cooklang_mentions_metadata_and_steps();
    void paprika_archive_and_single_recipe();
    void schema_json_shapes_data();
    void schema_json_shapes();
    void recognised_by_content_before_name_data();
    void recognised_by_content_before_name();
    void windows_1252_text_is_read_and_flagged();
    void folders_are_searched_for_recipe_files();

    // hostile_input_tests.cpp
    void hostile_files_fail_alone_data();
    void hostile_files_fail_alone();
    void hostile_entries_cost_only_the_entry();
    void entry_names_are_only_labels();

    // plan_and_export_tests.cpp
    void taken_names_are_numbered_and_duplicates_skipped();
    void export_imports_back_as_the_same_collection();
    void edited_export_is_read_from_its_schema_members();
    void summary_lists_every_outcome();
};
