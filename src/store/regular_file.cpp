#include "regular_file.h"

#include "bulk_memory.h"
#include "store_messages.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <new>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace recipe {

namespace {

using store_messages::NotAFile;
using Outcome = RegularFileRead::Outcome;

#if defined(Q_OS_UNIX)

// errno is taken by the caller before anything else can change it.
RegularFileRead failure(const QString &path, int error, const FileFingerprint &fingerprint = {})
{
    return {Outcome::failed, fingerprint, {}, store_messages::store_unreadable(path, qt_error_string(error))};
}

std::optional<NotAFile> kind_of(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return NotAFile::folder;
    if (S_ISFIFO(mode))
        return NotAFile::named_pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return NotAFile::device;
    if (S_ISSOCK(mode))
        return NotAFile::socket;
    return NotAFile::other;
}

class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : descriptor_(descriptor)
    { }
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// The map keeps these bytes, so they are read into a buffer of the file's exact size, then on to
// the end in case it grew meanwhile.
bool read_to_end(int descriptor, qint64 size, QByteArray &bytes)
{
    bytes = bulk_byte_array(qsizetype(size));
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(filled + 65536);
        const ssize_t got = ::read(descriptor, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    bytes.truncate(filled);
    return true;
}

#endif

} // namespace

#if defined(Q_OS_UNIX)

std::optional<QString> not_a_regular_file(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    if (const std::optional<NotAFile> kind = kind_of(info.st_mode))
        return store_messages::store_not_a_file(path, *kind);
    return std::nullopt;
}

RegularFileRead read_regular_file(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return failure(path, error);
    }
    if (const std::optional<NotAFile> kind = kind_of(info.st_mode))
        return {Outcome::not_a_file, fingerprint_of(path), {}, store_messages::store_not_a_file(path, *kind)};

    const Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {}; // gone since the look
        return failure(path, error, fingerprint_of(path));
    }
    struct stat opened { };
    if (::fstat(file.get(), &opened) != 0) {
        const int error = errno;
        return failure(path, error, fingerprint_of(path));
    }
    if (const std::optional<NotAFile> kind = kind_of(opened.st_mode))
        return {Outcome::not_a_file, fingerprint_of(path), {}, store_messages::store_not_a_file(path, *kind)};
    RegularFileRead result{Outcome::read, fingerprint_of_descriptor(file.get()), {}, {}};
    if (!read_to_end(file.get(), qint64(opened.st_size), result.bytes))
        return failure(path, errno, result.fingerprint);
    return result;
}

#else

std::optional<QString> not_a_regular_file(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return store_messages::store_not_a_file(path, info.isDir() ? NotAFile::folder : NotAFile::other);
}

RegularFileRead read_regular_file(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    if (std::optional<QString> problem = not_a_regular_file(path))
        return {Outcome::not_a_file, fingerprint_of(path), {}, *problem};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Outcome::failed, fingerprint_of(path), {}, store_messages::store_unreadable(path, file.errorString())};
    RegularFileRead result{Outcome::read, fingerprint_of(file), file.readAll(), {}};
    if (file.error() != QFileDevice::NoError)
        return {Outcome::failed, result.fingerprint, {}, store_messages::store_unreadable(path, file.errorString())};
    return result;
}

#endif

FileLook look_at(const QString &path, const FileVersion &known)
{
    const FileFingerprint now = fingerprint_of(path);
    if (!now.exists)
        return FileLook::absent;
    if (!known.fingerprint.exists || now != known.fingerprint)
        return FileLook::changed;
    if (later_changes_show(now))
        return FileLook::as_known;
    if (!known.content_known())
        return FileLook::changed;
    // The times cannot rule out a change within their last tick; the bytes can.
    try {
        const RegularFileRead read = read_regular_file(path);
        if (read.outcome == Outcome::read && read.fingerprint == known.fingerprint && known.has_content(read.bytes))
            return FileLook::as_known;
    } catch (const std::bad_alloc &) { }
    return FileLook::changed;
}

} // namespace recipe
