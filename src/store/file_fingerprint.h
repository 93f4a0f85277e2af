#pragma once

#include <QString>

#include <QtGlobal>

class QFileDevice;

namespace recipe {

// What the file system says about a file, enough to tell whether anyone wrote it since it was
// looked at: a replace through a temporary file gives a new file id, and a write in place moves
// the modification and status-change times (kept to the nanosecond where the system has them).
// Cheap: one stat, no read.
//
// What it cannot see: a rewrite in place (not through a new file) of exactly the same size within
// the same tick of the file system's clock as the look (a few milliseconds on ext4 and NTFS, up to
// two seconds on FAT).
struct FileFingerprint {
    bool exists = false;
    quint64 device = 0;
    quint64 file_id = 0;
    qint64 size = 0;
    qint64 modified_ns = 0;
    qint64 status_changed_ns = 0;

    friend bool operator==(const FileFingerprint &, const FileFingerprint &) = default;
};

// The file at path now; exists is false when there is none (or it cannot be looked at).
FileFingerprint fingerprint_of(const QString &path);
// The file that `file` has open (a QFile, or a QSaveFile's temporary file), whatever has since been moved to its path.
FileFingerprint fingerprint_of(const QFileDevice &file);

} // namespace recipe
