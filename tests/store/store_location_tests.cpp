#include "store_test.h"

#include "folder_permissions.h"
#include "recipe_store.h"
#include "store_error.h"
#include "store_location.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace recipe;

void StoreTest::store_location_data()
{
    QTest::addColumn<bool>("program_folder_writable");
    QTest::addColumn<bool>("store_beside_program");
    QTest::addColumn<bool>("store_in_user_data");
    QTest::addColumn<bool>("expect_beside_program");

    QTest::newRow("portable copy, first run") << true << false << false << true;
    QTest::newRow("portable copy, a store in the user folder too") << true << false << true << true;
    QTest::newRow("installed, first run") << false << false << false << false;
    QTest::newRow("installed, store in the user folder") << false << false << true << false;
    QTest::newRow("read-only folder that holds a store") << false << true << false << true;
    QTest::newRow("read-only folder, a store in both places") << false << true << true << true;
}

void StoreTest::store_location()
{
    QFETCH(bool, program_folder_writable);
    QFETCH(bool, store_beside_program);
    QFETCH(bool, store_in_user_data);
    QFETCH(bool, expect_beside_program);

    QTemporaryDir root;
    const QString program_dir = root.filePath(u"bin"_s);
    const QString user_data_dir = root.filePath(u"home/.local/share/recipe-scaler"_s);
    QVERIFY(QDir().mkpath(program_dir));
    if (store_beside_program)
        QVERIFY(QFile(program_dir + u"/recipes.json"_s).open(QIODevice::WriteOnly));
    if (store_in_user_data) {
        QVERIFY(QDir().mkpath(user_data_dir));
        QVERIFY(QFile(user_data_dir + u"/recipes.json"_s).open(QIODevice::WriteOnly));
    }

    std::optional<ReadOnlyFolder> read_only;
    std::optional<WithoutPermissionOverride> as_a_user;
    if (!program_folder_writable) {
        read_only.emplace(program_dir);
        QVERIFY(read_only->active());
        as_a_user.emplace();
        if (QFile probe(program_dir + u"/probe"_s); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this process writes into read-only folders and could not give that up");
        }
    }

    const StoreLocation expected = expect_beside_program
        ? StoreLocation{program_dir + u"/recipes.json"_s, MissingFolder::fail}
        : StoreLocation{user_data_dir + u"/recipes.json"_s, MissingFolder::create};
    QCOMPARE(choose_store_location(program_dir, user_data_dir), expected);
    QVERIFY2(!QFileInfo::exists(user_data_dir) || store_in_user_data, "choosing created the user folder");
}

void StoreTest::first_save_creates_user_data_folder()
{
    QTemporaryDir root;
    const QString folder = root.filePath(u"share/recipe-scaler"_s);
    RecipeStore store(StoreLocation{folder + u"/recipes.json"_s, MissingFolder::create});
    const RecipeMap recipes = store.load();
    QVERIFY(recipes.isEmpty());
    QVERIFY2(!QFileInfo::exists(root.filePath(u"share"_s)), "loading created the folder");

    QCOMPARE(store.save(recipes), std::nullopt);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"recipes.json"_s});
    QCOMPARE(store.save(recipes), std::nullopt); // the folder now exists: no failure

    QFile blocker(root.filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    RecipeStore blocked(StoreLocation{blocker.fileName() + u"/recipe-scaler/recipes.json"_s, MissingFolder::create});
    try {
        blocked.save(recipes);
        QFAIL("the save made a folder inside a file");
    } catch (const StoreError &error) {
        QVERIFY(!error.message().isEmpty());
    }
}
