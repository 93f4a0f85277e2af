// Import Collection and Export Collection through the real window: the reading off the window's
// thread, one save, the summary, Cancel, and the export read back.
#include "window_test_main.h"
#include "window_under_test.h"

#include "collection_file.h"
#include "recipe_map.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// Any open failure or short write aborts the whole test run through qFatal. The path is returned
// so a call can supply it straight to a dialog.
QString write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

// The accented bytes are Windows-1252 and not valid UTF-8, so the import must fall back and say
// so. The salt line has no amount and turns up in the summary as a passed-over line.
const QByteArray MEALMASTER_1252 = "MMMMM----- Recipe via Meal-Master (tm) v8.06\n"
                                   "      Title: Cr\xe8me Soup\n"
                                   "   Servings: 4\n"
                                   "\n"
                                   "      2 c  Stock\n"
                                   "      1 c  Cr\xe8me fra\xee"
                                   "che\n"
                                   "           Salt to taste\n"
                                   "MMMMM\n";

QList<ShownBox> reports(const QList<ShownBox> &boxes)
{
    QList<ShownBox> found;
    for (const ShownBox &box : boxes)
        if (box.kind == BoxKind::Report)
            found.push_back(box);
    return found;
}

} // namespace

class CollectionImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void import_reads_off_the_thread_saves_once_and_summarises();
    void cancel_imports_nothing();
    void export_reads_back_into_an_empty_store();
};

// 'Tea' already exists in the store, so the imported Tea must be renamed. broken.json fails to
// parse, and photo.jpg is no recipe format, so 3 files are read and 2 recipes imported.
void CollectionImportTest::import_reads_off_the_thread_saves_once_and_summarises()
{
    WindowUnderTest window;
    window.write_store("{\n  \"Tea\": {\n    \"servings\": 1.0,\n    \"ingredients\": []\n  }\n}");
    window.start();
    const QString folder = window.file_path(QStringLiteral("old recipes"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/more")));
    write_file(folder + QStringLiteral("/soup.mmf"), MEALMASTER_1252);
    write_file(folder + QStringLiteral("/more/tea.txt"), "Tea\nServes 2\n2 cups water\n");
    write_file(folder + QStringLiteral("/more/broken.json"), "{\"name\": ");
    write_file(folder + QStringLiteral("/photo.jpg"), "\xff\xd8");

    window.dialogs.set_next_paths(QStringList{folder});
    window.app->action(Command::ImportCollection)->trigger();
    // While it reads, the commands wait, and the window keeps answering.
    QVERIFY(!window.app->action(Command::ImportCollection)->isEnabled());
    QVERIFY(window.app->action(Command::Quit)->isEnabled());
    // Waits for the one Report box, which marks the end of the import.
    QTRY_COMPARE(reports(window.dialogs.boxes).size(), 1);
    QVERIFY(window.app->action(Command::ImportCollection)->isEnabled());

    QCOMPARE(window.list_names(),
             (QStringList{QStringLiteral("Crème Soup"), QStringLiteral("Tea"), QStringLiteral("Tea (2)")}));
    const std::optional<RecipeMap> stored = parse_recipe_map(window.store_bytes());
    QVERIFY(stored);
    // One save, in the order the files were read: the sub-folder's files come before soup.mmf.
    QCOMPARE(stored->names(),
             (QStringList{QStringLiteral("Tea"), QStringLiteral("Tea (2)"), QStringLiteral("Crème Soup")}));

    const QString summary = reports(window.dialogs.boxes).front().text;
    for (const QString &expected :
         {QStringLiteral("Recipes imported: 2. Files read: 3."), QStringLiteral("'Tea' stored as 'Tea (2)'"),
          folder + QStringLiteral("/more/broken.json: The JSON cannot be read"),
          folder + QStringLiteral("/soup.mmf: not UTF-8, read as Windows-1252"),
          QStringLiteral("'Crème Soup': Salt to taste"), QStringLiteral("passed over (no recipe format): 1")})
        QVERIFY2(summary.contains(expected), qPrintable(expected + QStringLiteral("\n---\n") + summary));
    // Every queued dialog answer must have been consumed, so no prompt went unanswered.
    QVERIFY(window.dialogs.all_answers_used());
}

void CollectionImportTest::cancel_imports_nothing()
{
    WindowUnderTest window;
    window.start();
    const QString file = write_file(window.file_path(QStringLiteral("tea.txt")), "Tea\nServes 2\n2 cups water\n");
    window.dialogs.set_next_paths(QStringList{file});
    window.app->action(Command::ImportCollection)->trigger();
    auto *progress = window.app->findChild<QProgressDialog *>(QStringLiteral("import_progress"));
    QVERIFY(progress);
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    cancel->click(); // before the reading's end is taken in, however fast the reading was
    // Gives a late completion time to show up before checking that nothing was stored, reported or
    // listed.
    QTest::qWait(200);
    QVERIFY(window.app->action(Command::ImportCollection)->isEnabled());
    QVERIFY(reports(window.dialogs.boxes).isEmpty());
    QVERIFY(!window.store_exists());
    QVERIFY(window.list_names().isEmpty());
}

// Export writes a zip from one window. A second window with an empty store imports it, and the two
// stores must serialise identically, covering directions, notes, source and both integer and
// floating servings.
void CollectionImportTest::export_reads_back_into_an_empty_store()
{
    WindowUnderTest window;
    window.write_store(
        R"({"Pancakes": {"servings": 4, "ingredients": [{"name": "flour", "amount": 1.5, "unit": "cups"}],
        "directions": ["Mix.", "Fry."], "notes": "Hot.", "source": "https://example.org"},
        "Soup": {"servings": 2.0, "ingredients": [{"name": "stock", "amount": 3.0, "unit": "cups"}]}})");
    window.start();
    const QString zip = window.file_path(QStringLiteral("all.zip"));
    window.dialogs.set_next_file_name(zip);
    window.app->action(Command::ExportCollection)->trigger();
    QCOMPARE(window.take_boxes().constLast().kind, BoxKind::Information);

    WindowUnderTest other;
    other.start();
    other.dialogs.set_next_paths(QStringList{zip});
    other.app->action(Command::ImportCollection)->trigger();
    QTRY_COMPARE(reports(other.dialogs.boxes).size(), 1);
    const std::optional<RecipeMap> original = parse_recipe_map(window.store_bytes());
    const std::optional<RecipeMap> copy = parse_recipe_map(other.store_bytes());
    QVERIFY(original && copy);
    QCOMPARE(serialise_recipe_map(*copy), serialise_recipe_map(*original));
}

// The window harness runs the slots of CollectionImportTest.
int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<CollectionImportTest>(argc, argv);
}

#include "collection_import_tests.moc"
