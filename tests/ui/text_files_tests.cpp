// Import TXT and Export TXT with real files.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"
#include "recipe_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// Writes the bytes to a file of that name in the test's folder and returns its path. A failed open
// is not reported, so tests that depend on the full content check the file's size afterwards.
QString write_file(const WindowUnderTest &window, const QString &name, const QByteArray &bytes)
{
    QString path = window.file_path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A file that cannot be opened reads as "<missing>", which no expected text equals.
QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The exported file is expected to use CRLF line endings on Windows, so expected text written with
// "\n" is converted before it is compared with the file.
QByteArray native(QByteArray text)
{
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    return text;
}

// Export offers only text files, while import also offers web pages, as IMPORT_FILTERS lists.
const QStringList TEXT_FILTERS{QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")};
const QStringList IMPORT_FILTERS{QStringLiteral("Text Files (*.txt)"), QStringLiteral("Web Pages (*.html *.htm)"),
                                 QStringLiteral("All Files (*)")};

} // namespace

class TextFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void import_stores_loads_and_explains_an_estimate();
    void import_names_the_recipe_data();
    void import_names_the_recipe();
    void import_of_a_stored_name_asks_data();
    void import_of_a_stored_name_asks();
    void import_failures_change_nothing_data();
    void import_failures_change_nothing();
    void hostile_files_fail_and_leave_the_store_data();
    void hostile_files_fail_and_leave_the_store();
    void import_reports_a_failed_store_write();
    void cancelled_file_dialogs_do_nothing();
    void export_writes_exactly_the_scaled_text();
    void export_explains_an_estimate_after_writing();
    void export_checks_the_editor_before_asking_for_a_file();
    void export_reports_a_write_failure();
};

void TextFilesTest::import_stores_loads_and_explains_an_estimate()
{
    WindowUnderTest window;
    window.start();
    // The import must clear this earlier output, as the empty output checked below shows.
    window.app->set_output(QStringLiteral("earlier"));
    const QString path =
        write_file(window, QStringLiteral("Pancakes.txt"), "Pancakes\n2 cups flour\n1 1/2 cups milk\n");
    window.dialogs.set_next_file_name(path);
    window.click(QStringLiteral("Import TXT"));

    QCOMPARE(window.dialogs.file_dialogs.size(), 1);
    QCOMPARE(window.dialogs.file_dialogs[0].save, false);
    QCOMPARE(window.dialogs.file_dialogs[0].request.title, QStringLiteral("Import recipe TXT"));
    QCOMPARE(window.dialogs.file_dialogs[0].request.name_filters, IMPORT_FILTERS);

    // One information box both confirms the import and explains the estimate: 2 cups of flour plus
    // 1 1/2 cups of milk make about 3 1/2 cups across 2 volume ingredients, estimated as 2
    // servings.
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Information);
    QCOMPARE(window.dialogs.boxes[0].text,
             QStringLiteral("Imported TXT recipe: 'Pancakes'.\n\nNo servings were listed, so I "
                            "estimated 2 servings from about 3 1/2 cups across 2 "
                            "volume-based ingredients."));
    // The estimate is stored and not only shown: the stored JSON holds "servings": 2.
    QVERIFY2(window.store_bytes().contains("\"servings\": 2,"), window.store_bytes().constData());
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Pancakes")}));
    QCOMPARE(window.selected_name(), QStringLiteral("Pancakes"));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Pancakes"));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("2"));
    QCOMPARE(window.people_eating()->text(), QStringLiteral("2"));
    // The file's 1 1/2 cups appears in the table as the decimal "1.5", and 2 cups as "2.0".
    QCOMPARE(window.table_rows(),
             QList<Row>({{QStringLiteral("flour"), QStringLiteral("2.0"), QStringLiteral("cups")},
                         {QStringLiteral("milk"), QStringLiteral("1.5"), QStringLiteral("cups")}}));
    QCOMPARE(window.output()->toPlainText(), QString());

    // The imported recipe is the editor's current one: saving it under a new name renames it.
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Hotcakes"));
    window.click(QStringLiteral("Save Recipe"));
    // Only Hotcakes is listed, so the save renamed the imported recipe instead of adding a second
    // one.
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Hotcakes")}));
}

