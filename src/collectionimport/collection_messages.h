#pragma once

#include <QString>
#include <QtGlobal>

// The sentences of reading other programs' files, in one place. Each is a complete sentence for the
// user, shown in the import's summary after the file's name.
namespace recipe::collection_messages {

QString file_too_large(qint64 max_bytes);
QString not_a_file();
QString unknown_content();
QString empty_file();
QString no_recipe_in_json();
QString broken_json();
QString no_mealmaster_recipe();
QString no_ingredients();
QString no_ingredient_with_amount();
QString too_many_recipes(qint64 max_recipes);

QString broken_archive(const QString &detail);
QString broken_entry(const QString &detail);
QString broken_gzip(const QString &detail);
QString gzip_checksum();
QString entry_too_large(qint64 max_bytes);
QString too_many_entries(qint64 max_entries);
QString archive_inflates_too_much();
QString nested_archive();

// "'Name': reason" and "entry 'path': reason", the failures listed inside one file.
QString recipe_failure(const QString &recipe_name, const QString &reason);
QString entry_failure(const QString &entry_name, const QString &reason);

} // namespace recipe::collection_messages
