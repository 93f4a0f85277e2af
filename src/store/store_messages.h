#pragma once

#include <QString>

#include <chrono>

namespace recipe {

// Every sentence the store library says to the user, in one place, each marked for translation
// (context "RecipeStore"). Paths are given as the system writes them (native separators). The
// system's own descriptions of a failure (disk full, permission denied) are passed on as they come
// and are not here.
namespace store_messages {

// What kind of thing stands at a path where a regular file was expected.
enum class NotAFile { folder, named_pipe, device, socket, other };

// A save gave up because another window held the lock past the timeout.
QString lock_held(const QString &lock_path, std::chrono::milliseconds timeout);
// The lock file could not be opened or locked; reason is the system's description.
QString lock_failed(const QString &lock_path, const QString &reason);
// The lock file's name is taken by a folder, a symbolic link or a special file.
QString lock_not_a_plain_file(const QString &lock_path);

// The store's path (followed through any symbolic links) is not a regular file. Said when the
// store is read, and by every save, which refuses to write there.
QString store_not_a_file(const QString &path, NotAFile kind);
// The store file could not be opened or read; reason is the system's description.
QString store_unreadable(const QString &path, const QString &reason);
// The store file was read but does not hold recipes in the store's form.
QString store_not_recipes(const QString &path);
// Reading the store needed more memory than there is; said without a path where none is known.
QString store_too_large(const QString &path = {});
// Other programs replaced the store again and again between a save's check and its replace.
QString store_replaced_during_save(const QString &path, int attempts);

} // namespace store_messages

} // namespace recipe
