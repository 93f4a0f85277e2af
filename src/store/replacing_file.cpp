#include "replacing_file.h"

#include "regular_file.h"
#include "store_error.h"
#include "store_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace recipe {

namespace {

const QString temporary_infix = QStringLiteral(".saving-");
constexpr int random_letters = 6;
[[maybe_unused]] constexpr auto stale_after = std::chrono::minutes(1);

// The end of the path's chain of symbolic links (the path itself when it is none), as QSaveFile
// finds it; nullopt when the chain does not end.
std::optional<QString> final_target(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    if (info.isSymLink())
        return std::nullopt;
    return info.filePath();
}

[[maybe_unused]] QString random_name_for(const QString &target)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + temporary_infix;
    for (int i = 0; i < random_letters; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

[[maybe_unused]] bool is_temporary_name(const QString &name, const QString &prefix)
{
    if (name.size() != prefix.size() + random_letters || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

} // namespace

#if defined(Q_OS_UNIX)

namespace {

[[noreturn]] void throw_system_error(int error)
{
    throw StoreError(qt_error_string(error));
}

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The hash of what the descriptor's file holds, read back from the start.
std::optional<std::size_t> hash_of_file(int descriptor)
{
    struct stat info { };
    if (::fstat(descriptor, &info) != 0)
        return std::nullopt;
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::pread(descriptor, bytes.data() + filled, std::size_t(bytes.size() - filled), filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        filled += qsizetype(got);
    }
    return content_hash(bytes);
}

} // namespace

struct ReplacingFile::Open {
    QString path;
    QString target;
    QByteArray temporary;
    int descriptor = -1;
    bool placed = false;
    std::optional<std::size_t> hash; // taken by finish() when the date could not be set exactly
};

ReplacingFile::ReplacingFile(const QString &path)
    : open_(std::make_unique<Open>())
{
    open_->path = path;
    const std::optional<QString> target = final_target(path);
    if (!target)
        throw StoreError(store_messages::store_unreadable(path, qt_error_string(ELOOP)));
    open_->target = *target;
    if (const std::optional<QString> problem = not_a_regular_file(open_->target))
        throw StoreError(*problem);

    struct stat existing { };
    const bool replaces = ::stat(QFile::encodeName(open_->target).constData(), &existing) == 0;
    // Not readable by others until it has the old file's permissions.
    const mode_t mode = replaces ? 0600 : 0666;
#ifdef O_TMPFILE
    // Without a name until it is written and flushed, so a save killed before then leaves nothing.
    // It is named through /proc, so only where that is mounted.
    if (::access("/proc/self/fd", X_OK) == 0)
        open_->descriptor = ::open(QFile::encodeName(QFileInfo(open_->target).absolutePath()).constData(),
                                   O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
#endif
    if (open_->descriptor < 0)
        give_name(mode);
    // The mark of a live save. Where the file system has no flock, nothing marks the file, and the
    // clean-up, which cannot lock it either, leaves it alone.
    while (::flock(open_->descriptor, LOCK_EX) != 0 && errno == EINTR) { }
    if (replaces)
        (void)::fchmod(open_->descriptor, existing.st_mode & 07777); // some file systems keep no modes
}

// Creates the named temporary file (mode given), or gives the unnamed one its name (mode 0).
void ReplacingFile::give_name(unsigned mode)
{
    for (int attempt = 0;; ++attempt) {
        QByteArray name = QFile::encodeName(random_name_for(open_->target));
        bool done = false;
        if (mode != 0) {
            const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (descriptor >= 0)
                open_->descriptor = descriptor;
            done = descriptor >= 0;
        } else {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(open_->descriptor);
            done = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
        }
        if (done) {
            open_->temporary = std::move(name);
            return;
        }
        if (errno != EEXIST || attempt == 100)
            throw_system_error(errno);
    }
}

ReplacingFile::~ReplacingFile()
{
    if (!open_->temporary.isEmpty() && !open_->placed)
        ::unlink(open_->temporary.constData());
    if (open_->descriptor >= 0)
        ::close(open_->descriptor);
}

const QString &ReplacingFile::target() const noexcept
{
    return open_->target;
}

void ReplacingFile::write(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A short write (a file-size limit, a full disk) reports no error; the next one does.
        const ssize_t written = ::write(open_->descriptor, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw_system_error(written < 0 ? errno : EIO);
        data += written;
        left -= written;
    }
}

void ReplacingFile::finish()
{
    // Dated one nanosecond before the coarse clock's now: the rename's status change, stamped from
    // the same clock afterwards, is then strictly later.
    timespec now{};
#ifdef CLOCK_REALTIME_COARSE
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
#else
    clock_gettime(CLOCK_REALTIME, &now); // may be later than the file's stamps: then the hash is taken
#endif
    const qint64 dated_ns = nanoseconds(now) - 1;
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(dated_ns / 1'000'000'000), long(dated_ns % 1'000'000'000)}};
    struct stat after { };
    const bool dated = ::futimens(open_->descriptor, times) == 0 && ::fstat(open_->descriptor, &after) == 0 &&
        nanoseconds(after.st_mtim) == dated_ns;
    if (::fsync(open_->descriptor) != 0 && errno != EINVAL && errno != EROFS)
        throw_system_error(errno); // EINVAL: a file system that cannot flush, as QSaveFile allows
    if (!dated)
        open_->hash = hash_of_file(open_->descriptor);
    if (open_->temporary.isEmpty())
        give_name(0);
}

std::optional<FileVersion> ReplacingFile::put_in_place(bool only_if_absent)
{
    const QByteArray target = QFile::encodeName(open_->target);
    bool renamed = false;
    if (only_if_absent) {
#ifdef RENAME_NOREPLACE
        const bool refused =
            ::renameat2(AT_FDCWD, open_->temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0;
#else
        const bool refused = (errno = EINVAL);
#endif
        if (!refused) {
            renamed = true;
        } else if (errno == EEXIST) {
            return std::nullopt;
        } else if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            throw_system_error(errno);
        } else {
            // A file system without a rename that refuses to replace: a look just before a plain one.
            struct stat there { };
            if (::lstat(target.constData(), &there) == 0 || errno != ENOENT)
                return std::nullopt;
        }
    }
    if (!renamed && ::rename(open_->temporary.constData(), target.constData()) != 0)
        throw_system_error(errno);
    open_->placed = true;

    // The rename moved the file's status-change time, so its fingerprint is taken now, and kept only
    // while it is still the file at the path.
    const FileFingerprint mine = fingerprint_of_descriptor(open_->descriptor);
    if (!mine.exists || fingerprint_of(open_->path) != mine)
        return FileVersion{};
    if (later_changes_show(mine))
        return FileVersion{mine, std::nullopt, std::nullopt};
    return FileVersion{mine, open_->hash, std::nullopt};
}

void remove_stale_temporary_files(const QString &path) noexcept
{
    try {
        const std::optional<QString> target = final_target(path);
        if (!target)
            return;
        const QFileInfo info(*target);
        const QString prefix = info.fileName() + temporary_infix;
        const QDir folder = info.absoluteDir();
        const QStringList names =
            folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        const qint64 stale_before_ns = nanoseconds([] {
                                           timespec now{};
                                           clock_gettime(CLOCK_REALTIME, &now);
                                           return now;
                                       }()) -
            std::chrono::nanoseconds(stale_after).count();
        for (const QString &name : names) {
            if (!is_temporary_name(name, prefix))
                continue;
            const QByteArray file = QFile::encodeName(folder.filePath(name));
            const int descriptor = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (descriptor < 0)
                continue;
            struct stat opened { };
            struct stat at_name { };
            if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                nanoseconds(opened.st_mtim) < stale_before_ns && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                ::lstat(file.constData(), &at_name) == 0 && at_name.st_dev == opened.st_dev &&
                at_name.st_ino == opened.st_ino)
                ::unlink(file.constData());
            ::close(descriptor);
        }
    } catch (...) {
        // Only tidying: a folder that cannot be listed is left as it is.
    }
}

#else

// Elsewhere QSaveFile writes the file; the look before the replace then comes before its flush.
struct ReplacingFile::Open {
    explicit Open(const QString &target)
        : file(target)
    { }
    QString path;
    QString target;
    QSaveFile file;
};

ReplacingFile::ReplacingFile(const QString &path)
{
    const std::optional<QString> target = final_target(path);
    if (!target)
        throw StoreError(store_messages::store_unreadable(path, qt_error_string(ELOOP)));
    if (const std::optional<QString> problem = not_a_regular_file(*target))
        throw StoreError(*problem);
    open_ = std::make_unique<Open>(*target);
    open_->path = path;
    open_->target = *target;
    if (!open_->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw StoreError(open_->file.errorString());
}

ReplacingFile::~ReplacingFile()
{
    if (open_->file.isOpen())
        open_->file.cancelWriting();
}

const QString &ReplacingFile::target() const noexcept
{
    return open_->target;
}

void ReplacingFile::write(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = open_->file.write(data, left);
        if (written <= 0)
            throw StoreError(open_->file.errorString());
        data += written;
        left -= written;
    }
}

void ReplacingFile::finish() { }

std::optional<FileVersion> ReplacingFile::put_in_place(bool only_if_absent)
{
    if (only_if_absent && QFileInfo::exists(open_->target))
        return std::nullopt;
    if (!open_->file.commit())
        throw StoreError(open_->file.errorString());
    // Without the hash of what was written, the next save reads the file again to be sure.
    return FileVersion{fingerprint_of(open_->path), std::nullopt, std::nullopt};
}

void remove_stale_temporary_files(const QString &) noexcept { }

#endif

} // namespace recipe
