#include "open_collection.h"

#include "store_error.h"
#include "store_messages.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <exception>
#include <new>
#include <system_error>

namespace recipe {

namespace {

// Events come in bursts (a save creates, renames and removes files in the folder; a sync tool may
// write in several pieces); one look after the burst is enough.
constexpr int follow_delay_ms = 100;

} // namespace

OpenCollection::OpenCollection(const StoreLocation &location, std::chrono::milliseconds lock_timeout, QObject *parent)
    : QObject(parent)
    , store_(location, lock_timeout)
{ }

OpenCollection::~OpenCollection()
{
    if (reading_.valid())
        reading_.wait();
    if (ingredient_reading_.valid())
        ingredient_reading_.wait();
}

OpenCollection::Reading OpenCollection::read_and_list(const QString &path)
{
    Reading reading{read_store_file(path, StoreRead::names_first), {}, std::nullopt};
    try {
        if (reading.store.recipes)
            reading.listed = ListedNames(*reading.store.recipes);
    } catch (const std::bad_alloc &) {
        // Too large to list: taken as a file that cannot be read, kept aside below.
        reading = {StoreReading::unreadable(), {}, std::nullopt};
    }
    // Kept aside at once, on this thread (a large file takes a while to copy), so the user can be
    // told where it is as soon as the window shows, and no save has to copy it first.
    if (reading.store.exists && !reading.store.recipes) {
        reading.unreadable.emplace();
        try {
            reading.unreadable->copy = keep_unreadable_copy(path);
        } catch (const StoreError &failure) {
            reading.unreadable->failure = failure.message();
        }
    }
    return reading;
}

void OpenCollection::start_loading()
{
    QMetaObject::invokeMethod(this, &OpenCollection::read_in_background, Qt::QueuedConnection);
}

void OpenCollection::read_in_background()
{
    if (loaded_ || reading_.valid())
        return;
    start_following();
    try {
        reading_ = std::async(std::launch::async, [this, path = store_.path()] {
            Reading reading = read_and_list(path);
            // Queued to the owner's thread, where the destructor waits for this thread first.
            QMetaObject::invokeMethod(this, &OpenCollection::finish_loading, Qt::QueuedConnection);
            return reading;
        });
    } catch (const std::system_error &) {
        finish_loading(); // no thread to be had: read on this one
    }
}

void OpenCollection::finish_loading()
{
    if (loaded_)
        return;
    if (!reading_.valid())
        start_following();
    take_reading(reading_.valid() ? reading_.get() : read_and_list(store_.path()));
}

void OpenCollection::take_reading(Reading reading)
{
    loaded_ = true;
    recipes_ = store_.load(std::move(reading.store));
    listed_ = std::move(reading.listed);
    unreadable_at_load_ = std::move(reading.unreadable);
    if (unreadable_at_load_ && unreadable_at_load_->copy)
        store_.unreadable_file_kept();
    // The file was watched before it was read: a change since has been reported, or is on its way.
    if (changed_while_loading_)
        follow_delay_->start();
    if (ingredients_wanted_) {
        ingredients_listed_ = listed_.names();
        start_reading_ingredients();
    }
    Q_EMIT loaded();
}

const RecipeMap &OpenCollection::recipes()
{
    finish_loading();
    return recipes_;
}

const JsonValue *OpenCollection::find(const QString &name)
{
    finish_loading();
    if (!recipes_.is_checked() && !recipes_.builds(name)) {
        give_up_unreadable_file();
        return nullptr;
    }
    return recipes_.find(name);
}

ListedNames OpenCollection::take_listed_names()
{
    return std::exchange(listed_, ListedNames());
}

std::optional<KeptStoreCopy> OpenCollection::apply(const RecipeChange &change)
{
    finish_loading();
    check_recipes();
    recipes_changed();
    return store_.save_change(recipes_, change);
}

std::optional<KeptStoreCopy> OpenCollection::apply(const RecipeChange &change, RecipeChange &undo)
{
    finish_loading();
    follow_now();
    check_recipes();
    undo = undo_change(recipes_, change);
    recipes_changed();
    return store_.save_change(recipes_, change);
}

void OpenCollection::follow_now()
{
    if (!loaded_)
        return;
    follow_delay_->stop(); // this look does what a pending one would
    follow_file();
}

void OpenCollection::recipes_changed()
{
    ++generation_;
    ingredients_.reset();
}

void OpenCollection::check_recipes()
{
    if (recipes_.is_checked())
        return;
    if (ingredient_reading_.valid()) {
        // Under way: it checks every text, so its answer is waited for rather than worked out twice.
        // The ingredients it read are let go: the recipes are about to change.
        const IngredientReading reading = ingredient_reading_.get();
        if (ingredient_generation_ == generation_) {
            if (reading.readable)
                recipes_.take_check(reading.in_written_form);
            else
                give_up_unreadable_file();
            return;
        }
    }
    if (!recipes_.check())
        give_up_unreadable_file();
}

void OpenCollection::give_up_unreadable_file()
{
    recipes_ = RecipeMap();
    recipes_changed();
    store_.loaded_file_unreadable(store_messages::store_not_recipes(path()));
    // Kept aside at once, as when the reading finds the file unreadable.
    UnreadableAtLoad unreadable;
    try {
        unreadable.copy = keep_unreadable_copy(path());
        store_.unreadable_file_kept();
    } catch (const StoreError &failure) {
        unreadable.failure = failure.message();
    }
    unreadable_at_load_ = std::move(unreadable);
    // Queued: this may be found while the window is in the middle of showing a recipe.
    QMetaObject::invokeMethod(this, &OpenCollection::found_unreadable, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &OpenCollection::changed_on_disk, Qt::QueuedConnection);
}

void OpenCollection::read_ingredients(const QStringList &listed)
{
    ingredients_wanted_ = true;
    if (!loaded_)
        return;
    ingredients_listed_ = listed;
    if (ingredients_ || ingredient_reading_.valid())
        return;
    start_reading_ingredients();
}

void OpenCollection::start_reading_ingredients()
{
    ingredient_generation_ = generation_;
    try {
        ingredient_reading_ =
            std::async(std::launch::async, [this, texts = recipes_.texts(), listed = ingredients_listed_] {
                IngredientReading reading = recipe::read_ingredients(texts, listed);
                // Queued to the owner's thread, where the destructor waits for this thread first.
                QMetaObject::invokeMethod(this, &OpenCollection::ingredients_done, Qt::QueuedConnection);
                return reading;
            });
    } catch (const std::system_error &) {
        // No thread to be had: the search goes on by name alone until the next request.
    }
}

std::optional<ListedIngredients> OpenCollection::take_ingredients()
{
    return std::exchange(ingredients_, std::nullopt);
}

void OpenCollection::ingredients_done()
{
    if (!ingredient_reading_.valid())
        return; // taken by a save meanwhile
    IngredientReading reading = ingredient_reading_.get();
    if (ingredient_generation_ != generation_) {
        start_reading_ingredients(); // read for recipes that have changed since
        return;
    }
    if (!recipes_.is_checked()) {
        if (!reading.readable) {
            give_up_unreadable_file();
            return;
        }
        recipes_.take_check(reading.in_written_form);
    }
    ingredients_ = std::move(reading.ingredients);
    Q_EMIT ingredients_read();
}

void OpenCollection::start_following()
{
    if (watcher_)
        return;
    watcher_ = new QFileSystemWatcher(this);
    follow_delay_ = new QTimer(this);
    follow_delay_->setSingleShot(true);
    follow_delay_->setInterval(follow_delay_ms);
    connect(watcher_, &QFileSystemWatcher::fileChanged, follow_delay_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, follow_delay_, qOverload<>(&QTimer::start));
    connect(follow_delay_, &QTimer::timeout, this, &OpenCollection::follow_file);
    // Before the reading, so that no change after it goes unreported. Looking at the file after the
    // reading instead would cost a second read of a file whose times cannot rule out a change (one
    // that another program wrote in place), on this thread.
    watch_file();
}

void OpenCollection::watch_file()
{
    // A replace through a temporary file ends the watch on the file it replaced; the folder's
    // watch brings news of the new file, or of one that appears, and the file is watched again.
    const QString &file = store_.path();
    const QString folder = QFileInfo(file).absolutePath();
    if (!watcher_->directories().contains(folder) && QFileInfo(folder).isDir())
        watcher_->addPath(folder);
    if (!watcher_->files().contains(file) && QFileInfo(file).isFile())
        watcher_->addPath(file);
}

void OpenCollection::follow_file()
{
    if (!loaded_) {
        changed_while_loading_ = true; // looked at once the reading is in
        return;
    }
    // Called from the event loop: nothing may escape. A failure to look leaves the recipes as
    // they were; the next change event or save looks again.
    try {
        watch_file();
        std::optional<RecipeMap> now = store_.reload_if_changed();
        if (!now)
            return;
        recipes_ = std::move(*now);
        recipes_changed();
    } catch (const std::exception &) {
        return;
    }
    Q_EMIT changed_on_disk();
}

} // namespace recipe
