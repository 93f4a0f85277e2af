// What stands at the store's path and beside it: things that are not files, links, locks that
// cannot be taken, and the temporary files of saves killed before their rename.
#include "store_test.h"

#include "test_files.h"

#include "recipe_change.h"
#include "recipe_store.h"
#include "store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>

using namespace recipe;
using namespace std::chrono_literals;

namespace {

QStringList names_in(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

RecipeChange put(const QString &name, int servings)
{
    return RecipeChange::put(name, Recipe{NumberValue::integer(servings), {}});
}

QStringList names_of(const QString &path)
{
    const std::optional<RecipeMap> recipes = parse_recipe_map(read_file(path));
    return recipes ? recipes->names() : QStringList{u"<unreadable>"_s};
}

// Dates a file's last modification `age` ago.
void make_old(const QString &path, std::chrono::seconds age)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - age.count(), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Runs `work` on another thread and waits at most ten seconds, so a read that would block for
// ever fails the test instead of hanging it. A named pipe is opened for writing afterwards to let
// a reader stuck on it go.
template<typename Work>
auto within_seconds(Work work, const QString &pipe_to_release) -> std::optional<decltype(work())>
{
    auto result = std::async(std::launch::async, std::move(work));
    if (result.wait_for(10s) == std::future_status::ready)
        return result.get();
    if (!pipe_to_release.isEmpty())
        ::close(::open(QFile::encodeName(pipe_to_release).constData(), O_WRONLY | O_NONBLOCK));
    return std::nullopt;
}

enum class Shape { folder, named_pipe, link_to_device, link_to_named_pipe, link_to_folder, link_loop };

} // namespace

void StoreTest::unusable_store_path_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("said");

    QTest::newRow("a folder") << Shape::folder << u"is a folder, not a file"_s;
    QTest::newRow("a named pipe") << Shape::named_pipe << u"is a named pipe, not a file"_s;
    QTest::newRow("a link to /dev/zero") << Shape::link_to_device << u"is a device, not a file"_s;
    QTest::newRow("a link to a named pipe") << Shape::link_to_named_pipe << u"is a named pipe, not a file"_s;
    QTest::newRow("a link to a folder") << Shape::link_to_folder << u"is a folder, not a file"_s;
    QTest::newRow("links in a loop") << Shape::link_loop << qt_error_string(ELOOP);
}

void StoreTest::unusable_store_path()
{
    QFETCH(Shape, shape);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    const QString elsewhere = dir.filePath(u"elsewhere"_s);
    QString pipe;
    switch (shape) {
    case Shape::folder:
        QVERIFY(QDir(dir.path()).mkdir(u"recipes.json"_s));
        break;
    case Shape::named_pipe:
        pipe = path;
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        break;
    case Shape::link_to_device:
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
        break;
    case Shape::link_to_named_pipe:
        pipe = elsewhere;
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, path));
        break;
    case Shape::link_to_folder:
        QVERIFY(QDir(dir.path()).mkdir(u"elsewhere"_s));
        QVERIFY(QFile::link(elsewhere, path));
        break;
    case Shape::link_loop:
        QVERIFY(QFile::link(elsewhere, path));
        QVERIFY(QFile::link(path, elsewhere));
        break;
    }
    const QStringList before = names_in(dir.path());

    // Read at once, as unreadable, and the reason said; nothing blocks or fills memory.
    const std::optional<StoreReading> reading = within_seconds([path] { return read_store_file(path); }, pipe);
    QVERIFY2(reading, "reading the store did not come back");
    QVERIFY(reading->exists);
    QVERIFY(!reading->recipes);
    QVERIFY2(reading->problem.contains(said), qPrintable(reading->problem));
    QVERIFY2(reading->problem.contains(QDir::toNativeSeparators(path)) ||
                 reading->problem.contains(QDir::toNativeSeparators(elsewhere)),
             qPrintable(reading->problem));

    // Every save refuses with the same reason, and nothing is copied aside or written over.
    const auto saves = [path] {
        RecipeStore store(path);
        RecipeMap recipes = store.load();
        QStringList messages{store.read_problem()};
        try {
            store.save_change(recipes, put(u"Soup"_s, 2));
        } catch (const StoreError &error) {
            messages.append(error.message());
        }
        try {
            store.save(recipes);
        } catch (const StoreError &error) {
            messages.append(error.message());
        }
        return messages;
    };
    const std::optional<QStringList> messages = within_seconds(saves, pipe);
    QVERIFY2(messages, "a save did not come back");
    QCOMPARE(messages->size(), 3);
    for (const QString &message : *messages)
        QVERIFY2(message.contains(said), qPrintable(message));
    QCOMPARE(names_in(dir.path()), before);
    QCOMPARE(QFileInfo(path).isSymLink(), shape != Shape::folder && shape != Shape::named_pipe);
}