void TextFilesTest::import_names_the_recipe_data()
{
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("recipe_name");
    // The first line is the heading "Ingredients", so the name comes from the file name without
    // ".txt". Lines here end in CRLF.
    QTest::newRow("heading first: the file's name")
        << QStringLiteral("Banana Bread.txt") << QByteArray("Ingredients\r\n2 cups flour\r\nServes 8\r\n")
        << QStringLiteral("Banana Bread");
    // The byte-order mark sits before the heading, and the heading must still be recognised, so
    // the name again comes from the file name.
    QTest::newRow("byte-order mark is no part of the text")
        << QStringLiteral("Bread.txt") << QByteArray("\xef\xbb\xbfIngredients\n2 cups flour\nServes 8\n")
        << QStringLiteral("Bread");
    // Lines end in a bare CR, and the first line, UTF-8 encoded, becomes the name with its
    // accented letter intact.
    QTest::newRow("first line, non-ASCII")
        << QStringLiteral("c.txt") << QByteArray("Cr\xc3\xaapes\rServes 4\r1 cup milk\r")
        << QStringLiteral("Cr\u00eapes");
}

void TextFilesTest::import_names_the_recipe()
{
    QFETCH(QString, file_name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, recipe_name);

    WindowUnderTest window;
    window.start();
    window.dialogs.set_next_file_name(write_file(window, file_name, bytes));
    window.click(QStringLiteral("Import TXT"));

    QCOMPARE(window.dialogs.boxes.size(), 1);
    // Every row lists its servings, so no estimate note follows the name.
    QCOMPARE(window.dialogs.boxes[0].text,
             QStringLiteral("Imported TXT recipe: '") + recipe_name + QStringLiteral("'."));
    QCOMPARE(window.list_names(), QStringList({recipe_name}));
    QCOMPARE(window.recipe_name()->text(), recipe_name);
}

void TextFilesTest::import_of_a_stored_name_asks_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("imported_as"); // empty: nothing imported

    const QString soup = QStringLiteral("Soup");
    // Replace keeps Soup where it was, between Apple and Soup (2).
    QTest::newRow("replace: in place") << int(Choice::replace)
                                       << QStringList({QStringLiteral("Apple"), soup, QStringLiteral("Soup (2)")})
                                       << soup;
    // "Soup (2)" is already stored, so keeping both stores the import as "Soup (3)".
    QTest::newRow("keep both: the next free number")
        << int(Choice::keep_both)
        << QStringList({QStringLiteral("Apple"), soup, QStringLiteral("Soup (2)"), QStringLiteral("Soup (3)")})
        << QStringLiteral("Soup (3)");
    // Cancel leaves the three stored names as they were.
    QTest::newRow("cancel: nothing") << int(Choice::cancel)
                                     << QStringList({QStringLiteral("Apple"), soup, QStringLiteral("Soup (2)")})
                                     << QString();
}

