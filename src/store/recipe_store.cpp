#include "recipe_store.h"

#include "store_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace recipe {

namespace {

bool name_taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // exists() is false for a dangling link
}

// Copies the store to the first free "<store>.unreadable-N". QFile::copy refuses an existing target
// and renames its temporary copy without replacing, so a name taken meanwhile is never overwritten.
QString keep_copy_of(const QString &path)
{
    for (int n = 1;; ++n) {
        QString candidate = path + QStringLiteral(".unreadable-") + QString::number(n);
        if (name_taken(candidate))
            continue;
        QFile source(path);
        if (source.copy(candidate))
            return candidate;
        if (!name_taken(candidate))
            throw StoreError(source.errorString());
    }
}

// Asks for the fresh memory a large store is read into to be mapped in huge pages where the system
// offers them. Otherwise each 4 KB page costs a fault as the read first touches it, and on a virtual
// machine those faults can take longer than reading and checking the bytes. Only a hint.
void prefer_huge_pages([[maybe_unused]] char *data, [[maybe_unused]] qsizetype size)
{
#ifdef Q_OS_LINUX
    constexpr qsizetype huge_page = qsizetype(2) << 20;
    const auto page = qsizetype(sysconf(_SC_PAGESIZE));
    const auto address = qsizetype(reinterpret_cast<std::uintptr_t>(data));
    const qsizetype skipped = (page - address % page) % page; // up to the first whole page
    const qsizetype length = (size - skipped) / page * page;
    if (length >= 2 * huge_page)
        madvise(data + skipped, std::size_t(length), MADV_HUGEPAGE);
#endif
}

// The map keeps these bytes, so they are read into a buffer of their exact size (readAll leaves
// up to half of its buffer unused).
std::optional<QByteArray> read_whole(QFile &file)
{
    QByteArray bytes(file.size(), Qt::Uninitialized);
    prefer_huge_pages(bytes.data(), bytes.size());
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break; // the file shrank since size() was asked
        filled += qsizetype(got);
    }
    bytes.truncate(filled);
    const QByteArray rest = file.readAll(); // or grew
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    bytes += rest;
    return bytes;
}

// The folder and any missing parents; one that exists already is no failure.
void create_folder_of(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), error);
    if (error)
        throw StoreError(QString::fromLocal8Bit(error.message()));
}

void write_whole_file(const QString &path, const RecipeMap &recipes)
{
    QSaveFile file(path);
    // Unbuffered, so every write reaches the system now and its count is the real one: a buffered
    // short write can go unnoticed by commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw StoreError(file.errorString());
    try {
        write_recipe_map(recipes, native_line_ending, [&file](QByteArrayView piece) {
            const char *data = piece.data();
            qint64 left = piece.size();
            while (left > 0) {
                // A short write (a file-size limit, a full disk) reports no error; the next one does.
                const qint64 written = file.write(data, left);
                if (written <= 0)
                    throw StoreError(file.errorString());
                data += written;
                left -= written;
            }
        });
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw StoreError(file.errorString());
}

} // namespace

RecipeStore::RecipeStore(QString path, MissingFolder missing_folder)
    : path_(std::move(path))
    , missing_folder_(missing_folder)
{ }

RecipeStore::RecipeStore(const StoreLocation &location)
    : RecipeStore(location.file, location.missing_folder)
{ }

RecipeMap RecipeStore::load()
{
    keep_before_save_ = false;
    QFile file(path_);
    if (!file.exists())
        return {};
    keep_before_save_ = true;
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::optional<QByteArray> bytes = read_whole(file);
    if (!bytes)
        return {};
    std::optional<RecipeMap> recipes = parse_recipe_map(std::move(*bytes));
    if (!recipes)
        return {};
    keep_before_save_ = false;
    return std::move(*recipes);
}

std::optional<QString> RecipeStore::save(const RecipeMap &recipes)
{
    if (keep_before_save_) {
        if (QFileInfo::exists(path_))
            kept_copy_ = keep_copy_of(path_);
        keep_before_save_ = false;
    }
    if (missing_folder_ == MissingFolder::create)
        create_folder_of(path_);
    write_whole_file(path_, recipes);
    return std::exchange(kept_copy_, std::nullopt);
}

} // namespace recipe
