#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QtGlobal>

#include <cstddef>
#include <optional>

class QFileDevice;

namespace recipe {

// What the file system says about a file, enough to tell whether anyone wrote it since it was
// looked at: a replace through a temporary file gives a new file id, and a write in place moves
// the modification and status-change times (kept to the nanosecond where the system has them).
// Cheap: one stat, no read.
//
// Alone it can miss a change made within the same tick of the file system's clock as the file's
// last status change (a few milliseconds on ext4 and NTFS, up to two seconds on FAT): a rewrite in
// place of exactly the same size, or a new file of the same size that reuses the file id (file
// systems reuse the id of a file just replaced, and FAT derives it from the place in the folder).
// later_changes_show() tells when that cannot happen; otherwise a FileVersion adds a content hash.
struct FileFingerprint {
    bool exists = false;
    quint64 device = 0;
    quint64 file_id = 0;
    qint64 size = 0;
    qint64 modified_ns = 0;
    qint64 status_changed_ns = 0;

    friend bool operator==(const FileFingerprint &, const FileFingerprint &) = default;
};

// True when every later change to the file must show in its fingerprint: its content was last
// modified strictly before its last status change, and the modification time has a fraction of a
// second (the file system keeps fine times). A write in place after such a look stamps a
// modification time no earlier than that status change, and a file put in its place was written
// after it, so neither can repeat the remembered time. The store's own saves date their file so
// (see ReplacingFile). False for a file written and renamed within one clock tick, or on a file
// system that keeps whole seconds only.
bool later_changes_show(const FileFingerprint &fingerprint);

// A cheap hash of a file's bytes (about 0.05 ms per MB), for telling a changed file from an
// unchanged one where the fingerprint cannot; the same within one run of the program only.
std::size_t content_hash(QByteArrayView bytes);

// A file as a store last read or wrote it: its fingerprint, and what is known of its content when
// later_changes_show() is false for it: the hash of what was written, or the bytes that were read,
// which the map keeps anyway (hashing them at once would cost a pass over the whole file at every
// start, for a look that may never come). Neither when the content is not known: then only a look
// at the bytes could tell, and the file counts as changed.
struct FileVersion {
    FileFingerprint fingerprint;
    std::optional<std::size_t> hash;
    std::optional<QByteArray> content; // shared with the reading: no copy

    bool content_known() const noexcept { return hash || content; }
    // True when `bytes` are the content known (hash or bytes compared); false when none is known.
    bool has_content(QByteArrayView bytes) const;

    friend bool operator==(const FileVersion &, const FileVersion &) = default;
};

// The file at path now; exists is false when there is none (or it cannot be looked at).
FileFingerprint fingerprint_of(const QString &path);
// The file open on a system file descriptor; exists is false when it cannot be looked at.
FileFingerprint fingerprint_of_descriptor(int descriptor);
// The file that `file` has open (a QFile, or a QSaveFile's temporary file), whatever has since been moved to its path.
FileFingerprint fingerprint_of(const QFileDevice &file);

} // namespace recipe
