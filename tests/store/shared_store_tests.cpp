// Several writers on one store file: other windows, a sync tool, a hand edit. Each save applies only
// its own command's change to the file as it is now, under a lock file.
#include "store_test.h"

#include "test_files.h"

#include "open_collection.h"
#include "recipe_change.h"
#include "recipe_store.h"
#include "regular_file.h"
#include "store_error.h"
#include "store_lock.h"
#include "store_messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <string>

using namespace recipe;
using namespace std::chrono_literals;

namespace {

constexpr char hold_lock_variable[] = "HOLD_STORE_LOCK";
constexpr char save_changes_variable[] = "SAVE_CHANGES_TO";

// A recipe told apart by its servings.
Recipe recipe_with(int servings)
{
    return Recipe{NumberValue::integer(servings), {{u"flour"_s, NumberValue::floating(1), u"cups"_s}}};
}

// "put Soup=2", "rename Soup>Tomato Soup=3", "remove Soup".
RecipeChange change_from(const QString &text)
{
    const QString verb = text.section(u' ', 0, 0);
    const QString rest = text.section(u' ', 1);
    if (verb == u"remove"_s)
        return RecipeChange::remove(rest);
    const QString target = rest.section(u'=', 0, 0);
    const int servings = rest.section(u'=', 1).toInt();
    if (verb == u"rename"_s)
        return RecipeChange::put(target.section(u'>', 1), recipe_with(servings), target.section(u'>', 0, 0));
    return RecipeChange::put(target, recipe_with(servings));
}

// "Base=1, Soup=2": every name in map order with its servings.
QString described(const RecipeMap &recipes)
{
    QStringList parts;
    for (const QString &name : recipes.names()) {
        const JsonValue *servings = recipes.find(name)->member(u"servings");
        const qint64 *number = servings ? servings->if_int64() : nullptr;
        parts.append(name + u'=' + (number ? QString::number(*number) : u"?"_s));
    }
    return parts.join(u", "_s);
}

RecipeMap map_of(const QString &description)
{
    RecipeMap recipes;
    if (!description.isEmpty()) {
        for (const QString &part : description.split(u", "_s))
            apply_change(recipes, change_from(u"put "_s + part));
    }
    return recipes;
}

QString file_described(const QString &path)
{
    const std::optional<RecipeMap> recipes = parse_recipe_map(read_file(path));
    return recipes ? described(*recipes) : u"<unreadable>"_s;
}

// This test program re-run with one variable set, as a second process on the same store.
class Child {
public:
    Child(const char *variable, const QString &value, const QStringList &arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(variable), value);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(), arguments);
    }
    ~Child()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // Waits for a line that starts with `prefix`; empty when the child stopped first.
    QByteArray wait_for(const QByteArray &prefix)
    {
        for (;;) {
            const qsizetype at = output_.indexOf(prefix);
            if (at >= 0 && (at == 0 || output_[at - 1] == '\n')) {
                const qsizetype end = output_.indexOf('\n', at);
                if (end >= 0)
                    return output_.mid(at, end - at);
            }
            if (!process_.waitForReadyRead(30000))
                return {};
            output_ += process_.readAllStandardOutput();
        }
    }
    QProcess &process() { return process_; }

private:
    QProcess process_;
    QByteArray output_;
};

void report(const std::string &line)
{
    const std::string text = line + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

} // namespace

int run_store_child()
{
    if (const QString path = qEnvironmentVariable(hold_lock_variable); !path.isEmpty()) {
        const StoreLock lock(path, 30s);
        report("locked");
        for (;;)
            ::pause(); // until killed
    }
    const QString path = qEnvironmentVariable(save_changes_variable);
    const int rounds = QCoreApplication::arguments().value(1).toInt();
    RecipeStore store(path, MissingFolder::fail, 30s);
    RecipeMap recipes = store.load();
    for (int round = 1; round <= rounds; ++round) {
        store.save_change(recipes, RecipeChange::put(u"Child %1"_s.arg(round), recipe_with(round)));
        report("saved " + std::to_string(round));
    }
    return 0;
}