void StoreTest::linked_store_is_saved_through_its_link()
{
    // The store beside the program is a link into a sync folder; saves replace the file there and
    // the link stays.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"sync"_s));
    QVERIFY(QDir(dir.path()).mkdir(u"program"_s));
    const QString synced = dir.filePath(u"sync/recipes.json"_s);
    const QString path = dir.filePath(u"program/recipes.json"_s);
    RecipeMap base;
    apply_change(base, put(u"Base"_s, 1));
    write_file(synced, serialise_recipe_map(base));
    QVERIFY(QFile::link(u"../sync/recipes.json"_s, path));
    const QString stale = synced + u".saving-Stale1"_s;
    write_file(stale, "{}");
    make_old(stale, 2min);

    RecipeStore store(path);
    RecipeMap recipes = store.load();
    QCOMPARE(recipes.names(), QStringList{u"Base"_s});
    QCOMPARE(store.save_change(recipes, put(u"Soup"_s, 2)), std::nullopt);
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(names_of(synced), QStringList({u"Base"_s, u"Soup"_s}));

    // The sync tool brings a newer copy into its folder; the next save merges into it.
    RecipeMap from_elsewhere = *parse_recipe_map(read_file(synced));
    apply_change(from_elsewhere, put(u"Bread"_s, 3));
    {
        QSaveFile file(synced);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(serialise_recipe_map(from_elsewhere)) > 0);
        QVERIFY(file.commit());
    }
    QCOMPARE(store.save_change(recipes, put(u"Tea"_s, 4)), std::nullopt);
    QCOMPARE(names_of(synced), QStringList({u"Base"_s, u"Soup"_s, u"Bread"_s, u"Tea"_s}));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(names_in(dir.filePath(u"sync"_s)), QStringList{u"recipes.json"_s});
    QCOMPARE(names_in(dir.filePath(u"program"_s)), QStringList{u"recipes.json"_s});
}

void StoreTest::lock_that_cannot_be_taken_fails_the_save_data()
{
    QTest::addColumn<QString>("obstacle"); // what stands where the lock file goes
    QTest::addColumn<QString>("said");

    QTest::newRow("a folder by the lock's name") << u"folder"_s << u"is not a plain file"_s;
    QTest::newRow("a link by the lock's name") << u"link"_s << u"is not a plain file"_s;
    QTest::newRow("a named pipe by the lock's name") << u"named pipe"_s << u"is not a plain file"_s;
    QTest::newRow("a folder that is gone") << u"no folder"_s << qt_error_string(ENOENT);
}

