#pragma once

#include "file_fingerprint.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace recipe {

// Reading the store's file without ever waiting on it or reading without end. Only a regular file,
// reached directly or through symbolic links (a store kept in a sync folder), is opened: a folder,
// a named pipe, a device or a socket at the path is refused before anything opens it, and the open
// itself never waits, in case one is put there between the look and the open.

// A sentence for the user when what stands at path (through links) is not a regular file; nullopt
// when path is a regular file or nothing is there (a failing look says nothing here; the open
// that follows tells why).
std::optional<QString> not_a_regular_file(const QString &path);

struct RegularFileRead {
    enum class Outcome {
        absent, // nothing at the path (also a link that leads nowhere, or a missing folder)
        read, // bytes hold the whole file
        not_a_file, // something else than a regular file; nothing was opened
        failed, // it could not be looked at, opened or read
    };
    Outcome outcome = Outcome::absent;
    // Of the file read (taken from the open file, so a replace between the look and the read
    // cannot pass unseen); of what is at the path when it was not read; unknown when absent.
    FileFingerprint fingerprint;
    QByteArray bytes;
    QString problem; // for the user, when not_a_file or failed
};

// Reads the whole file at path. A file that grows while it is read is read to its end. Throws
// std::bad_alloc when it does not fit in memory.
RegularFileRead read_regular_file(const QString &path);

// The file at a path now, against a version of it remembered.
enum class FileLook {
    absent,
    as_known,
    changed, // or not known to be unchanged
};

// One stat when the remembered version's times show every later change (later_changes_show());
// otherwise, when the fingerprint is unchanged, the file is read and its hash compared. A version
// without a hash whose times cannot tell counts as changed.
FileLook look_at(const QString &path, const FileVersion &known);

} // namespace recipe