bool is_store_child()
{
    return qEnvironmentVariableIsSet(hold_lock_variable) || qEnvironmentVariableIsSet(save_changes_variable);
}

void StoreTest::change_applies_to_file_as_it_is_now_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("other_change");
    QTest::addColumn<QString>("this_change");
    QTest::addColumn<QString>("after");

    QTest::newRow("both add a recipe") << u"Base=1"_s << u"put FromSecond=2"_s << u"put FromFirst=3"_s
                                       << u"Base=1, FromSecond=2, FromFirst=3"_s;
    QTest::newRow("rename while the other adds")
        << u"Base=1, Soup=1"_s << u"put Bread=2"_s << u"rename Soup>Tomato Soup=3"_s
        << u"Base=1, Bread=2, Tomato Soup=3"_s;
    QTest::newRow("delete while the other edits another")
        << u"Base=1, Soup=1"_s << u"put Base=2"_s << u"remove Soup"_s << u"Base=2"_s;
    QTest::newRow("later save of one recipe wins")
        << u"Base=1, Soup=1"_s << u"put Soup=2"_s << u"put Soup=3"_s << u"Base=1, Soup=3"_s;
    QTest::newRow("save brings back what the other deleted")
        << u"Soup=1, Base=1"_s << u"remove Soup"_s << u"put Soup=3"_s << u"Base=1, Soup=3"_s;
    QTest::newRow("replaced name keeps its place in the file now")
        << u"Soup=1, Base=1"_s << u"rename Soup>Stew=2"_s << u"put Base=3"_s << u"Base=3, Stew=2"_s;
    QTest::newRow("delete of what the other deleted")
        << u"Base=1, Soup=1"_s << u"remove Soup"_s << u"remove Soup"_s << u"Base=1"_s;
}

void StoreTest::change_applies_to_file_as_it_is_now()
{
    QFETCH(QString, before);
    QFETCH(QString, other_change);
    QFETCH(QString, this_change);
    QFETCH(QString, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path, serialise_recipe_map(map_of(before)));

    RecipeStore first(path);
    RecipeStore second(path);
    RecipeMap first_recipes = first.load();
    RecipeMap second_recipes = second.load();
    QCOMPARE(second.save_change(second_recipes, change_from(other_change)), std::nullopt);
    QCOMPARE(first.save_change(first_recipes, change_from(this_change)), std::nullopt);

    QCOMPARE(file_described(path), after);
    QCOMPARE(described(first_recipes), after);
    QCOMPARE(read_file(path), serialise_recipe_map(first_recipes));
    // The other window follows; its own save was not news to it, this one is, once.
    const std::optional<RecipeMap> reloaded = second.reload_if_changed();
    QVERIFY(reloaded);
    QCOMPARE(described(*reloaded), after);
    QCOMPARE(second.reload_if_changed(), std::nullopt);
    QCOMPARE(first.reload_if_changed(), std::nullopt);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"recipes.json"_s});
}

void StoreTest::unchanged_file_is_written_from_the_window_map()
{
    // What the window holds is written as it stands, unknown members of other recipes included.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    const QByteArray hand_edited = R"({"Base": {"servings": 4, "notes": [true, null]}})";
    write_file(path, hand_edited);
    RecipeStore store(path);
    RecipeMap recipes = store.load();
    QCOMPARE(store.save_change(recipes, change_from(u"put Soup=2"_s)), std::nullopt);
    QCOMPARE(recipes.names(), QStringList({u"Base"_s, u"Soup"_s}));
    QCOMPARE(read_file(path), serialise_recipe_map(recipes));
    QCOMPARE(*parse_recipe_map(read_file(path))->find(u"Base"_s), *parse_json(hand_edited)->member(u"Base"));

    // A file deleted meanwhile is written again whole.
    QVERIFY(QFile::remove(path));
    QCOMPARE(store.reload_if_changed(), std::nullopt);
    QCOMPARE(store.save_change(recipes, change_from(u"remove Base"_s)), std::nullopt);
    QCOMPARE(file_described(path), u"Soup=2"_s);
}