void StoreTest::lock_that_cannot_be_taken_fails_the_save()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"store"_s));
    const QString folder = dir.filePath(u"store"_s);
    const QString path = folder + u"/recipes.json"_s;
    const QString lock = path + u".lock"_s;
    const QString link_target = dir.filePath(u"not-to-be-created"_s);
    RecipeMap base;
    apply_change(base, put(u"Base"_s, 1));
    write_file(path, serialise_recipe_map(base));
    const QByteArray before = read_file(path);

    RecipeStore store(path);
    RecipeMap recipes = store.load();
    if (obstacle == u"folder"_s)
        QVERIFY(QDir(folder).mkdir(u"recipes.json.lock"_s));
    else if (obstacle == u"link"_s)
        QVERIFY(QFile::link(link_target, lock));
    else if (obstacle == u"named pipe"_s)
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    else
        QVERIFY(QDir(folder).removeRecursively());

    try {
        store.save_change(recipes, put(u"Soup"_s, 2));
        QFAIL("the save went on without its lock");
    } catch (const StoreError &error) {
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(lock)), qPrintable(error.message()));
        QVERIFY2(error.message().contains(said), qPrintable(error.message()));
    }
    QVERIFY(!QFileInfo::exists(link_target));
    if (obstacle == u"no folder"_s) {
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QDir(dir.path()).mkdir(u"store"_s));
    } else {
        QCOMPARE(read_file(path), before);
        QVERIFY(QDir(folder).rmdir(u"recipes.json.lock"_s) || QFile::remove(lock));
    }

    // Once the lock can be had, the next save writes the change that waited.
    QCOMPARE(store.save_change(recipes, put(u"Tea"_s, 3)), std::nullopt);
    QCOMPARE(names_of(path).mid(names_of(path).size() - 2), QStringList({u"Soup"_s, u"Tea"_s}));
}

void StoreTest::stale_temporary_files_removed_at_load()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path, "{}");
    const QStringList old_names{
        u"recipes.json.saving-Stale1"_s, // left by a killed save: removed
        u"recipes.json.saving-Held01"_s, // locked by a live save
        u"recipes.json.backup"_s, // the user's
        u"recipes.json.AbCdEf"_s, // not of this form
        u"recipes.json.saving-Short"_s,  u"recipes.json.saving-Longer1"_s, u"recipes.json.saving-Bad_01"_s,
        u"other.json.saving-Stale2"_s, // another store's
    };
    for (const QString &name : old_names) {
        write_file(dir.filePath(name), "{}");
        make_old(dir.filePath(name), 2min);
    }
    write_file(dir.filePath(u"recipes.json.saving-Fresh1"_s), "{}"); // just created by a save
    QVERIFY(QFile::link(dir.filePath(u"recipes.json.backup"_s), dir.filePath(u"recipes.json.saving-Link01"_s)));
    make_old(dir.filePath(u"recipes.json.saving-Link01"_s), 2min);

    const int held = ::open(QFile::encodeName(dir.filePath(u"recipes.json.saving-Held01"_s)).constData(), O_RDONLY);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);
    RecipeStore(path).load();
    ::close(held);

    QStringList expected = old_names.mid(1);
    expected << u"recipes.json"_s << u"recipes.json.saving-Fresh1"_s << u"recipes.json.saving-Link01"_s;
    expected.sort();
    QCOMPARE(names_in(dir.path()), expected);
}

void StoreTest::live_save_file_survives_clean_up()
{
    // Another window starts while this one is between writing its new file and renaming it, long
    // enough that the file looks old: its lock keeps it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    RecipeStore store(path);
    RecipeMap recipes = store.load();
    QStringList seen;
    store.set_before_replace([&] {
        seen = QDir(dir.path()).entryList({u"recipes.json.saving-*"_s}, QDir::Files);
        for (const QString &name : seen)
            make_old(dir.filePath(name), 10min);
        RecipeStore(path).load();
        seen = seen.filter(u"saving"_s) + QDir(dir.path()).entryList({u"recipes.json.saving-*"_s}, QDir::Files);
    });
    QCOMPARE(store.save_change(recipes, put(u"Soup"_s, 2)), std::nullopt);
    QCOMPARE(seen.size(), 2); // named before the look, and still there after the other window's load
    QCOMPARE(seen.constFirst(), seen.constLast());
    QCOMPARE(names_of(path), QStringList{u"Soup"_s});
    QCOMPARE(names_in(dir.path()), QStringList{u"recipes.json"_s});
}
