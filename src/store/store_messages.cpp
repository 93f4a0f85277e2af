/*
 * Builds every sentence the store library shows the user: each function looks its text up under
 * the context "RecipeStore" through QCoreApplication::translate, so an installed translation is
 * used when there is one, then fills in the path in native separators and any number or system
 * description. The functions keep no state and can be called in any order.
 */
#include "store_messages.h"

#include <QCoreApplication>
#include <QDir>

namespace recipe::store_messages {

namespace {

// On Windows each '/' becomes '\', so 'C:/data/recipes.json.lock' shows as
// 'C:\data\recipes.json.lock'; elsewhere the path comes back as it was.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString lock_held(const QString &lock_path, std::chrono::milliseconds timeout)
{
    // The timeout is shown in seconds as a double, so 1500 ms reads as 1.5 and 2000 ms as 2.
    return QCoreApplication::translate("RecipeStore",
                                       "Another window is saving recipes and has held '%1' for more than %2 seconds; "
                                       "nothing was written. Try again in a moment.")
        .arg(shown(lock_path))
        .arg(double(timeout.count()) / 1000.0);
}

QString lock_failed(const QString &lock_path, const QString &reason)
{
    // The two-argument arg() fills both placeholders in one pass, so a '%2' inside the path is not
    // itself replaced by the reason.
    return QCoreApplication::translate("RecipeStore", "The lock file '%1' could not be taken: %2. Nothing was written.")
        .arg(shown(lock_path), reason);
}

QString lock_not_a_plain_file(const QString &lock_path)
{
    return QCoreApplication::translate(
               "RecipeStore",
               "'%1' is not a plain file (a folder, a link or a special file has the lock file's name), so "
               "the recipes cannot be locked for saving. Nothing was written; remove it and save again.")
        .arg(shown(lock_path));
}

QString store_not_a_file(const QString &path, NotAFile kind)
{
    // QT_TRANSLATE_NOOP only marks each sentence for the translation tools and yields its source
    // text; the one lookup happens after the switch, with the same context, so the marked text and
    // the looked-up text match.
    const char *text = nullptr;
    switch (kind) {
    case NotAFile::folder:
        text = QT_TRANSLATE_NOOP("RecipeStore",
                                 "'%1' is a folder, not a file: recipes are neither read from it nor saved to it.");
        break;
    case NotAFile::named_pipe:
        text = QT_TRANSLATE_NOOP("RecipeStore",
                                 "'%1' is a named pipe, not a file: recipes are neither read from it nor saved to it.");
        break;
    case NotAFile::device:
        text = QT_TRANSLATE_NOOP("RecipeStore",
                                 "'%1' is a device, not a file: recipes are neither read from it nor saved to it.");
        break;
    case NotAFile::socket:
        text = QT_TRANSLATE_NOOP("RecipeStore",
                                 "'%1' is a socket, not a file: recipes are neither read from it nor saved to it.");
        break;
    case NotAFile::other:
        text = QT_TRANSLATE_NOOP("RecipeStore",
                                 "'%1' is not a regular file: recipes are neither read from it nor "
                                 "saved to it.");
        break;
    }
    return QCoreApplication::translate("RecipeStore", text).arg(shown(path));
}

QString store_unreadable(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("RecipeStore", "'%1' could not be read: %2").arg(shown(path), reason);
}

QString store_not_recipes(const QString &path)
{
    return QCoreApplication::translate("RecipeStore", "'%1' does not hold recipes in a form this program can read.")
        .arg(shown(path));
}

QString store_too_large(const QString &path)
{
    // An empty path picks the sentence without a path, which is what the header's default argument
    // gives.
    if (path.isEmpty())
        return QCoreApplication::translate("RecipeStore",
                                           "The saved recipes are too large to read with the memory available.");
    return QCoreApplication::translate("RecipeStore", "'%1' is too large to read with the memory available.")
        .arg(shown(path));
}

QString store_replaced_during_save(const QString &path, int attempts)
{
    // attempts is printed as given, so 3 reads as '(3 times)'.
    return QCoreApplication::translate(
               "RecipeStore",
               "Another program replaced '%1' each time this window was about to save (%2 times); "
               "nothing was written. Try again in a moment.")
        .arg(shown(path))
        .arg(attempts);
}

} // namespace recipe::store_messages