void StoreTest::unreadable_file_is_kept_before_a_change_data()
{
    QTest::addColumn<bool>("reload_first");
    QTest::newRow("found by the save") << false;
    QTest::newRow("found by a reload before the save") << true;
}

void StoreTest::unreadable_file_is_kept_before_a_change()
{
    QFETCH(bool, reload_first);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path, serialise_recipe_map(map_of(u"Base=1"_s)));
    RecipeStore store(path);
    RecipeMap recipes = store.load();

    const QByteArray broken = R"({"Base": {"servings": 4)";
    replace_file(path, broken);
    if (reload_first)
        QCOMPARE(store.reload_if_changed(), std::nullopt);
    const KeptStoreCopy kept{path + u".unreadable-1"_s, false};
    QCOMPARE(store.save_change(recipes, change_from(u"put Soup=2"_s)), std::optional<KeptStoreCopy>(kept));
    QCOMPARE(read_file(kept.path), broken);
    QCOMPARE(file_described(path), u"Base=1, Soup=2"_s);

    // A readable file put in place later is merged into again, without another copy.
    replace_file(path, serialise_recipe_map(map_of(u"Other=5"_s)));
    QCOMPARE(store.save_change(recipes, change_from(u"put Soup=3"_s)), std::nullopt);
    QCOMPARE(file_described(path), u"Other=5, Soup=3"_s);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({u"recipes.json"_s, u"recipes.json.unreadable-1"_s}));
}

void StoreTest::unreadable_at_load_replaced_by_readable_file()
{
    // The file kept aside is the one this store could not read; a readable one put in its place
    // meanwhile is merged into instead, and nothing is copied.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path, "not json");
    RecipeStore store(path);
    RecipeMap recipes = store.load();
    QVERIFY(recipes.isEmpty());
    replace_file(path, serialise_recipe_map(map_of(u"Base=1"_s)));
    QCOMPARE(store.save_change(recipes, change_from(u"put Soup=2"_s)), std::nullopt);
    QCOMPARE(file_described(path), u"Base=1, Soup=2"_s);

    write_file(path, "not json either");
    RecipeStore next_run(path);
    RecipeMap next_recipes = next_run.load();
    const KeptStoreCopy kept{path + u".unreadable-1"_s, true};
    QCOMPARE(next_run.save_change(next_recipes, change_from(u"put Tea=1"_s)), std::optional<KeptStoreCopy>(kept));
    QCOMPARE(file_described(path), u"Tea=1"_s);
}

void StoreTest::lock_held_by_live_process_fails_until_taken_over()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path, serialise_recipe_map(map_of(u"Base=1"_s)));
    const QByteArray before = read_file(path);
    RecipeStore store(path, MissingFolder::fail, 200ms);
    RecipeMap recipes = store.load();

    {
        Child holder(hold_lock_variable, path);
        QCOMPARE(holder.wait_for("locked"), QByteArray("locked"));
        try {
            store.save_change(recipes, change_from(u"put Soup=2"_s));
            QFAIL("the save went through a lock held by a live process");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path + u".lock"_s)),
                     qPrintable(error.message()));
        }
        QCOMPARE(read_file(path), before);
        QCOMPARE(described(recipes), u"Base=1, Soup=2"_s); // kept, to be written by the next save

        // The holder dies without unlocking; its lock is taken over at once.
        holder.process().kill();
        QVERIFY(holder.process().waitForFinished(30000));
    }
    QVERIFY(QFileInfo::exists(path + u".lock"_s));
    replace_file(path, serialise_recipe_map(map_of(u"Base=1, Other=4"_s)));
    QCOMPARE(store.save_change(recipes, change_from(u"put Tea=3"_s)), std::nullopt);
    QCOMPARE(file_described(path), u"Base=1, Other=4, Soup=2, Tea=3"_s);
    QVERIFY(!QFileInfo::exists(path + u".lock"_s));
}