void TextFilesTest::import_of_a_stored_name_asks()
{
    QFETCH(int, choice);
    QFETCH(QStringList, names);
    QFETCH(QString, imported_as);

    WindowUnderTest window;
    const QByteArray old_recipe = R"({"servings": 1, "ingredients": []})";
    // The stored recipes have empty ingredient lists, so the imported Soup can be told apart from
    // the old one.
    const QByteArray store = store_with({{QStringLiteral("Apple"), old_recipe},
                                         {QStringLiteral("Soup"), old_recipe},
                                         {QStringLiteral("Soup (2)"), old_recipe}});
    window.write_store(store);
    window.start();
    window.dialogs.set_next_file_name(
        write_file(window, QStringLiteral("soup.txt"), "Soup\nServes 3\nIngredients\n1 qt stock\nsalt to taste\n"));
    // The data table carries the enum as an int, which is turned back into a Choice here.
    window.dialogs.set_next_choice(Choice(choice));
    window.click(QStringLiteral("Import TXT"));

    const QList<ShownBox> boxes = window.take_boxes();
    // value(0) yields a default ShownBox when no box was shown, so these comparisons fail instead
    // of reading past the end of the list.
    QCOMPARE(boxes.value(0).kind, BoxKind::Choice);
    QCOMPARE(boxes.value(0).text, QStringLiteral("A recipe named 'Soup' already exists. Replace it, or keep both?"));
    // Keep Both is starred, marking it as the default button.
    QCOMPARE(boxes.value(0).buttons, QStringLiteral("Replace|*Keep Both|Cancel"));
    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    QVERIFY(map);
    QCOMPARE(map->names(), names);
    if (imported_as.isEmpty()) {
        QCOMPARE(boxes.size(), 1);
        // A cancelled import must leave the store unchanged byte for byte and the editor empty.
        QCOMPARE(window.store_bytes(), store);
        QCOMPARE(window.recipe_name()->text(), QString());
        return;
    }
    // The lines it left out are listed, as a web import lists them.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].text,
             QStringLiteral("Imported TXT recipe: '%1'.\n\nNot imported (no amount): salt to taste").arg(imported_as));
    // "Serves 3" gives 3 servings and "1 qt stock" the only ingredient. "salt to taste" has no
    // amount, so it is left out.
    const Recipe imported{NumberValue::floating(3.0),
                          {{QStringLiteral("stock"), NumberValue::floating(1.0), QStringLiteral("qt")}}};
    // The stored body under the chosen name must be exactly the JSON that recipe_to_json gives for
    // that recipe.
    QCOMPARE(*map->find(imported_as), recipe_to_json(imported));
    QCOMPARE(window.selected_name(), imported_as);
    QCOMPARE(window.recipe_name()->text(), imported_as);
}

void TextFilesTest::import_failures_change_nothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("description"); // after "TXT import failed:\n"
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("TXT file is empty.");
    // Whitespace-only lines count as empty, just like a file with no bytes.
    QTest::newRow("blank lines only") << QByteArray(" \n\t\r\n") << QStringLiteral("TXT file is empty.");
    // Positions count bytes from 0: 'C' is at 0 and 'r' at 1, so the undecodable 0xea is at 2.
    QTest::newRow("invalid UTF-8") << QByteArray("Cr\xeapes\n2 cups flour\n")
                                   << QStringLiteral(
                                          "The file is not UTF-8 text: byte 0xea at position 2 cannot be decoded.");
    QTest::newRow("no ingredients")
        << QByteArray("Toast\nToast the bread.\n")
        << QStringLiteral("Could not find ingredients in that TXT file. Use lines like '2 cups flour' or add an "
                          "Ingredients section.");
    // Pounds and cans are not among the volume units the message lists, so with no servings given
    // there is nothing to estimate from.
    QTest::newRow("no servings, nothing measured by volume")
        << QByteArray("Chili\n1 lb beef\n1 can beans\n")
        << QStringLiteral("Couldn't estimate servings from volume because none of the ingredients used measurable "
                          "volume units like cups, tbsp, tsp, oz, ml, or liters.");
}

void TextFilesTest::import_failures_change_nothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);

    WindowUnderTest window;
    window.start();
    // The output must still read "kept" after the failure.
    window.app->set_output(QStringLiteral("kept"));
    window.dialogs.set_next_file_name(write_file(window, QStringLiteral("r.txt"), bytes));
    window.click(QStringLiteral("Import TXT"));

    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    QCOMPARE(window.dialogs.boxes[0].title, APP_TITLE);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("TXT import failed:\n") + description);
    // No store existed beforehand, and a failed import must not create one.
    QVERIFY(!window.store_exists());
    QCOMPARE(window.list_names(), QStringList());
    QCOMPARE(window.output()->toPlainText(), QStringLiteral("kept"));
}

