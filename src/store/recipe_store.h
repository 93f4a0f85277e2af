#pragma once

#include "recipe_map.h"
#include "store_location.h"

#include <QString>

#include <optional>

namespace recipe {

// The store file. Load never fails; a save replaces the whole file atomically or not at all.
class RecipeStore {
public:
    // With MissingFolder::create a save first creates the store's folder when it is missing;
    // otherwise a missing folder fails the save.
    explicit RecipeStore(QString path, MissingFolder missing_folder = MissingFolder::fail);
    explicit RecipeStore(const StoreLocation &location);

    const QString &path() const noexcept { return path_; }

    // A missing file gives an empty map. A file that exists but cannot be read (not UTF-8, not the
    // dialect, a byte-order mark, top level not an object, nested too deeply) also gives an empty
    // map, and is remembered so the next save keeps it instead of overwriting it.
    RecipeMap load();

    // Writes the whole map through a temporary file in the same folder that then replaces the store.
    // After a failed load, the first save first copies the unreadable file to a new name beside the
    // store ("recipes.json.unreadable-1", "-2", ... whichever does not exist yet) and returns the
    // full path of that copy, once, from the save that succeeded; otherwise nullopt.
    // Throws StoreError on failure, leaving the store file as it was.
    std::optional<QString> save(const RecipeMap &recipes);

private:
    QString path_;
    MissingFolder missing_folder_;
    bool keep_before_save_ = false;
    std::optional<QString> kept_copy_;
};

} // namespace recipe
