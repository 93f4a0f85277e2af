#pragma once

#include "ingredient_index.h"
#include "listed_names.h"
#include "recipe_change.h"
#include "recipe_map.h"
#include "recipe_store.h"
#include "store_location.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <future>
#include <optional>

class QFileSystemWatcher;
class QTimer;

namespace recipe {

// The collection a window has open: the store file, the recipes read from it, the reading at
// start-up on another thread, following the file when another window, a sync tool or a hand edit
// changes it, and reading every recipe's ingredient names for the search. It tells its owner by
// signals and never calls back into it.
//
// Lifecycle: start_loading() reads the file on another thread once the event loop runs; when the
// reading ends, the event loop takes it in and `loaded` is emitted once. Anything that needs the
// recipes before then (recipes(), find(), apply()) takes the reading in at once, waiting for the
// thread, or reading on the caller's thread when no reading has begun; `loaded` is then emitted
// from inside that call. The file is watched from before the reading, and once loaded,
// `changed_on_disk` is emitted after recipes() took in what another writer left in it.
// Single-threaded use: every member runs on the thread that owns the object.
//
// The reading at start-up is names first (scan_recipe_map): the names are read and listed, and the
// recipes' text is checked only when it is needed: a recipe's own text when find() builds it, every
// text when the ingredients are read or, at the latest, before the first save. A text found not to
// be in the store's dialect makes the file one that cannot be read, as if it had been found so at
// start-up: recipes() becomes empty, `changed_on_disk` follows (queued), and the first save keeps
// the file aside and says so. Files read later (another writer's) are checked in full at once.
//
// A store file that exists but cannot be read is copied aside by the reading itself, before anything
// can touch it, or as soon as a text read names first is found unreadable (`found_unreadable`
// follows); the collection then starts empty and the next save replaces the file.
class OpenCollection : public QObject {
    Q_OBJECT

public:
    // The store file that could not be read when the collection was loaded. `copy` is the full path
    // of the copy kept aside; nullopt when copying failed, and `failure` says why (every save then
    // tries the copy first and fails rather than write over the file).
    struct UnreadableAtLoad {
        std::optional<QString> copy;
        QString failure;
    };

    explicit OpenCollection(const StoreLocation &location,
                            std::chrono::milliseconds lock_timeout = RecipeStore::default_lock_timeout,
                            QObject *parent = nullptr);
    // Waits for a reading still running: it posts to this object when it ends.
    ~OpenCollection() override;

    OpenCollection(const OpenCollection &) = delete;
    OpenCollection &operator=(const OpenCollection &) = delete;

    const QString &path() const noexcept { return store_.path(); }

    // Queues the reading: it begins on another thread once the event loop runs, so that it does not
    // compete with building and drawing the window on a machine with few cores.
    void start_loading();
    bool is_loaded() const noexcept { return loaded_; }
    // Takes the reading in now (see the lifecycle above); nothing when it is in already.
    void finish_loading();

    // The recipes as last read, written or followed; takes the reading in first.
    const RecipeMap &recipes();
    // The value of the recipe `name`, built on first use; nullptr when absent, or when its text is
    // found unreadable (see above: the recipes are then none).
    const JsonValue *find(const QString &name);
    // The names of the recipes read at start-up, sorted for a list on the reading thread; once,
    // after `loaded` (empty afterwards).
    ListedNames take_listed_names();
    // Set once loaded when the store file could not be read, or once a text read names first was
    // found unreadable.
    const std::optional<UnreadableAtLoad> &unreadable_at_load() const noexcept { return unreadable_at_load_; }

    // Applies one command's change and writes it to the file as it is now (another writer's
    // recipes stay; recipes() becomes what was written). Throws StoreError when the write fails:
    // recipes() then holds the change, which the next successful apply() writes too. Returns the
    // copy of an unreadable store file kept aside by this save, once.
    std::optional<KeptStoreCopy> apply(const RecipeChange &change);
    // The same, and sets `undo` to the change that takes this one back (undo_change), even when the
    // write then fails. The file is looked at first (follow_now), so `undo` is made for the recipes
    // as they are on disk: it never removes a recipe another writer stored meanwhile under a name
    // this change replaces, and brings back that writer's version of it.
    std::optional<KeptStoreCopy> apply(const RecipeChange &change, RecipeChange &undo);

    // Looks at the file now, as a change event would make it do, so recipes() holds what another
    // writer left there; emits `changed_on_disk` when it took something in. Once loaded; never throws.
    void follow_now();

    // Starts reading every recipe's ingredient names for the search, on another thread, for the
    // names `listed` in their order (those of a ListedNames of recipes()), unless they are read or
    // being read for the recipes as they are; `ingredients_read` follows. Asked before the store is
    // loaded, they are read once it is, for the names as listed by the reading. When the recipes
    // change meanwhile, the reading starts over, for the names asked for last.
    void read_ingredients(const QStringList &listed);
    // What that reading found (ListedIngredients in ingredient_index.h), once, after
    // `ingredients_read`; nullopt when the recipes changed since.
    std::optional<ListedIngredients> take_ingredients();
    // A reading of the ingredients is under way, or ended and not taken yet.
    bool is_reading_ingredients() const noexcept { return ingredient_reading_.valid() || ingredients_.has_value(); }

Q_SIGNALS:
    void loaded();
    void changed_on_disk();
    void ingredients_read();
    // The recipes read names first held a text that cannot be read: they are none now, and
    // unreadable_at_load() says where the file was kept aside.
    void found_unreadable();

private:
    struct Reading {
        StoreReading store;
        ListedNames listed;
        std::optional<UnreadableAtLoad> unreadable;
    };
    static Reading read_and_list(const QString &path);

    void read_in_background();
    void take_reading(Reading reading);
    // Watches the file from before the reading, once.
    void start_following();
    void watch_file();
    void follow_file();

    // The recipes changed: what was read of them no longer holds.
    void recipes_changed();
    // Checks every text of recipes read names first, before they are written.
    void check_recipes();
    // A text of the recipes read at start-up is not in the dialect.
    void give_up_unreadable_file();
    void start_reading_ingredients();
    // Takes in the ingredient reading when it ended for the recipes as they are.
    void ingredients_done();

    RecipeStore store_;
    std::future<Reading> reading_; // the reading thread's, until taken in
    bool loaded_ = false;
    RecipeMap recipes_;
    std::uint64_t generation_ = 0; // counts the changes of recipes_
    ListedNames listed_;
    std::optional<UnreadableAtLoad> unreadable_at_load_;
    bool ingredients_wanted_ = false;
    QStringList ingredients_listed_; // the names they are wanted for
    std::future<IngredientReading> ingredient_reading_; // until taken in
    std::uint64_t ingredient_generation_ = 0; // of the recipes being read
    std::optional<ListedIngredients> ingredients_;
    QFileSystemWatcher *watcher_ = nullptr;
    QTimer *follow_delay_ = nullptr; // one look at the file after a burst of change events
    bool changed_while_loading_ = false; // a change event came before the reading was taken in
};

} // namespace recipe