void TextFilesTest::hostile_files_fail_and_leave_the_store_data()
{
    const QString no_ingredients = QStringLiteral("Could not find ingredients in that TXT file. Use lines like '2 cups "
                                                  "flour' or add an Ingredients section.");
    // A default-constructed QByteArray is null. The "byte-order mark only" row is not null, so it
    // still writes a file.
    QTest::addColumn<QByteArray>("bytes"); // written to the chosen file; null: the choice is a folder
    QTest::addColumn<QString>("description");

    QTest::newRow("folder chosen as the file") << QByteArray() << QStringLiteral("<folder>");
    QTest::newRow("image file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << QStringLiteral(
                                       "The file is not UTF-8 text: byte 0x89 at position 0 cannot be decoded.");
    // Positions count the raw bytes, the mark included: 3 for the mark, 5 for "Soup\n" and 7 for
    // "2 cups " put the broken sequence at 15.
    QTest::newRow("byte-order mark, then a broken sequence")
        << QByteArray("\xef\xbb\xbfSoup\n2 cups \xe2\x82"
                      "flour\n")
        << QStringLiteral("The file is not UTF-8 text: byte 0xe2 at position 15 cannot be decoded.");
    // Counted as above but without a mark: 5 plus 7 puts the encoded surrogate at 12.
    QTest::newRow("surrogate encoded in UTF-8")
        << QByteArray("Soup\n2 cups \xed\xa0\x80\n")
        << QStringLiteral("The file is not UTF-8 text: byte 0xed at position 12 cannot be decoded.");
    QTest::newRow("byte-order mark only") << QByteArray("\xef\xbb\xbf") << QStringLiteral("TXT file is empty.");
    QTest::newRow("NUL bytes only") << QByteArray(4096, '\0') << no_ingredients;
    // An explicit length keeps the NUL bytes, which building the array from a plain char pointer
    // would cut off at the first NUL.
    QTest::newRow("NUL bytes between lines") << QByteArray("Soup\n\0\n\0\0\n", 11) << no_ingredients;
    // 5 << 20 copies of "1/" make 10,485,760 bytes on one line after the name.
    QTest::newRow("one 10 MB line of amounts without a name")
        << QByteArray("Soup\n") + QByteArray("1/").repeated(5 << 20) << no_ingredients;
    // 7 << 20 copies of this 15-byte line make 110,100,480 bytes, about 105 MiB.
    QTest::newRow("100 MB without ingredients") << QByteArray("Stir and wait.\n").repeated(7 << 20) << no_ingredients;
}

void TextFilesTest::hostile_files_fail_and_leave_the_store()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);

    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), R"({"servings": 2, "ingredients": []})"}}));
    const QByteArray store_before = window.store_bytes();
    window.start();
    QString path = window.file_path(QStringLiteral("chosen"));
    // A folder is created at the chosen path. QFile cannot open it for reading, and its own error
    // text becomes the expected description, so the check holds whatever wording the platform
    // uses.
    if (bytes.isNull()) {
        QVERIFY(QDir(window.dir.path()).mkdir(QStringLiteral("chosen")));
        QFile probe(path);
        QVERIFY(!probe.open(QIODevice::ReadOnly));
        description = probe.errorString();
    } else {
        path = write_file(window, QStringLiteral("chosen.txt"), bytes);
        // write_file ignores write errors, so the size is checked to make sure the large rows
        // really reached the disk in full.
        QCOMPARE(QFileInfo(path).size(), bytes.size());
    }
    // Drops the test's copy of up to about 110 MB before the import reads the file.
    bytes.clear();
    window.dialogs.set_next_file_name(path);
    window.click(QStringLiteral("Import TXT"));

    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("TXT import failed:\n") + description);
    // Makes sure the expected failure text actually carries a reason.
    QVERIFY(!description.isEmpty());
    QCOMPARE(window.store_bytes(), store_before);
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Soup")}));
}