void StoreTest::concurrent_writers_lose_nothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    constexpr int rounds = 100;
    RecipeStore store(path, MissingFolder::fail, 30s);
    RecipeMap recipes = store.load();

    Child child(save_changes_variable, path, {QString::number(rounds)});
    QVERIFY(!child.wait_for("saved 1").isEmpty()); // so the two really overlap
    for (int round = 1; round <= rounds; ++round) {
        store.save_change(recipes, RecipeChange::put(u"Parent %1"_s.arg(round), recipe_with(round)));
        const std::optional<RecipeMap> on_disk = parse_recipe_map(read_file(path));
        QVERIFY2(on_disk, qPrintable(u"unreadable after round %1"_s.arg(round)));
        for (int each = 1; each <= round; ++each)
            QVERIFY2(on_disk->contains(u"Parent %1"_s.arg(each)),
                     qPrintable(u"round %1 lost %2"_s.arg(round).arg(each)));
    }
    QVERIFY(child.process().waitForFinished(60000));
    QCOMPARE(child.process().exitCode(), 0);

    const RecipeMap final_map = RecipeStore(path).load();
    QCOMPARE(final_map.size(), 2 * rounds);
    for (int round = 1; round <= rounds; ++round) {
        QVERIFY(final_map.contains(u"Parent %1"_s.arg(round)));
        QVERIFY(final_map.contains(u"Child %1"_s.arg(round)));
    }
    const std::optional<RecipeMap> followed = store.reload_if_changed();
    QCOMPARE(followed ? *followed : recipes, final_map);
}

void StoreTest::replace_before_rename_is_merged_data()
{
    QTest::addColumn<QString>("before"); // empty: no file yet
    QTest::addColumn<QString>("other_window"); // a change another window saves first; empty for none
    QTest::addColumn<int>("tool_replaces"); // replaces injected between the merge and the rename
    QTest::addColumn<QString>("after");

    QTest::newRow("file as this window left it") << u"Base=1"_s << QString() << 1 << u"Base=1, Tool 1=1, Soup=2"_s;
    QTest::newRow("file another window changed, merged first")
        << u"Base=1"_s << u"put Bread=3"_s << 1 << u"Base=1, Bread=3, Tool 1=1, Soup=2"_s;
    QTest::newRow("no file yet, one appears") << QString() << QString() << 1 << u"Tool 1=1, Soup=2"_s;
    QTest::newRow("replaced twice, merged twice")
        << u"Base=1"_s << QString() << 2 << u"Base=1, Tool 1=1, Tool 2=2, Soup=2"_s;
    QTest::newRow("replaced at every attempt: the save fails, the change waits")
        << u"Base=1"_s << QString() << RecipeStore::replace_attempts << QString();
}

