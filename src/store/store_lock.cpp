#include "store_lock.h"

#include "store_error.h"
#include "store_messages.h"

#include <QFile>

#include <thread>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <QLockFile>
#endif

namespace recipe {

namespace {

QString lock_path_of(const QString &store_path)
{
    return store_path + QStringLiteral(".lock");
}

[[noreturn]] void throw_held(const QString &lock_path, std::chrono::milliseconds timeout)
{
    throw StoreError(store_messages::lock_held(lock_path, timeout));
}

constexpr std::chrono::milliseconds poll_interval{10};

} // namespace

#if defined(Q_OS_UNIX)

// flock() on the lock file: the system drops it when the holder's descriptor closes, at exit or
// at a kill. The holder removes the file before it lets go; a taker that locked a file removed
// meanwhile finds another file (or none) at the path and tries again, so two holders never
// hold different files at one time.
struct StoreLock::Held {
    QByteArray path;
    int descriptor = -1;
};

StoreLock::StoreLock(const QString &store_path, std::chrono::milliseconds timeout)
{
    const QString lock_path = lock_path_of(store_path);
    const QByteArray path = QFile::encodeName(lock_path);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Never through a symbolic link (which could lead a lock file anywhere), and never waiting
        // on a named pipe put in its place.
        const int descriptor = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (descriptor < 0) {
            const int failure = errno;
            if (failure == EINTR)
                continue;
            if (failure == ELOOP || failure == EISDIR)
                throw StoreError(store_messages::lock_not_a_plain_file(lock_path));
            throw StoreError(store_messages::lock_failed(lock_path, qt_error_string(failure)));
        }
        struct stat locked { };
        if (::fstat(descriptor, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            ::close(descriptor);
            throw StoreError(store_messages::lock_not_a_plain_file(lock_path));
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            struct stat at_path { };
            if (::lstat(path.constData(), &at_path) == 0 && locked.st_dev == at_path.st_dev &&
                locked.st_ino == at_path.st_ino) {
                held_ = std::make_unique<Held>(Held{path, descriptor});
                return;
            }
            ::close(descriptor); // the holder before removed it; lock the file at the path now
            continue;
        }
        const int failure = errno;
        ::close(descriptor);
        if (failure != EWOULDBLOCK && failure != EINTR)
            throw StoreError(store_messages::lock_failed(lock_path, qt_error_string(failure)));
        if (std::chrono::steady_clock::now() >= deadline)
            throw_held(lock_path, timeout);
        std::this_thread::sleep_for(poll_interval);
    }
}

StoreLock::~StoreLock()
{
    if (!held_)
        return;
    ::unlink(held_->path.constData());
    ::close(held_->descriptor);
}

#else

// QLockFile elsewhere: it takes over a lock whose holder is no longer running.
struct StoreLock::Held {
    explicit Held(const QString &path)
        : lock(path)
    { }
    QLockFile lock;
};

StoreLock::StoreLock(const QString &store_path, std::chrono::milliseconds timeout)
{
    auto held = std::make_unique<Held>(lock_path_of(store_path));
    if (held->lock.tryLock(int(timeout.count()))) {
        held_ = std::move(held);
        return;
    }
    if (held->lock.error() == QLockFile::LockFailedError)
        throw_held(lock_path_of(store_path), timeout);
    throw StoreError(store_messages::lock_failed(lock_path_of(store_path), qt_error_string(-1)));
}

StoreLock::~StoreLock() = default;

#endif

} // namespace recipe