void TextFilesTest::import_reports_a_failed_store_write()
{
    // The store lives inside "blocked", which is created below as a plain file. Its folder can
    // therefore never exist, and every store write fails.
    WindowUnderTest window(QStringLiteral("blocked/recipes.json"));
    QFile blocker(window.dir.filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window.start();
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Draft"));

    window.dialogs.set_next_file_name(write_file(window, QStringLiteral("t.txt"), "Tea\nServes 1\n1 cup water\n"));
    // The draft may go; the store write then fails and the editor keeps it after all.
    window.dialogs.set_next_choice(Choice::discard);
    window.click(QStringLiteral("Import TXT"));

    // The first box asks about the unsaved draft, and the second reports the failure.
    QCOMPARE(window.dialogs.boxes.size(), 2);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("Save the new recipe 'Draft'?"));
    // "TXT import failed:\n" is 19 characters, so a length over 20 needs a reason of at least two
    // characters after it.
    QVERIFY2(window.dialogs.boxes[1].text.startsWith(QStringLiteral("TXT import failed:\n")) &&
                 window.dialogs.boxes[1].text.size() > 20,
             qPrintable(window.dialogs.boxes[1].text));
    QCOMPARE(window.list_names(), QStringList());
    // The draft the user agreed to discard stays in the editor, because the import never stored
    // anything.
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Draft"));
}

void TextFilesTest::cancelled_file_dialogs_do_nothing()
{
    WindowUnderTest window;
    window.start();
    // Clearing the original servings while one row is measured in cups lets export estimate the
    // servings.
    WindowUnderTest::type_into(window.original_servings(), QString());
    window.add_row(QStringLiteral("flour"), 3.0, QStringLiteral("cups"));

    window.dialogs.set_next_file_name(std::nullopt);
    window.click(QStringLiteral("Import TXT"));
    window.dialogs.set_next_file_name(std::nullopt);
    window.click(QStringLiteral("Export TXT"));

    // Both dialogs were opened and cancelled, and nothing else happened.
    QCOMPARE(window.dialogs.file_dialogs.size(), 2);
    QVERIFY(window.dialogs.boxes.isEmpty());
    QCOMPARE(window.output()->toPlainText(), QString());
    QVERIFY(!window.store_exists());
    // The estimate written before the save dialog opened stays.
    QCOMPARE(window.original_servings()->text(), QStringLiteral("2"));
}

void TextFilesTest::export_writes_exactly_the_scaled_text()
{
    WindowUnderTest window;
    window.start();
    // This name, with its spaces, parentheses and "!", must become the suggested file name
    // "Apple_Pie_Mom.txt" checked below.
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Apple Pie (Mom)!"));
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("2"));
    window.add_row(QStringLiteral("apples"), 6.0);
    window.add_row(QStringLiteral("sugar"), 0.75, QStringLiteral("cup"));
    const QString path = window.file_path(QStringLiteral("pie.txt"));
    // A 4000-byte file already sits at the path, so the exact comparison below fails if export
    // leaves any of it behind the new text.
    write_file(window, QStringLiteral("pie.txt"), QByteArray(4000, 'x'));
    window.dialogs.set_next_file_name(path);
    window.click(QStringLiteral("Export TXT"));

    QCOMPARE(window.dialogs.file_dialogs.size(), 1);
    const FileDialogCall call = window.dialogs.file_dialogs[0];
    QVERIFY(call.save);
    QCOMPARE(call.request.title, QStringLiteral("Export recipe TXT"));
    QCOMPARE(call.request.name_filters, TEXT_FILTERS);
    QCOMPARE(call.request.default_suffix, QStringLiteral("txt"));
    QCOMPARE(call.request.initial_name, QStringLiteral("Apple_Pie_Mom.txt"));

    // The original servings of 4 were not typed here and 2 people are eating, so the factor is
    // 0.50. 6 apples become 3, and 0.75 cup of sugar becomes 0.375 cup, shown as 3/8 cup.
    const QByteArray expected = native("Apple Pie (Mom)!\n\n================\n\nOriginal servings: 4\n\n"
                                       "People eating:    2\n\nScale factor:     0.50\n\n\n\nIngredients:\n\n"
                                       "- apples: 3\n\n- sugar: 3/8 cup");
    QCOMPARE(read_file(path), expected);
    // The output pane shows the same text with "\n" line endings on every platform.
    QCOMPARE(window.output()->toPlainText().toUtf8(), QByteArray(expected).replace("\r\n", "\n"));
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Information);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("TXT exported."));
}

