#pragma once

#include "file_fingerprint.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace recipe {

// A new content for a file, written beside it and then renamed over it, so that the file is at every
// moment either the old one or the new one, whole. Unlike QSaveFile, it lets its caller look at the
// file in place after the new one is written and flushed, right before the rename, and give up then.
//
// As with QSaveFile, a path that is a symbolic link is followed to its final target, and the new
// file goes beside that target and replaces it, so the link stays a link (a store kept in a sync
// folder and linked from elsewhere). The new file takes the permissions of the one it replaces.
// A target that is not a regular file (a folder, a named pipe, a device) is never replaced.
//
// The new file is written without a name where the system allows (O_TMPFILE), and named only once
// it is written and flushed, so a save killed while writing leaves nothing behind; elsewhere it has
// its name from the start. The name is "<target's name>.saving-XXXXXX" beside the target (six
// letters or digits). From creating the file until it is renamed or removed, the save holds an
// exclusive flock() on it, which the system drops when the saving process dies; that lock tells
// remove_stale_temporary_files() which files belong to a live save.
//
// Every write is checked: a short write, a full disk or a file-size limit throws StoreError with the
// system's description, and the temporary file is removed.
class ReplacingFile {
public:
    // Throws StoreError when the path's target is not a regular file, its chain of links does not
    // end, or the temporary file cannot be created.
    explicit ReplacingFile(const QString &path);
    // Removes the temporary file unless it was put in place.
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // The file the rename replaces: the path, or the end of its chain of links.
    const QString &target() const noexcept;

    void write(QByteArrayView bytes);
    // Flushes the content to disk and dates it a moment before now (at most one tick of the system's
    // coarse clock), so the file's modification time lies strictly before the status change of the
    // rename: every later change to the file in place then shows (see later_changes_show()). Where the
    // file system cannot keep that date, the content's hash is taken instead.
    void finish();

    // Renames the file over the target. With only_if_absent, does so only while nothing is at the
    // target (atomically where the file system can) and returns nullopt when something is.
    // Returns the version now in place: unknown (fingerprint.exists false) when another writer
    // replaced the file at once. Throws StoreError when the rename fails.
    std::optional<FileVersion> put_in_place(bool only_if_absent = false);

private:
    struct Open;
    void give_name(unsigned mode);
    std::unique_ptr<Open> open_;
};

// Removes the temporary files that saves of the store at `path` left behind when they were killed
// between writing and renaming: those named as above, beside the path's target, that no save holds
// locked and that were last written more than a minute ago (the minute covers the moment between a
// save creating its file and locking it). Files whose lock cannot be tried are left alone. Never fails.
void remove_stale_temporary_files(const QString &path) noexcept;

} // namespace recipe
