#pragma once

#include "file_fingerprint.h"
#include "recipe_change.h"
#include "recipe_map.h"
#include "store_location.h"
#include "store_messages.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace recipe {

// A store file that could not be read, copied aside before a save replaced it.
struct KeptStoreCopy {
    QString path;
    // True when this store has never read or written the file successfully (it was unreadable at
    // load); false when another writer left it unreadable later.
    bool unreadable_since_load = true;

    friend bool operator==(const KeptStoreCopy &, const KeptStoreCopy &) = default;
};

// The store file as read at one moment: absent, unreadable, or its map; with the fingerprint of
// what was read. A reading touches no RecipeStore, so it may be made on any thread; the store that
// is to own it takes it in with RecipeStore::load(StoreReading).
struct StoreReading {
    bool exists = false;
    FileFingerprint fingerprint;
    std::optional<RecipeMap> recipes; // nullopt when the file is absent or cannot be read
    // When their fingerprint alone could miss a later change (see later_changes_show()): the bytes
    // read (shared with the map), or for a file that could not be read, their hash.
    std::optional<QByteArray> content;
    std::optional<std::size_t> content_hash;
    // Why a file that is there could not be read, a sentence for the user (it names the path); empty
    // when the file was read or is absent. The window shows it: the recipes it holds are not shown,
    // and saves keep the file aside or, for a path that is not a regular file, refuse to write.
    QString problem;

    // A file there that could not be read, taken at no known moment: the next save keeps it aside.
    // The file as read, for a later look at whether it changed.
    FileVersion version() const { return {fingerprint, content_hash, content}; }

    static StoreReading unreadable() { return unreadable(store_messages::store_too_large()); }
    static StoreReading unreadable(QString problem)
    {
        return {true, {}, std::nullopt, std::nullopt, std::nullopt, std::move(problem)};
    }
};

// How read_store_file reads the recipes: checked in full (parse_recipe_map), or names first
// (scan_recipe_map: their text is checked later, before the first save; for the reading at
// start-up, see OpenCollection).
enum class StoreRead { checked, names_first };

// Reads the store file at `path`. Never fails and never waits: a path that exists but is not a
// regular file (a folder, a named pipe, a device, a link to one) is not opened and reads as a file
// that cannot be read, as does a file too large for the memory left; so no save overwrites it.
// A path with nothing at it (or a link that leads nowhere) reads as absent.
StoreReading read_store_file(const QString &path, StoreRead how = StoreRead::checked) noexcept;

// For tests of a window that reads the store on another thread: `hook` is called at the start of
// every read_store_file, on the thread that reads, and may wait there to hold the reading back.
// An empty hook (the default) removes it. Safe to set while readings run.
void set_store_reading_hook(std::function<void()> hook);
// Copies the store file at `path` to the first free "<path>.unreadable-N", as a save does before it
// replaces a file it could not read, and returns the copy's full path. For a caller that keeps an
// unreadable file aside as soon as it finds it (RecipeStore::unreadable_file_kept tells the store).
// Throws StoreError.
QString keep_unreadable_copy(const QString &path);

// The store file, shared with any number of other writers: other windows on the same file, a sync
// tool, a hand edit. Load never fails; a save replaces the whole file atomically or not at all.
//
// The store remembers the file as it last read or wrote it (a FileVersion), so a save can tell
// whether anyone else wrote it since. Saves of one command's change (save_change) run under a lock
// file beside the store, "<store>.lock", so two such saves never interleave; and right before its
// new file replaces the store, such a save looks again, so a program that does not take the lock
// (a sync tool) and replaced the file meanwhile is merged rather than overwritten.
//
// The store's path may be a symbolic link to a regular file elsewhere (a sync folder): it is read
// through the link, and saves replace the file the link leads to, so the link stays.
class RecipeStore {
public:
    static constexpr std::chrono::milliseconds default_lock_timeout{5000};
    // How many times save_change writes anew because another program replaced the file between its
    // look and its replace, before it gives up.
    static constexpr int replace_attempts = 5;

    // With MissingFolder::create a save first creates the store's folder when it is missing;
    // otherwise a missing folder fails the save. lock_timeout: how long save_change waits for
    // another writer's lock before it fails.
    explicit RecipeStore(QString path, MissingFolder missing_folder = MissingFolder::fail,
                         std::chrono::milliseconds lock_timeout = default_lock_timeout);
    explicit RecipeStore(const StoreLocation &location, std::chrono::milliseconds lock_timeout = default_lock_timeout);