void TextFilesTest::export_explains_an_estimate_after_writing()
{
    WindowUnderTest window;
    window.start();
    WindowUnderTest::type_into(window.original_servings(), QString());
    window.add_row(QStringLiteral("flour"), 3.0, QStringLiteral("cups"));
    const QString path = window.file_path(QStringLiteral("out.txt"));

    QString servings_in_save_dialog;
    // Records the servings the editor shows while the save dialog is open, and whether the file
    // exists while the box is open. The estimate must reach the editor before the dialog opens,
    // and the box must appear only after writing.
    window.dialogs.while_file_dialog_open = [&](const FileDialogCall &) {
        servings_in_save_dialog = window.original_servings()->text();
    };
    bool written_before_box = false;
    window.dialogs.while_box_open = [&](const ShownBox &) { written_before_box = QFileInfo::exists(path); };
    window.dialogs.set_next_file_name(path);
    window.click(QStringLiteral("Export TXT"));

    QCOMPARE(servings_in_save_dialog, QStringLiteral("2"));
    // With no recipe name, the suggested file name is "Untitled_Recipe.txt".
    QCOMPARE(window.dialogs.file_dialogs[0].request.initial_name, QStringLiteral("Untitled_Recipe.txt"));
    QVERIFY(written_before_box);
    QCOMPARE(window.dialogs.boxes.size(), 1);
    // The estimate note and the confirmation share one box, note first.
    QCOMPARE(window.dialogs.boxes[0].text,
             QStringLiteral("No original servings were listed, so I estimated 2 servings from "
                            "about 3 cups across 1 volume-based ingredients.\n\n"
                            "TXT exported."));
}

void TextFilesTest::export_checks_the_editor_before_asking_for_a_file()
{
    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Export TXT"));

    // With an empty editor, no file dialog opens; one would fail the test anyway, since none was
    // scripted.
    QVERIFY(window.dialogs.file_dialogs.isEmpty());
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("Add at least one ingredient."));
}

void TextFilesTest::export_reports_a_write_failure()
{
    WindowUnderTest window;
    window.start();
    window.app->set_output(QStringLiteral("kept"));
    window.add_row(QStringLiteral("flour"), 3.0, QStringLiteral("cups"));
    // The folders in this path do not exist, so writing the file fails.
    window.dialogs.set_next_file_name(window.file_path(QStringLiteral("missing/folder/out.txt")));
    window.click(QStringLiteral("Export TXT"));

    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    // "Export failed:\n" is 15 characters, so a longer text must carry a reason.
    QVERIFY2(window.dialogs.boxes[0].text.startsWith(QStringLiteral("Export failed:\n")) &&
                 window.dialogs.boxes[0].text.size() > 15,
             qPrintable(window.dialogs.boxes[0].text));
    // A failed export leaves the output pane as it was.
    QCOMPARE(window.output()->toPlainText(), QStringLiteral("kept"));
}

int main(int argc, char *argv[])
{
    // Whatever run_window_tests returns for this class becomes the process's exit status.
    return recipe::testing::run_window_tests<TextFilesTest>(argc, argv);
}
#include "text_files_tests.moc"
