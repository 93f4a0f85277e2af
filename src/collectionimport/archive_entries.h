#pragma once

#include "import_limits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <stop_token>

namespace recipe {

// Whether the bytes start like a zip archive (a local file header, or the end record of an empty
// archive) or a gzip stream.
bool looks_like_zip(QByteArrayView bytes) noexcept;
bool looks_like_gzip(QByteArrayView bytes) noexcept;

// The inflated bytes one archive may still produce, over all its layers (zip entries and the gzip
// streams inside them): ImportLimits' floor plus its ratio times the archive's size. Spending past
// it raises InputError, which ends the archive.
class InflateBudget {
public:
    InflateBudget(const ImportLimits &limits, qint64 archive_bytes);
    void spend(qint64 bytes);

private:
    qint64 left_;
};

// Reads each regular file in a zip archive into memory, in the archive's order, and hands it to
// `entry` with its path inside the archive (UTF-8 or, for old archives, as Latin-1). Nothing is
// written anywhere, so entry names such as '../x' or '/etc/x' are only labels. Folders and the
// resource forks macOS adds ('__MACOSX/', '._name') are passed over. An entry that cannot be read
// (larger than max_entry_bytes inflated, encrypted, a bad checksum, a method libarchive does not
// know) goes to `entry_failed` with a sentence, and the next entry is read.
//
// Raises InputError when the archive itself is broken, holds more than max_entries entries, or
// inflates beyond the budget (which the caller may also charge for what it inflates from entries). Returns early,
// without error, once a stop is requested.
using ZipEntryVisitor = std::function<void(const QString &name, QByteArray bytes)>;
using ZipEntryFailure = std::function<void(const QString &name, const QString &reason)>;
void for_each_zip_entry(QByteArrayView zip, const ImportLimits &limits, InflateBudget &budget,
                        const ZipEntryVisitor &entry, const ZipEntryFailure &entry_failed,
                        const std::stop_token &stop = {});

// The content of a gzip stream of one member, as Paprika writes them. Raises InputError for
// anything that is not one whole gzip member (a bad header, a broken or truncated body, a checksum
// or size in the trailer that does not match, members joined) and for content larger than max_bytes; budget, when
// given, is charged with the content's size.
QByteArray gunzip(QByteArrayView gzip, qint64 max_bytes, InflateBudget *budget = nullptr);

} // namespace recipe
