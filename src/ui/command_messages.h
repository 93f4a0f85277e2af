#pragma once

#include "open_collection.h"
#include "recipe_store.h"

#include <QString>

namespace recipe {

// The window's own sentences about failures and the store, in one place. Each failure message is
// its prefix, a line feed and the description of what failed.

QString txt_import_failed_message(const QString &description);
QString web_import_failed_message(const QString &description);
QString export_failed_message(const QString &description);
// A store write that failed: names the store file.
QString store_save_failed_message(const QString &store_path, const QString &description);
// Where an unreadable store file was kept before a save replaced it, and why.
QString kept_store_copy_message(const KeptStoreCopy &kept);
// Told as the window shows when the store file could not be read: where the copy was kept (or why
// none could be), that the window starts with no recipes, and that the copy is never touched.
QString unreadable_store_message(const QString &store_path, const OpenCollection::UnreadableAtLoad &unreadable);

// The first sentence of an import's success box, which names where the recipe came from.
QString txt_import_succeeded_message(const QString &name);
QString web_import_succeeded_message(const QString &name);

} // namespace recipe