void StoreTest::replace_before_rename_is_merged()
{
    QFETCH(QString, before);
    QFETCH(QString, other_window);
    QFETCH(int, tool_replaces);
    QFETCH(QString, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    if (!before.isEmpty())
        write_file(path, serialise_recipe_map(map_of(before)));
    RecipeStore store(path);
    RecipeMap recipes = store.load();
    if (!other_window.isEmpty()) {
        RecipeStore other(path);
        RecipeMap other_recipes = other.load();
        other.save_change(other_recipes, change_from(other_window));
    }

    // A program that does not take the lock (a sync tool) adds a recipe and renames its file over
    // the store while the save is between its merge and its rename.
    int replaced = 0;
    store.set_before_replace([&] {
        if (replaced == tool_replaces)
            return;
        ++replaced;
        RecipeMap now = parse_recipe_map(read_file(path)).value_or(RecipeMap());
        apply_change(now, change_from(u"put Tool %1=%1"_s.arg(replaced)));
        replace_file(path, serialise_recipe_map(now));
    });
    if (!after.isEmpty()) {
        QCOMPARE(store.save_change(recipes, change_from(u"put Soup=2"_s)), std::nullopt);
        QCOMPARE(replaced, tool_replaces);
        QCOMPARE(file_described(path), after);
        QCOMPARE(read_file(path), serialise_recipe_map(recipes));
        QCOMPARE(store.reload_if_changed(), std::nullopt);
    } else {
        try {
            store.save_change(recipes, change_from(u"put Soup=2"_s));
            QFAIL("the save went through a store replaced at every attempt");
        } catch (const StoreError &error) {
            QCOMPARE(error.message(), store_messages::store_replaced_during_save(path, tool_replaces));
        }
        const QString tools = u"Tool 1=1, Tool 2=2, Tool 3=3, Tool 4=4, Tool 5=5"_s;
        QCOMPARE(file_described(path), u"Base=1, "_s + tools);
        // The change is kept and goes with the next save.
        store.set_before_replace({});
        QCOMPARE(store.save_change(recipes, change_from(u"put Tea=1"_s)), std::nullopt);
        QCOMPARE(file_described(path), u"Base=1, "_s + tools + u", Soup=2, Tea=1"_s);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"recipes.json"_s});
}

void StoreTest::later_changes_show_data()
{
    QTest::addColumn<qint64>("modified_ns");
    QTest::addColumn<qint64>("status_changed_ns");
    QTest::addColumn<bool>("shows");

    constexpr qint64 second = 1'000'000'000;
    QTest::newRow("written a tick before its rename") << 100 * second + 5 << 100 * second + 4'000'005 << true;
    QTest::newRow("written and renamed within one tick") << 100 * second + 5 << 100 * second + 5 << false;
    QTest::newRow("whole seconds only, as on FAT") << 100 * second << 102 * second << false;
    QTest::newRow("dated later than its status change") << 200 * second + 5 << 100 * second + 5 << false;
}

void StoreTest::later_changes_show()
{
    QFETCH(qint64, modified_ns);
    QFETCH(qint64, status_changed_ns);
    QFETCH(bool, shows);
    QCOMPARE(recipe::later_changes_show(FileFingerprint{true, 1, 2, 10, modified_ns, status_changed_ns}), shows);
    QVERIFY(!recipe::later_changes_show(FileFingerprint{}));
}

void StoreTest::change_check_reads_bytes_only_when_times_cannot_tell()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    const QByteArray bytes = serialise_recipe_map(map_of(u"Base=1"_s));
    const QByteArray same_size = serialise_recipe_map(map_of(u"Base=2"_s));
    QCOMPARE(same_size.size(), bytes.size());

    // The store's own save dates its file so that one look at the times is enough: a wrong hash is
    // not even read.
    RecipeStore store(path);
    store.save(map_of(u"Base=1"_s));
    const FileFingerprint saved = fingerprint_of(path);
    QVERIFY(recipe::later_changes_show(saved));
    QCOMPARE(look_at(path, FileVersion{saved, content_hash(same_size), std::nullopt}), FileLook::as_known);

    // A file whose times cannot rule out a change in their last tick (dated after its status
    // change, as a tool may leave it): the bytes decide, so a rewrite in place of the same size
    // that left every time as it was is still seen.
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(3600), QFileDevice::FileModificationTime));
    }
    const FileFingerprint dated_later = fingerprint_of(path);
    QVERIFY(!recipe::later_changes_show(dated_later));
    QCOMPARE(look_at(path, FileVersion{dated_later, content_hash(bytes), std::nullopt}), FileLook::as_known);
    QCOMPARE(look_at(path, FileVersion{dated_later, content_hash(same_size), std::nullopt}), FileLook::changed);
    QCOMPARE(look_at(path, FileVersion{dated_later, std::nullopt, std::nullopt}), FileLook::changed);
    QCOMPARE(look_at(path, FileVersion{saved, content_hash(bytes), std::nullopt}), FileLook::changed);
    // The bytes a reading kept do what their hash does.
    QCOMPARE(look_at(path, FileVersion{dated_later, std::nullopt, bytes}), FileLook::as_known);
    QCOMPARE(look_at(path, FileVersion{dated_later, std::nullopt, same_size}), FileLook::changed);

    // A store that read such a file keeps its bytes, and a save of one change writes its map
    // without reading the file again.
    RecipeStore reader(path);
    RecipeMap recipes = reader.load();
    QCOMPARE(reader.reload_if_changed(), std::nullopt);
    QCOMPARE(reader.save_change(recipes, change_from(u"put Soup=2"_s)), std::nullopt);
    QCOMPARE(file_described(path), u"Base=1, Soup=2"_s);
    QVERIFY(QFile::remove(path));
    QCOMPARE(look_at(path, FileVersion{saved, std::nullopt, std::nullopt}), FileLook::absent);
}