    const QString &path() const noexcept { return path_; }

    // A missing file gives an empty map. A file that exists but cannot be read (not UTF-8, not the
    // dialect, a byte-order mark, top level not an object, nested too deeply, not a regular file)
    // also gives an empty map, and is remembered so the next save keeps it instead of overwriting
    // it; read_problem() tells why. Also removes the temporary files that saves killed before
    // their rename left beside the store (see remove_stale_temporary_files()). Never throws.
    RecipeMap load();
    // The same for a reading of this store's file made earlier, on any thread.
    RecipeMap load(StoreReading reading);
    // The unreadable file the last load found has been copied aside already (keep_unreadable_copy),
    // so the next save replaces it without keeping another copy.
    void unreadable_file_kept() noexcept { keep_before_save_ = false; }

    // Why the file could not be read the last time this store read it (load, reload_if_changed, a
    // save's merge), a sentence for the user; empty when it was read, or was absent.
    const QString &read_problem() const noexcept { return read_problem_; }

    // The recipes last loaded, read names first, turned out not to be readable when their text was
    // checked, before any save: from now on the store is as after loading a file that cannot be
    // read (the next save keeps it aside, as unreadable since it was loaded, unless
    // unreadable_file_kept() follows); `problem` says why.
    void loaded_file_unreadable(const QString &problem);

    // Replaces the store with exactly this map, whatever another writer put there since.
    // Writes through a temporary file in the same folder that then replaces the store.
    // After a failed load, the first save first copies the unreadable file to a new name beside the
    // store ("recipes.json.unreadable-1", "-2", ... whichever does not exist yet) and returns the
    // full path of that copy, once, from the save that succeeded; otherwise nullopt.
    // Throws StoreError on failure, leaving the store file as it was.
    std::optional<QString> save(const RecipeMap &recipes);

    // Applies one command's change to `recipes` and writes it, under the lock:
    // - when the file is as this store last read or wrote it (or absent), writes `recipes` whole,
    //   exactly as save() does, with no further read;
    // - when another writer changed it, reads it again, applies this change (and any change whose
    //   write failed before, still pending) to what it holds now, writes that, and `recipes`
    //   becomes that map: a replaced name keeps its place in the file as it is now, a new name
    //   goes to its end, every other recipe stays as the other writer left it;
    // - when the file on disk cannot be read, copies it aside as save() does and writes `recipes`.
    // Right before the new file replaces the store, the file there is looked at again; when another
    // program replaced or changed it since the look above, the save starts over from what is there
    // now (up to replace_attempts times in all). What such a program can still lose is a replace
    // that lands between that last look and the rename, a few microseconds.
    // Returns the copy kept aside, once, from the save that succeeded.
    // Throws StoreError when the write fails, the path is not a regular file, the lock cannot be
    // taken or another writer holds it past the timeout, or the file was replaced on every attempt;
    // the file is then as it was, `recipes` holds the change, and the change stays pending, so the
    // next successful save writes it too.
    std::optional<KeptStoreCopy> save_change(RecipeMap &recipes, const RecipeChange &change);

    // When another writer changed the file since this store last read or wrote it: the map it
    // holds now, with any pending change applied on top. nullopt when there is nothing new to
    // show: the file is unchanged, gone, or cannot be read (then the next save keeps it aside).
    // Never writes.
    std::optional<RecipeMap> reload_if_changed();

    // For fault injection in tests: called by every save after its new file is written and flushed,
    // right before the look that precedes the replace (in save_change, once per attempt).
    void set_before_replace(std::function<void()> hook) { before_replace_ = std::move(hook); }

private:
    struct Expected;
    // Copies the file aside first when it was found unreadable; then writes. With an expectation,
    // puts the new file in place only while the file at the path still meets it, and returns false
    // (nothing replaced) when it does not.
    bool write(const RecipeMap &recipes, const Expected *expected = nullptr);
    void take_reading_state(const StoreReading &reading);
    void create_missing_folder() const;

    QString path_;
    MissingFolder missing_folder_;
    std::chrono::milliseconds lock_timeout_;
    FileVersion known_; // the file as last read or written; fingerprint.exists is false when unknown
    QString read_problem_;
    std::function<void()> before_replace_;
    bool read_or_written_ = false; // the file was read or written successfully at least once
    bool keep_before_save_ = false;
    std::optional<KeptStoreCopy> kept_copy_;
    std::vector<RecipeChange> pending_; // applied to the caller's map, not yet written
};

} // namespace recipe
