// A save killed at any moment leaves the store file whole: the map before that save or after it.
// The saving process is this test program itself, re-run with SAVE_LOOP_FOLDER set.
#include "store_test.h"

#include "generated_store.h"
#include "recipe_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include <string>

using namespace recipe;

namespace {

constexpr char save_loop_variable[] = "SAVE_LOOP_FOLDER";

// Recipe number n (from 1) of the growing store; every third one also holds what only a
// hand-edited file has, so the loop saves copied text as well as values it writes itself.
void append_recipe(RecipeMap &recipes, int n)
{
    const RecipeMap one = generated_store(1, unsigned(n), n % 3 == 0);
    recipes.assign(u"Recipe %1"_s.arg(n), *one.find(one.name_at(0)));
}

void report(const std::string &line)
{
    const std::string text = line + '\n';
    // Unbuffered, so every line written before the kill reaches the test.
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

} // namespace

int run_save_loop(const QString &folder)
{
    RecipeStore store(QDir(folder).filePath(u"recipes.json"_s));
    RecipeMap recipes = store.load();
    int count = int(recipes.size());
    report("loaded " + std::to_string(count));
    for (;;) {
        append_recipe(recipes, ++count);
        store.save(recipes);
        report("saved " + std::to_string(count));
    }
}

void StoreTest::killed_saves_leave_old_or_new_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"recipes.json"_s);
    RecipeMap saved; // what the file holds after the last save the child reported
    int kills_during_save = 0;
    constexpr int kills = 100;

    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(save_loop_variable), dir.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        // Once the child is past its start-up and first save, the kill lands somewhere in the loop.
        QByteArray output;
        while (!output.contains("saved ")) {
            QVERIFY2(child.waitForReadyRead(30000), "the saving process stopped reporting");
            output += child.readAllStandardOutput();
        }
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        output += child.readAllStandardOutput();

        const QList<QByteArray> lines = output.split('\n');
        QVERIFY2(lines.constFirst() == "loaded " + QByteArray::number(saved.size()), lines.constFirst().constData());
        for (const QByteArray &line : lines) {
            if (line.startsWith("saved ")) {
                append_recipe(saved, int(saved.size()) + 1);
                QCOMPARE(line, "saved " + QByteArray::number(saved.size()));
            }
        }

        QByteArray bytes("{}"); // no save has been put in place yet
        if (QFile file(path); file.exists()) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        const std::optional<RecipeMap> on_disk = parse_recipe_map(bytes);
        QVERIFY2(on_disk, qPrintable(u"unreadable after kill %1"_s.arg(kill)));
        if (*on_disk != saved) {
            // Killed after the save was in place but before it was reported.
            append_recipe(saved, int(saved.size()) + 1);
            QVERIFY2(
                *on_disk == saved,
                qPrintable(
                    u"after kill %1 the file holds %2 recipes, neither the old map nor the new one"_s.arg(kill).arg(
                        on_disk->size())));
            ++kills_during_save;
        }
    }

    // Whatever the kills left beside the store, a later save still goes through and nothing
    // else claims its place.
    RecipeStore store(path);
    RecipeMap recipes = store.load();
    QCOMPARE(recipes, saved);
    append_recipe(recipes, int(recipes.size()) + 1);
    QCOMPARE(store.save(recipes), std::nullopt);
    QCOMPARE(RecipeStore(path).load(), recipes);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : left)
        QVERIFY2(name == u"recipes.json"_s || name.startsWith(u"recipes.json."_s), qPrintable(name));
    QVERIFY2(left.filter(u".unreadable-"_s).isEmpty(), qPrintable(left.join(u' ')));
    qInfo("%d kills, %lld recipes saved, %d kills after a save was in place but unreported, %lld temporary files left",
          kills, qlonglong(saved.size()), kills_during_save, qlonglong(left.size() - 1));
}
