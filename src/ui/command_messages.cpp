/*
 * Builds the window's message texts about imports, exports and the store file. Each text is
 * translated in the RecipeScalerApp context. The failure messages share one helper that joins the
 * translated prefix, a line feed and the caller's description, and any path shown is first
 * converted to the platform's native separators.
 */
#include "command_messages.h"

#include "store_location.h"

#include <QCoreApplication>
#include <QDir>

namespace recipe {

namespace {

// QT_TRANSLATE_NOOP only marks the literal, so the lookup happens here; 'Export failed:' with
// 'disk full' gives 'Export failed:\ndisk full'.
QString failure(const char *prefix, const QString &description)
{
    return QCoreApplication::translate("RecipeScalerApp", prefix) + u'\n' + description;
}

} // namespace

QString txt_import_failed_message(const QString &description)
{
    return failure(QT_TRANSLATE_NOOP("RecipeScalerApp", "TXT import failed:"), description);
}

QString web_import_failed_message(const QString &description)
{
    return failure(QT_TRANSLATE_NOOP("RecipeScalerApp", "Web import failed:"), description);
}

QString export_failed_message(const QString &description)
{
    return failure(QT_TRANSLATE_NOOP("RecipeScalerApp", "Export failed:"), description);
}

QString store_save_failed_message(const QString &store_path, const QString &description)
{
    // Both placeholders are filled by one arg call, so a '%' inside the path or description is not
    // taken as a later placeholder.
    return QCoreApplication::translate("RecipeScalerApp", "The recipes could not be saved to %1:\n%2")
        .arg(QDir::toNativeSeparators(store_path), description);
}

QString kept_store_copy_message(const KeptStoreCopy &kept)
{
    const QString where = QDir::toNativeSeparators(kept.path);
    // The flag picks between the two sentences: true for a file that could not be read at
    // start-up, false for one another program changed, as the texts tell.
    if (kept.unreadable_since_load)
        return QCoreApplication::translate("RecipeScalerApp",
                                           "The saved recipes could not be read when the program started, so that "
                                           "file was kept as '%1'. %2 now holds only the recipes saved since.")
            .arg(where, DEFAULT_FILE);
    return QCoreApplication::translate("RecipeScalerApp",
                                       "The saved recipes were changed by another program and could not be read, so "
                                       "that file was kept as '%1'. %2 now holds the recipes this window shows.")
        .arg(where, DEFAULT_FILE);
}

QString unreadable_store_message(const QString &store_path, const OpenCollection::UnreadableAtLoad &unreadable)
{
    const QString store = QDir::toNativeSeparators(store_path);
    // With a copy the message names where it went; without one, unreadable.failure says why none
    // could be kept.
    if (unreadable.copy)
        return QCoreApplication::translate("RecipeScalerApp",
                                           "The saved recipes in '%1' could not be read, so that file was kept as "
                                           "'%2'. The program starts with an empty collection and will not touch "
                                           "the copy.")
            .arg(store, QDir::toNativeSeparators(*unreadable.copy));
    return QCoreApplication::translate("RecipeScalerApp",
                                       "The saved recipes in '%1' could not be read, and no copy of that file could "
                                       "be kept:\n%2\nThe program starts with an empty collection. Nothing is saved "
                                       "over the file until a copy of it can be kept.")
        .arg(store, unreadable.failure);
}

// The recipe name is quoted as given, without trimming.
QString txt_import_succeeded_message(const QString &name)
{
    return QCoreApplication::translate("RecipeScalerApp", "Imported TXT recipe: '%1'.").arg(name);
}

QString web_import_succeeded_message(const QString &name)
{
    return QCoreApplication::translate("RecipeScalerApp", "Imported web recipe: '%1'.").arg(name);
}

} // namespace recipe