void StoreTest::undo_keeps_another_writers_recipes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path, serialise_recipe_map(map_of(u"Soup=1, Base=1"_s)));
    OpenCollection first({path});
    OpenCollection second({path});
    first.finish_loading();
    second.finish_loading();

    // A delete, another window's save, the delete undone: both stay, the recipe in its place.
    RecipeChange undo_delete;
    first.apply(change_from(u"remove Soup"_s), undo_delete);
    second.apply(change_from(u"put Bread=2"_s));
    first.apply(undo_delete);
    QCOMPARE(file_described(path), u"Soup=1, Base=1, Bread=2"_s);

    // A name another window stored a moment ago, not yet seen here: saving over it and undoing that
    // brings back the other window's recipe, not nothing.
    second.apply(change_from(u"put Tea=5"_s));
    RecipeChange undo_save;
    first.apply(change_from(u"put Tea=3"_s), undo_save);
    QCOMPARE(file_described(path), u"Soup=1, Base=1, Bread=2, Tea=3"_s);
    first.apply(undo_save);
    QCOMPARE(file_described(path), u"Soup=1, Base=1, Bread=2, Tea=5"_s);
    QCOMPARE(described(first.recipes()), u"Soup=1, Base=1, Bread=2, Tea=5"_s);
}

void StoreTest::unreadable_store_is_kept_at_load()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    const QByteArray broken = R"({"Base": {"servings": 4)";
    write_file(path, broken);
    write_file(path + u".unreadable-1"_s, "an earlier copy");

    OpenCollection collection({path});
    collection.finish_loading();
    QVERIFY(collection.recipes().isEmpty());
    const QString copy = path + u".unreadable-2"_s;
    QVERIFY(collection.unreadable_at_load());
    QCOMPARE(collection.unreadable_at_load()->copy, std::optional<QString>(copy));
    QCOMPARE(read_file(copy), broken);
    QCOMPARE(read_file(path), broken); // nothing written yet

    // The first save replaces the file without another copy; the copies stay as they were.
    QCOMPARE(collection.apply(change_from(u"put Soup=2"_s)), std::nullopt);
    QCOMPARE(file_described(path), u"Soup=2"_s);
    QCOMPARE(read_file(copy), broken);
    QCOMPARE(read_file(path + u".unreadable-1"_s), QByteArray("an earlier copy"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({u"recipes.json"_s, u"recipes.json.unreadable-1"_s, u"recipes.json.unreadable-2"_s}));

    // A readable store, or none, keeps nothing aside.
    OpenCollection readable({path});
    readable.finish_loading();
    QCOMPARE(readable.unreadable_at_load().has_value(), false);
}
