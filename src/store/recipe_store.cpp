#include "recipe_store.h"

#include "bulk_memory.h"
#include "store_error.h"
#include "store_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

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

// The map keeps these bytes, so they are read into a buffer of their exact size (readAll leaves
// up to half of its buffer unused).
std::optional<QByteArray> read_whole(QFile &file)
{
    QByteArray bytes = bulk_byte_array(file.size());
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

// Writes the map and returns the fingerprint of the file it put in place, or an unknown one (exists
// false, which the next save takes as a change) when another writer replaced it at once.
FileFingerprint write_whole_file(const QString &path, const RecipeMap &recipes)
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
    const FileFingerprint written = fingerprint_of(file);
    if (!file.commit())
        throw StoreError(file.errorString());
    // Putting the file in place moves its status-change time, so the fingerprint is taken again,
    // and kept only if it is still the file written.
    FileFingerprint in_place = fingerprint_of(path);
    if (in_place.device != written.device || in_place.file_id != written.file_id || in_place.size != written.size ||
        in_place.modified_ns != written.modified_ns)
        return {};
    return in_place;
}

} // namespace

RecipeStore::RecipeStore(QString path, MissingFolder missing_folder, std::chrono::milliseconds lock_timeout)
    : path_(std::move(path))
    , missing_folder_(missing_folder)
    , lock_timeout_(lock_timeout)
{ }

RecipeStore::RecipeStore(const StoreLocation &location, std::chrono::milliseconds lock_timeout)
    : RecipeStore(location.file, location.missing_folder, lock_timeout)
{ }

void RecipeStore::create_missing_folder() const
{
    if (missing_folder_ == MissingFolder::create)
        create_folder_of(path_);
}

StoreReading read_store_file(const QString &path, StoreRead how) noexcept
{
    try {
        QFile file(path);
        if (!file.exists())
            return {};
        if (!file.open(QIODevice::ReadOnly))
            return {true, fingerprint_of(path), std::nullopt};
        // Taken from the open file, so a replace between this and the read cannot pass unseen.
        const FileFingerprint fingerprint = fingerprint_of(file);
        std::optional<QByteArray> bytes = read_whole(file);
        if (!bytes)
            return {true, fingerprint, std::nullopt};
        return {true, fingerprint,
                how == StoreRead::names_first ? scan_recipe_map(std::move(*bytes))
                                              : parse_recipe_map(std::move(*bytes))};
    } catch (const std::bad_alloc &) {
        return StoreReading::unreadable();
    }
}

RecipeMap RecipeStore::load()
{
    return load(read_store_file(path_));
}

RecipeMap RecipeStore::load(StoreReading reading)
{
    pending_.clear();
    known_ = reading.fingerprint;
    keep_before_save_ = reading.exists && !reading.recipes;
    if (!reading.recipes)
        return {};
    read_or_written_ = true;
    return std::move(*reading.recipes);
}

void RecipeStore::loaded_file_unreadable()
{
    keep_before_save_ = true;
    read_or_written_ = false;
}

void RecipeStore::write(const RecipeMap &recipes)
{
    if (keep_before_save_) {
        if (QFileInfo::exists(path_))
            kept_copy_ = KeptStoreCopy{keep_copy_of(path_), !read_or_written_};
        keep_before_save_ = false;
    }
    create_missing_folder();
    known_ = write_whole_file(path_, recipes);
    read_or_written_ = true;
    pending_.clear();
}

std::optional<QString> RecipeStore::save(const RecipeMap &recipes)
{
    write(recipes);
    const std::optional<KeptStoreCopy> kept = std::exchange(kept_copy_, std::nullopt);
    return kept ? std::optional<QString>(kept->path) : std::nullopt;
}

std::optional<KeptStoreCopy> RecipeStore::save_change(RecipeMap &recipes, const RecipeChange &change)
{
    apply_change(recipes, change);
    pending_.push_back(change);

    // The lock file lives in the store's folder, so a first save into a new folder creates it first.
    create_missing_folder();
    const StoreLock lock(path_, lock_timeout_);
    const FileFingerprint now = fingerprint_of(path_);
    if (!now.exists || now == known_) {
        write(recipes);
        return std::exchange(kept_copy_, std::nullopt);
    }
    StoreReading current = read_store_file(path_);
    if (!current.recipes) {
        // Unreadable now (or gone since the look): keep it aside and write what this window holds.
        keep_before_save_ = current.exists;
        write(recipes);
        return std::exchange(kept_copy_, std::nullopt);
    }
    keep_before_save_ = false; // whatever was unreadable has been replaced by a readable file
    for (const RecipeChange &each : pending_)
        apply_change(*current.recipes, each);
    write(*current.recipes);
    recipes = std::move(*current.recipes);
    return std::exchange(kept_copy_, std::nullopt);
}

std::optional<RecipeMap> RecipeStore::reload_if_changed()
{
    const FileFingerprint now = fingerprint_of(path_);
    if (!now.exists || now == known_)
        return std::nullopt;
    StoreReading current = read_store_file(path_);
    if (!current.exists)
        return std::nullopt;
    known_ = current.fingerprint;
    keep_before_save_ = !current.recipes;
    if (!current.recipes)
        return std::nullopt;
    read_or_written_ = true;
    for (const RecipeChange &each : pending_)
        apply_change(*current.recipes, each);
    return std::move(current.recipes);
}

} // namespace recipe
