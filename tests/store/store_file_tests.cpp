#include "store_test.h"

#include "test_files.h"

#include "folder_permissions.h"
#include "generated_store.h"
#include "recipe_store.h"
#include "store_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

using namespace recipe;

namespace {

QStringList files_in(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

RecipeMap one_recipe()
{
    RecipeMap recipes;
    recipes.assign(u"Toast"_s, Recipe{NumberValue::integer(1), {{u"bread"_s, NumberValue::floating(2), u"slices"_s}}});
    return recipes;
}

// Lowers the soft file-size limit for this process and ignores SIGXFSZ, so a write past the limit
// comes back short and then fails with EFBIG instead of killing the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = nullptr;
};

} // namespace

void StoreTest::missing_file_loads_empty()
{
    QTemporaryDir dir;
    RecipeStore store(dir.filePath(u"recipes.json"_s));
    QVERIFY(store.load().isEmpty());
    QCOMPARE(store.save(RecipeMap()), std::nullopt);
    QCOMPARE(read_file(store.path()), QByteArray("{}"));
    QCOMPARE(files_in(dir), QStringList{u"recipes.json"_s});
}

void StoreTest::saves_readable_file_byte_for_byte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    const QByteArray original = serialise_recipe_map(generated_store(50, 3, true));
    write_file(path, original);

    RecipeStore store(path);
    RecipeMap recipes = store.load();
    QCOMPARE(recipes.size(), 50);
    QCOMPARE(store.save(recipes), std::nullopt);
    QCOMPARE(read_file(path), original);

    // Saving another recipe leaves the hand-edited ones exactly as they were.
    const QString first = recipes.names().constFirst();
    const JsonValue untouched = *recipes.find(first);
    recipes.assign(u"Toast"_s, *one_recipe().find(u"Toast"_s));
    QCOMPARE(store.save(recipes), std::nullopt);
    const RecipeMap reread = RecipeStore(path).load();
    QCOMPARE(*reread.find(first), untouched);
    QCOMPARE(reread.names().constLast(), u"Toast"_s);
    QCOMPARE(files_in(dir), QStringList{u"recipes.json"_s});
}

void StoreTest::keeps_unreadable_file_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf{\"Soup\": {}}");
    QTest::newRow("not UTF-8") << QByteArray("{\"Cr\xeapes\": {}}");
    QTest::newRow("not JSON") << QByteArray("{\"Soup\": {},}");
    QTest::newRow("truncated") << QByteArray("{\"Soup\": {\"servings\": 4");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("top level an array") << QByteArray("[{\"Soup\": {}}]");
    QTest::newRow("nested too deeply") << QByteArray("{\"Soup\": ") + QByteArray(1000, '[') + QByteArray(1000, ']') +
            "}";
}

void StoreTest::keeps_unreadable_file()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path, content);

    RecipeStore store(path);
    QVERIFY(store.load().isEmpty());
    const QString kept = path + u".unreadable-1"_s;
    QCOMPARE(store.save(one_recipe()), std::optional<QString>(kept));
    QCOMPARE(read_file(kept), content);
    QCOMPARE(read_file(path), serialise_recipe_map(one_recipe()));

    // Reported once; later saves neither copy again nor report.
    QCOMPARE(store.save(RecipeMap()), std::nullopt);
    QCOMPARE(files_in(dir), QStringList({u"recipes.json"_s, u"recipes.json.unreadable-1"_s}));
}

void StoreTest::kept_copy_never_overwrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    write_file(path + u".unreadable-1"_s, "first");
    QVERIFY(QFile::link(dir.filePath(u"nowhere"_s), path + u".unreadable-2"_s)); // dangling link

    write_file(path, "second, unreadable");
    RecipeStore store(path);
    QVERIFY(store.load().isEmpty());
    QCOMPARE(store.save(one_recipe()), std::optional<QString>(path + u".unreadable-3"_s));

    write_file(path, "third, unreadable");
    RecipeStore next_run(path);
    QVERIFY(next_run.load().isEmpty());
    QCOMPARE(next_run.save(one_recipe()), std::optional<QString>(path + u".unreadable-4"_s));

    QCOMPARE(read_file(path + u".unreadable-1"_s), QByteArray("first"));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"nowhere"_s)));
    QCOMPARE(read_file(path + u".unreadable-3"_s), QByteArray("second, unreadable"));
    QCOMPARE(read_file(path + u".unreadable-4"_s), QByteArray("third, unreadable"));
}

void StoreTest::failed_save_reports_system_error_data()
{
    QTest::addColumn<QString>("relative_path");
    QTest::newRow("missing folder") << u"missing/recipes.json"_s;
    QTest::newRow("parent is a file") << u"plain-file/recipes.json"_s;
    QTest::newRow("store path is a folder") << u"folder"_s;
}

void StoreTest::failed_save_reports_system_error()
{
    QFETCH(QString, relative_path);
    QTemporaryDir dir;
    write_file(dir.filePath(u"plain-file"_s), "keep me");
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));

    RecipeStore store(dir.filePath(relative_path));
    store.load();
    try {
        store.save(one_recipe());
        QFAIL("the save succeeded");
    } catch (const StoreError &error) {
        QVERIFY2(!error.message().isEmpty(), "no description");
    }
    QCOMPARE(read_file(dir.filePath(u"plain-file"_s)), QByteArray("keep me"));
    QCOMPARE(files_in(dir), QStringList{u"plain-file"_s});
}

void StoreTest::file_size_limit_leaves_old_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    const QByteArray unreadable = "{\"Soup\": oops}";
    write_file(path, unreadable);
    RecipeStore store(path);
    QVERIFY(store.load().isEmpty());

    const RecipeMap large = generated_store(40, 5);
    {
        const FileSizeLimit limit(4096);
        try {
            store.save(large);
            QFAIL("the save succeeded past the file-size limit");
        } catch (const StoreError &error) {
            QCOMPARE(error.message(), qt_error_string(EFBIG));
        }
    }
    QCOMPARE(read_file(path), unreadable);
    // The unreadable file was kept before the failed write; the next good save reports it once.
    QCOMPARE(files_in(dir), QStringList({u"recipes.json"_s, u"recipes.json.unreadable-1"_s}));
    QCOMPARE(store.save(large), std::optional<QString>(path + u".unreadable-1"_s));
    QCOMPARE(read_file(path), serialise_recipe_map(large));
    QCOMPARE(read_file(path + u".unreadable-1"_s), unreadable);
}

void StoreTest::read_only_folder_leaves_old_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    const QByteArray old = serialise_recipe_map(one_recipe());
    write_file(path, old);
    RecipeStore store(path);
    RecipeMap recipes = store.load();
    recipes.assign(u"Tea"_s, *one_recipe().find(u"Toast"_s));

    {
        const ReadOnlyFolder read_only(dir.path());
        QVERIFY(read_only.active());
        const WithoutPermissionOverride as_a_user;
        if (QFile probe(dir.filePath(u"probe"_s)); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this process writes into read-only folders and could not give that up");
        }
        try {
            store.save(recipes);
            QFAIL("the save succeeded in a read-only folder");
        } catch (const StoreError &error) {
            QCOMPARE(error.message().isEmpty(), false);
        }
    }
    QCOMPARE(read_file(path), old);
    QCOMPARE(files_in(dir), QStringList{u"recipes.json"_s});
    QCOMPARE(store.save(recipes), std::nullopt);
    QCOMPARE(RecipeStore(path).load(), recipes);
}
