#include "file_fingerprint.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace recipe {

namespace {

#if defined(Q_OS_UNIX)

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileFingerprint from_stat(const struct stat &info)
{
    return {true,
            quint64(info.st_dev),
            quint64(info.st_ino),
            qint64(info.st_size),
            nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

#else

// Without stat: the times to the millisecond and the creation time in place of a file id, which a
// replace through a temporary file also changes.
FileFingerprint from_info(const QFileInfo &info)
{
    if (!info.exists())
        return {};
    return {true,
            0,
            quint64(info.birthTime().toMSecsSinceEpoch()),
            info.size(),
            info.lastModified().toMSecsSinceEpoch() * 1'000'000,
            info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000};
}

#endif

} // namespace

bool later_changes_show(const FileFingerprint &fingerprint)
{
    constexpr qint64 second = 1'000'000'000;
    return fingerprint.exists && fingerprint.modified_ns % second != 0 &&
        fingerprint.modified_ns < fingerprint.status_changed_ns;
}

std::size_t content_hash(QByteArrayView bytes)
{
    // Any fixed seed but zero: Qt takes its hardware-accelerated hash (AES) only with a seed, and it
    // is ten times faster than the one without.
    constexpr std::size_t seed = 0x9e3779b97f4a7c15;
    return qHash(bytes, seed);
}

bool FileVersion::has_content(QByteArrayView bytes) const
{
    if (hash)
        return content_hash(bytes) == *hash;
    return content && QByteArrayView(*content) == bytes;
}

FileFingerprint fingerprint_of(const QString &path)
{
#if defined(Q_OS_UNIX)
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return from_stat(info);
#else
    return from_info(QFileInfo(path));
#endif
}

FileFingerprint fingerprint_of_descriptor(int descriptor)
{
#if defined(Q_OS_UNIX)
    struct stat info { };
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0)
        return {};
    return from_stat(info);
#else
    Q_UNUSED(descriptor);
    return {};
#endif
}

FileFingerprint fingerprint_of(const QFileDevice &file)
{
#if defined(Q_OS_UNIX)
    struct stat info { };
    if (file.handle() < 0 || ::fstat(file.handle(), &info) != 0)
        return {};
    return from_stat(info);
#else
    return from_info(QFileInfo(file.fileName()));
#endif
}

} // namespace recipe
