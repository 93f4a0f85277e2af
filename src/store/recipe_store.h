#pragma once

#include "file_fingerprint.h"
#include "recipe_change.h"
#include "recipe_map.h"
#include "store_location.h"

#include <QString>

#include <chrono>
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

    // A file there that could not be read, taken at no known moment: the next save keeps it aside.
    static StoreReading unreadable() { return {true, FileFingerprint{}, std::nullopt}; }
};

// How read_store_file reads the recipes: checked in full (parse_recipe_map), or names first
// (scan_recipe_map: their text is checked later, before the first save; for the reading at
// start-up, see OpenCollection).
enum class StoreRead { checked, names_first };

// Reads the store file at `path`. Never fails: a file too large for the memory left counts as one
// that cannot be read, so the next save keeps it aside instead of writing over it.
StoreReading read_store_file(const QString &path, StoreRead how = StoreRead::checked) noexcept;

// The store file, shared with any number of other writers: other windows on the same file, a sync
// tool, a hand edit. Load never fails; a save replaces the whole file atomically or not at all.
//
// The store remembers the file as it last read or wrote it (a FileFingerprint), so a save can tell
// whether anyone else wrote it since. Saves of one command's change (save_change) run under a lock
// file beside the store, "<store>.lock", so two such saves never interleave.
class RecipeStore {
public:
    static constexpr std::chrono::milliseconds default_lock_timeout{5000};

    // With MissingFolder::create a save first creates the store's folder when it is missing;
    // otherwise a missing folder fails the save. lock_timeout: how long save_change waits for
    // another writer's lock before it fails.
    explicit RecipeStore(QString path, MissingFolder missing_folder = MissingFolder::fail,
                         std::chrono::milliseconds lock_timeout = default_lock_timeout);
    explicit RecipeStore(const StoreLocation &location, std::chrono::milliseconds lock_timeout = default_lock_timeout);

    const QString &path() const noexcept { return path_; }

    // A missing file gives an empty map. A file that exists but cannot be read (not UTF-8, not the
    // dialect, a byte-order mark, top level not an object, nested too deeply) also gives an empty
    // map, and is remembered so the next save keeps it instead of overwriting it.
    RecipeMap load();
    // The same for a reading of this store's file made earlier, on any thread.
    RecipeMap load(StoreReading reading);
    // The recipes last loaded, read names first, turned out not to be readable when their text was
    // checked, before any save: from now on the store is as after loading a file that cannot be
    // read (the next save keeps it aside, as unreadable since it was loaded).
    void loaded_file_unreadable();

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
    // Returns the copy kept aside, once, from the save that succeeded.
    // Throws StoreError when the write fails or another writer holds the lock past the timeout;
    // the file is then as it was, `recipes` holds the change, and the change stays pending, so the
    // next successful save writes it too.
    std::optional<KeptStoreCopy> save_change(RecipeMap &recipes, const RecipeChange &change);

    // When another writer changed the file since this store last read or wrote it: the map it
    // holds now, with any pending change applied on top. nullopt when there is nothing new to
    // show: the file is unchanged, gone, or cannot be read (then the next save keeps it aside).
    // Never writes.
    std::optional<RecipeMap> reload_if_changed();

private:
    // Copies the file aside first when it was found unreadable; then writes.
    void write(const RecipeMap &recipes);
    void create_missing_folder() const;

    QString path_;
    MissingFolder missing_folder_;
    std::chrono::milliseconds lock_timeout_;
    FileFingerprint known_; // the file as last read or written; exists is false when unknown
    bool read_or_written_ = false; // the file was read or written successfully at least once
    bool keep_before_save_ = false;
    std::optional<KeptStoreCopy> kept_copy_;
    std::vector<RecipeChange> pending_; // applied to the caller's map, not yet written
};

} // namespace recipe
