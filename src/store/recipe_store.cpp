#include "recipe_store.h"

#include "regular_file.h"
#include "replacing_file.h"
#include "store_error.h"
#include "store_lock.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <mutex>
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

// The folder and any missing parents; one that exists already is no failure.
void create_folder_of(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), error);
    if (error)
        throw StoreError(QString::fromLocal8Bit(error.message()));
}

} // namespace

// What a save expects at the store's path right before its file replaces it.
struct RecipeStore::Expected {
    bool absent = false; // nothing there
    FileVersion version; // otherwise this version
    // For a file that could not be read, whose content is not known: the fingerprint must match.
    bool fingerprint_only = false;

    bool met_by(const QString &path) const
    {
        if (fingerprint_only)
            return version.fingerprint.exists && fingerprint_of(path) == version.fingerprint;
        if (look_at(path, version) != FileLook::as_known)
            return false;
        // After a look at the bytes, once more at the times, so that what is left before the rename
        // stays a few system calls.
        return later_changes_show(version.fingerprint) || fingerprint_of(path) == version.fingerprint;
    }
};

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

namespace {

std::mutex reading_hook_mutex;
std::function<void()> reading_hook; // guarded by reading_hook_mutex

void call_reading_hook() noexcept
{
    std::function<void()> hook;
    {
        const std::lock_guard lock(reading_hook_mutex);
        hook = reading_hook;
    }
    if (!hook)
        return;
    try {
        hook();
    } catch (...) {
        // A test's hook that throws only ends its wait.
    }
}

} // namespace

void set_store_reading_hook(std::function<void()> hook)
{
    const std::lock_guard lock(reading_hook_mutex);
    reading_hook = std::move(hook);
}

StoreReading read_store_file(const QString &path, StoreRead how) noexcept
{
    call_reading_hook();
    try {
        RegularFileRead read = read_regular_file(path);
        switch (read.outcome) {
        case RegularFileRead::Outcome::absent:
            return {};
        case RegularFileRead::Outcome::not_a_file:
        case RegularFileRead::Outcome::failed:
            return {true, read.fingerprint, std::nullopt, std::nullopt, std::nullopt, std::move(read.problem)};
        case RegularFileRead::Outcome::read:
            break;
        }
        StoreReading reading{true, read.fingerprint, std::nullopt, std::nullopt, std::nullopt, {}};
        if (!later_changes_show(read.fingerprint))
            reading.content = read.bytes;
        reading.recipes = how == StoreRead::names_first ? scan_recipe_map(std::move(read.bytes))
                                                        : parse_recipe_map(std::move(read.bytes));
        if (!reading.recipes) {
            reading.problem = store_messages::store_not_recipes(path);
            if (reading.content) {
                // Not held for the run: its hash does as well for a look at whether it changed.
                reading.content_hash = content_hash(*reading.content);
                reading.content.reset();
            }
        }
        return reading;
    } catch (const std::bad_alloc &) {
        try {
            StoreReading reading = StoreReading::unreadable(store_messages::store_too_large(path));
            reading.fingerprint = fingerprint_of(path);
            return reading;
        } catch (const std::bad_alloc &) {
            return StoreReading::unreadable();
        }
    }
}

QString keep_unreadable_copy(const QString &path)
{
    return keep_copy_of(path);
}

RecipeMap RecipeStore::load()
{
    return load(read_store_file(path_));
}

RecipeMap RecipeStore::load(StoreReading reading)
{
    remove_stale_temporary_files(path_);
    pending_.clear();
    take_reading_state(reading);
    if (!reading.recipes)
        return {};
    read_or_written_ = true;
    return std::move(*reading.recipes);
}

void RecipeStore::loaded_file_unreadable(const QString &problem)
{
    keep_before_save_ = true;
    read_or_written_ = false;
    read_problem_ = problem;
}

void RecipeStore::take_reading_state(const StoreReading &reading)
{
    known_ = reading.version();
    read_problem_ = reading.problem;
    keep_before_save_ = reading.exists && !reading.recipes;
}

bool RecipeStore::write(const RecipeMap &recipes, const Expected *expected)
{
    create_missing_folder();
    // First, so that a path that is not a regular file is refused before anything copies it.
    ReplacingFile file(path_);
    if (keep_before_save_) {
        if (QFileInfo::exists(path_))
            kept_copy_ = KeptStoreCopy{keep_copy_of(path_), !read_or_written_};
        keep_before_save_ = false;
    }
    write_recipe_map(recipes, native_line_ending, [&file](QByteArrayView piece) { file.write(piece); });
    file.finish();
    if (before_replace_)
        before_replace_();

    // The look right before the rename: from here to the rename, a few system calls, is all the
    // time another program's replace could still be lost in.
    const bool only_if_absent = expected && expected->absent;
    if (expected && !only_if_absent && !expected->met_by(path_))
        return false;
    const std::optional<FileVersion> placed = file.put_in_place(only_if_absent);
    if (!placed)
        return false;
    known_ = *placed;
    read_or_written_ = true;
    read_problem_.clear();
    pending_.clear();
    return true;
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
    for (int attempt = 0; attempt < replace_attempts; ++attempt) {
        const FileLook look = look_at(path_, known_);
        if (look != FileLook::changed) {
            // As this store left it, or absent: its map is written as it stands, with no read.
            const Expected expected{look == FileLook::absent, known_};
            if (write(recipes, &expected))
                return std::exchange(kept_copy_, std::nullopt);
            continue;
        }
        StoreReading current = read_store_file(path_);
        if (!current.exists)
            continue; // gone since the look: look again
        if (!current.recipes) {
            // Unreadable now: keep it aside and write what this window holds.
            read_problem_ = current.problem;
            keep_before_save_ = true;
            const Expected expected{false, current.version(), true};
            if (write(recipes, &expected))
                return std::exchange(kept_copy_, std::nullopt);
            continue;
        }
        keep_before_save_ = false; // whatever was unreadable has been replaced by a readable file
        for (const RecipeChange &each : pending_)
            apply_change(*current.recipes, each);
        const Expected expected{false, current.version()};
        if (write(*current.recipes, &expected)) {
            recipes = std::move(*current.recipes);
            return std::exchange(kept_copy_, std::nullopt);
        }
    }
    throw StoreError(store_messages::store_replaced_during_save(path_, replace_attempts));
}

std::optional<RecipeMap> RecipeStore::reload_if_changed()
{
    if (look_at(path_, known_) != FileLook::changed)
        return std::nullopt;
    StoreReading current = read_store_file(path_);
    if (!current.exists)
        return std::nullopt;
    take_reading_state(current);
    if (!current.recipes)
        return std::nullopt;
    read_or_written_ = true;
    for (const RecipeChange &each : pending_)
        apply_change(*current.recipes, each);
    return std::move(current.recipes);
}

} // namespace recipe
