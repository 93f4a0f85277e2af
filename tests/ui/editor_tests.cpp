// The recipe list and the editor: loading, saving (rename, replace, estimate), deleting, and what
// the user is told when the store cannot be read or written.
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

// Exercises the recipe list and the editor against a store file on disk. Picking loads a recipe;
// saving renames, replaces or estimates servings; deleting follows the list's selection. Failures
// to read or write the store are reported in a box. Each test writes the store through
// WindowUnderTest, starts the window and acts by clicking and typing. It then checks both the
// widgets and the bytes written back, parsed with parse_recipe_map. compare_boxes reduces the
// boxes shown to kind, title and text, so a whole sequence is compared at once.
const QByteArray SOUP =
    R"({"servings": 4, "ingredients": [{"name": "water", "amount": 2, "unit": "cups"}, {"name": "salt", "amount": 0.5}]})";
// BREAD has no servings member, so loading it shows the editor's default 4.
const QByteArray BREAD = R"({"ingredients": [{"name": "flour", "amount": 3.0, "unit": "cups"}]})";

QStringList stored_names(const WindowUnderTest &window)
{
    // Reads names from the bytes on disk; a store that does not parse gives one marker entry, so a
    // comparison with real names fails with a readable message.
    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    return map ? map->names() : QStringList{QStringLiteral("<unreadable store>")};
}

// Only kind, title and text are compared, so the last member is left null.
ShownBox information(const QString &text)
{
    return {BoxKind::Information, APP_TITLE, text, nullptr};
}

// Compares formatted lines rather than ShownBox values, so other fields never affect the result
// and a failure prints both lists.
void compare_boxes(const QList<ShownBox> &actual, const QList<ShownBox> &expected)
{
    QStringList shown, wanted;
    for (const ShownBox &box : actual)
        shown << QStringLiteral("%1 [%2] %3").arg(QString::fromLatin1(kind_name(box.kind)), box.title, box.text);
    for (const ShownBox &box : expected)
        wanted << QStringLiteral("%1 [%2] %3").arg(QString::fromLatin1(kind_name(box.kind)), box.title, box.text);
    QCOMPARE(shown, wanted);
}

} // namespace

class EditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picking_loads_the_stored_recipe();
    void picking_again_asks_then_drops_unsaved_edits();
    void a_long_name_loads_showing_its_beginning();
    void picking_an_empty_recipe_keeps_the_editor_but_delete_offers_it();
    void rename_removes_the_old_name_and_appends_the_new();
    void saving_over_another_recipe_replaces_it_in_place_once_asked();
    void a_name_longer_than_a_line_edit_default_saves_unchanged();
    void blank_servings_are_estimated_and_stored_as_an_integer();
    void save_refuses_what_it_cannot_store_data();
    void save_refuses_what_it_cannot_store();
    void delete_acts_on_the_list_selection_after_asking();
    void a_failed_store_write_is_shown_and_the_change_kept();
    void an_unreadable_store_is_kept_and_the_user_told_once();
};

// A pick clears earlier output, shows Soup's integers as stored ("2", not "2.0") and sets People
// Eating to the servings.
void EditorTest::picking_loads_the_stored_recipe()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}}));
    window.start();
    window.app->set_output(QStringLiteral("earlier output"));

    window.pick(QStringLiteral("Soup"));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup"));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("4"));
    QCOMPARE(window.people_eating()->text(), QStringLiteral("4"));
    QCOMPARE(window.table_rows(),
             QList<Row>({{QStringLiteral("water"), QStringLiteral("2"), QStringLiteral("cups")},
                         {QStringLiteral("salt"), QStringLiteral("0.5"), QString()}}));
    QCOMPARE(window.output()->toPlainText(), QString());

    // A recipe without servings loads with 4; its rows replace the previous ones.
    window.pick(QStringLiteral("Bread"));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("4"));
    QCOMPARE(window.people_eating()->text(), QStringLiteral("4"));
    QCOMPARE(window.table_rows(),
             QList<Row>({{QStringLiteral("flour"), QStringLiteral("3.0"), QStringLiteral("cups")}}));
    // A plain pick with no edits asks nothing.
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void EditorTest::a_long_name_loads_showing_its_beginning()
{
    // Six copies trimmed give 287 characters, more than the field shows at once; a cursor at 0
    // shows the start of the name.
    const QString name = QStringLiteral("Grandmother's slow-cooked winter vegetable soup ").repeated(6).trimmed();
    WindowUnderTest window;
    window.write_store(store_with({{name, SOUP}}));
    window.start();

    window.pick(name);
    QCOMPARE(window.recipe_name()->text(), name);
    QCOMPARE(window.recipe_name()->cursorPosition(), 0); // a line edit scrolls to show its cursor
}

// After edits to name, People Eating and rows, and a scale, picking the same recipe again still
// asks. Discard then reloads it whole: name, People Eating 4, the two stored rows and an empty
// output.
void EditorTest::picking_again_asks_then_drops_unsaved_edits()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}}));
    window.start();
    window.pick(QStringLiteral("Soup"));

    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Changed"));
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("8"));
    window.add_row(QStringLiteral("pepper"), 1.0);
    window.click(QStringLiteral("Scale Recipe"));
    QVERIFY(!window.output()->toPlainText().isEmpty());

    window.dialogs.set_next_choice(Choice::discard);
    window.pick(QStringLiteral("Soup"));
    QCOMPARE(window.take_boxes().constLast().text, QStringLiteral("Save the changes to 'Soup'?"));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup"));
    QCOMPARE(window.people_eating()->text(), QStringLiteral("4"));
    QCOMPARE(window.table()->topLevelItemCount(), 2);
    QCOMPARE(window.output()->toPlainText(), QString());
}

// A stored "{}" has no ingredients, so picking it leaves Soup in the editor while the list selects
// Empty; Delete acts on the list, and Yes removes Empty.
void EditorTest::picking_an_empty_recipe_keeps_the_editor_but_delete_offers_it()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Empty"), "{}"}}));
    window.start();
    window.pick(QStringLiteral("Soup"));

    window.pick(QStringLiteral("Empty"));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup"));
    QCOMPARE(window.table()->topLevelItemCount(), 2);
    QCOMPARE(window.selected_name(), QStringLiteral("Empty"));

    window.dialogs.set_next_answer(true);
    window.click(QStringLiteral("Delete"));
    compare_boxes(window.take_boxes(), {{BoxKind::Question, APP_TITLE, QStringLiteral("Delete 'Empty'?"), nullptr}});
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Soup")}));
}

// A save under a new name with blanks around it stores the trimmed name, removes Soup and puts
// Tomato Soup after Bread.
void EditorTest::rename_removes_the_old_name_and_appends_the_new()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}}));
    window.start();
    window.pick(QStringLiteral("Soup"));
    window.app->set_output(QStringLiteral("kept output"));

    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("  Tomato Soup "));
    window.click(QStringLiteral("Save Recipe"));

    compare_boxes(window.take_boxes(), {information(QStringLiteral("Saved 'Tomato Soup'."))});
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Bread"), QStringLiteral("Tomato Soup")}));
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Bread"), QStringLiteral("Tomato Soup")}));
    QCOMPARE(window.selected_name(), QStringLiteral("Tomato Soup"));
    // Selecting the saved name did not reload the editor.
    QCOMPARE(window.output()->toPlainText(), QStringLiteral("kept output"));
    // The field keeps the typed blanks; only the stored name is trimmed.
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("  Tomato Soup "));

    // Typed servings are stored as floating values; the stored integer amount 2 comes back as 2.0.
    const QByteArray saved_recipe = "\"Tomato Soup\": {\n"
                                    "    \"servings\": 4.0,\n"
                                    "    \"ingredients\": [\n"
                                    "      {\n"
                                    "        \"name\": \"water\",\n"
                                    "        \"amount\": 2.0,\n"
                                    "        \"unit\": \"cups\"\n"
                                    "      },\n"
                                    "      {\n"
                                    "        \"name\": \"salt\",\n"
                                    "        \"amount\": 0.5,\n"
                                    "        \"unit\": \"\"\n"
                                    "      }\n"
                                    "    ]\n"
                                    "  }\n"
                                    "}";
    // endsWith checks only the renamed entry, last in the store; the final brace closes the whole
    // store.
    QVERIFY2(window.store_bytes().endsWith(saved_recipe), window.store_bytes().constData());

    window.pick(QStringLiteral("Tomato Soup"));
    // Reloading shows the stored floating values as "4.0" and "2.0".
    QCOMPARE(window.original_servings()->text(), QStringLiteral("4.0"));
    QCOMPARE(window.table_rows().constFirst(),
             Row({QStringLiteral("water"), QStringLiteral("2.0"), QStringLiteral("cups")}));
}

// A new recipe saved as Soup replaces the stored Soup in its place, still before Bread. Its body
// is exactly what recipe_to_json gives for 4.0 servings and the one stock row.
void EditorTest::saving_over_another_recipe_replaces_it_in_place_once_asked()
{
    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}}));
    window.start();
    window.pick(QStringLiteral("Bread"));

    window.click(QStringLiteral("New Recipe"));
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Soup"));
    window.add_row(QStringLiteral("stock"), 1.5, QStringLiteral("qt"));
    window.dialogs.set_next_answer(true);
    window.click(QStringLiteral("Save Recipe"));
    QCOMPARE(window.take_boxes().constFirst().text,
             QStringLiteral("A recipe named 'Soup' already exists. Replace it?"));

    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    QVERIFY(map);
    QCOMPARE(map->names(), QStringList({QStringLiteral("Soup"), QStringLiteral("Bread")}));
    Recipe expected{NumberValue::floating(4.0),
                    {{QStringLiteral("stock"), NumberValue::floating(1.5), QStringLiteral("qt")}}};
    QCOMPARE(*map->find(QStringLiteral("Soup")), recipe_to_json(expected));
    QCOMPARE(window.selected_name(), QStringLiteral("Soup"));
}

// QLineEdit would cut the name at 32767 characters, and Save would then rename the recipe.
void EditorTest::a_name_longer_than_a_line_edit_default_saves_unchanged()
{
    const QString long_name(40000, QLatin1Char('x'));
    WindowUnderTest window;
    window.write_store(store_with({{long_name, SOUP}}));
    window.start();
    window.pick(long_name);
    QCOMPARE(window.recipe_name()->text(), long_name);

    // Saving the loaded name keeps a single entry with the full name.
    window.click(QStringLiteral("Save Recipe"));
    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    QVERIFY(map);
    QCOMPARE(map->names(), QStringList({long_name}));
    QCOMPARE(window.list_names(), QStringList({long_name}));
}

// A blank Original servings is estimated from volume ingredients: 3 cups of flour give 2, shown in
// the field and stored as the integer 2 rather than 2.0.
void EditorTest::blank_servings_are_estimated_and_stored_as_an_integer()
{
    WindowUnderTest window;
    window.start();
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Rolls"));
    WindowUnderTest::type_into(window.original_servings(), QString());
    window.add_row(QStringLiteral("flour"), 3.0, QStringLiteral("cups"));
    window.click(QStringLiteral("Save Recipe"));

    QCOMPARE(window.original_servings()->text(), QStringLiteral("2"));
    QVERIFY2(window.store_bytes().contains("\"servings\": 2,"), window.store_bytes().constData());
    compare_boxes(window.take_boxes(), {information(QStringLiteral("Saved 'Rolls'."))});
}

void EditorTest::save_refuses_what_it_cannot_store_data()
{
    // A row with a blank name is dropped before its amount is read, so "abc" there gives the
    // no-ingredient error, while a named row with "abc" gives the amount error. Only lb leaves no
    // volume to estimate from.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("servings");
    QTest::addColumn<QString>("message");
    const QByteArray flour = R"({"servings": 4, "ingredients": [{"name": "flour", "amount": 2, "unit": "cups"}]})";
    QTest::newRow("blank name") << flour << QStringLiteral("   ") << QStringLiteral("4")
                                << QStringLiteral("Recipe name cannot be blank.");
    QTest::newRow("only a row with a blank name, whatever its amount")
        << QByteArray(R"({"ingredients": [{"name": "  ", "amount": "abc"}]})") << QStringLiteral("R")
        << QStringLiteral("4") << QStringLiteral("Add at least one ingredient.");
    QTest::newRow("amount cell that is no number")
        << QByteArray(R"({"ingredients": [{"name": "flour", "amount": "abc"}]})") << QStringLiteral("R")
        << QStringLiteral("4") << QStringLiteral("Amount 'abc' is not a number.");
    QTest::newRow("servings not a number") << flour << QStringLiteral("R") << QStringLiteral("abc")
                                           << QStringLiteral("Original servings must be a number greater than 0.");
    QTest::newRow("servings zero") << flour << QStringLiteral("R") << QStringLiteral("0")
                                   << QStringLiteral("Original servings must be a number greater than 0.");
    QTest::newRow("blank servings and nothing measured by volume")
        << QByteArray(R"({"ingredients": [{"name": "beef", "amount": 2, "unit": "lb"}]})") << QStringLiteral("R")
        << QString()
        << QStringLiteral("Couldn't estimate servings from volume because none of the ingredients used measurable "
                          "volume units like cups, tbsp, tsp, oz, ml, or liters.");
}

// Each row stores recipe R, loads it, then sets the name and servings. A refused save shows only
// its error and leaves the store bytes as written and the servings field as typed, so no estimate
// is filled in.
void EditorTest::save_refuses_what_it_cannot_store()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, name);
    QFETCH(QString, servings);
    QFETCH(QString, message);

    WindowUnderTest window;
    const QByteArray store = store_with({{QStringLiteral("R"), stored}});
    window.write_store(store);
    window.start();
    window.pick(QStringLiteral("R"));
    WindowUnderTest::type_into(window.recipe_name(), name);
    WindowUnderTest::type_into(window.original_servings(), servings);
    window.click(QStringLiteral("Save Recipe"));

    compare_boxes(window.take_boxes(), {{BoxKind::Error, APP_TITLE, message, nullptr}});
    QCOMPARE(window.store_bytes(), store);
    QCOMPARE(window.original_servings()->text(), servings);
}

// With nothing selected, Delete only informs. Declining the question changes nothing. After New
// Recipe and a typed draft, Delete still targets the list's Soup. On Yes it clears the list
// selection and resets the editor to an empty name, servings 4 and no rows.
void EditorTest::delete_acts_on_the_list_selection_after_asking()
{
    WindowUnderTest window;
    const QByteArray store = store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}});
    window.write_store(store);
    window.start();

    window.click(QStringLiteral("Delete"));
    compare_boxes(window.take_boxes(), {information(QStringLiteral("Select a recipe to delete."))});

    window.pick(QStringLiteral("Soup"));
    window.dialogs.set_next_answer(false);
    window.click(QStringLiteral("Delete"));
    QCOMPARE(window.take_boxes().size(), 1);
    QCOMPARE(window.store_bytes(), store);
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup"));

    // Delete follows the list, not the editor: a new recipe typed since is cleared too.
    window.click(QStringLiteral("New Recipe"));
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Draft"));
    window.add_row(QStringLiteral("egg"), 1.0);
    window.dialogs.set_next_answer(true);
    window.click(QStringLiteral("Delete"));

    compare_boxes(window.take_boxes(), {{BoxKind::Question, APP_TITLE, QStringLiteral("Delete 'Soup'?"), nullptr}});
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Bread")}));
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Bread")}));
    QCOMPARE(window.selected_name(), QString());
    QCOMPARE(window.recipe_name()->text(), QString());
    QCOMPARE(window.original_servings()->text(), QStringLiteral("4"));
    QCOMPARE(window.table()->topLevelItemCount(), 0);
}

void EditorTest::a_failed_store_write_is_shown_and_the_change_kept()
{
    // The store's folder is a plain file, so no write can succeed, whoever runs the test.
    WindowUnderTest window(QStringLiteral("blocked/recipes.json"));
    // A plain file with the name of the folder the store should go in.
    const QString folder = window.dir.filePath(QStringLiteral("blocked"));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window.start();

    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Soup"));
    window.add_row(QStringLiteral("water"), 2.0, QStringLiteral("cups"));
    window.click(QStringLiteral("Save Recipe"));

    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].kind, BoxKind::Error);
    const QString prefix =
        QStringLiteral("The recipes could not be saved to %1:\n").arg(QDir::toNativeSeparators(window.store_path()));
    // The message names the store path with native separators, then gives a reason after it.
    QVERIFY2(boxes[0].text.startsWith(prefix) && boxes[0].text.size() > prefix.size(), qPrintable(boxes[0].text));
    // The failed save adds nothing to the list, yet Soup is kept: the next save writes both
    // recipes.
    QCOMPARE(window.list_names(), QStringList());

    // Once the folder can be written, the next save writes the change that failed too.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir(window.dir.path()).mkdir(QStringLiteral("blocked")));
    window.click(QStringLiteral("New Recipe"));
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Bread"));
    window.add_row(QStringLiteral("flour"), 3.0, QStringLiteral("cups"));
    window.click(QStringLiteral("Save Recipe"));
    compare_boxes(window.take_boxes(), {information(QStringLiteral("Saved 'Bread'."))});
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Soup"), QStringLiteral("Bread")}));

    // A failed delete leaves the list and the editor as they were.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window.pick(QStringLiteral("Soup"));
    window.dialogs.set_next_answer(true);
    window.click(QStringLiteral("Delete"));
    const QList<ShownBox> delete_boxes = window.take_boxes();
    QCOMPARE(delete_boxes.size(), 2);
    QVERIFY(delete_boxes[1].text.startsWith(prefix));
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Bread"), QStringLiteral("Soup")}));
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup"));
}

// A half-written store is kept under the store's name plus ".unreadable-1" and the window starts
// empty. A later save writes a fresh store holding only the new recipe and makes no second copy.
void EditorTest::an_unreadable_store_is_kept_and_the_user_told_once()
{
    WindowUnderTest window;
    window.write_store("{\"Soup\": {\"servings\": 4,");
    window.start();
    QCOMPARE(window.list_names(), QStringList());

    // Told as the window shows, not at the first save; the copy is made by then.
    const QString kept = window.store_path() + QStringLiteral(".unreadable-1");
    // The box is taken before any action, so it was shown while the window started.
    compare_boxes(
        window.take_boxes(),
        {information(QStringLiteral("The saved recipes in '%1' could not be read, so that file was kept as "
                                    "'%2'. The program starts with an empty collection and will not touch "
                                    "the copy.")
                         .arg(QDir::toNativeSeparators(window.store_path()), QDir::toNativeSeparators(kept)))});
    QFile kept_file(kept);
    QVERIFY(kept_file.open(QIODevice::ReadOnly));
    QCOMPARE(kept_file.readAll(), QByteArray("{\"Soup\": {\"servings\": 4,"));

    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Bread"));
    window.add_row(QStringLiteral("flour"), 3.0, QStringLiteral("cups"));
    window.click(QStringLiteral("Save Recipe"));
    compare_boxes(window.take_boxes(), {information(QStringLiteral("Saved 'Bread'."))});
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Bread")}));
    QVERIFY(!QFileInfo::exists(window.store_path() + QStringLiteral(".unreadable-2")));
}

int main(int argc, char *argv[])
{
    // Hands the test class to run_window_tests and returns its result as the exit code.
    return recipe::testing::run_window_tests<EditorTest>(argc, argv);
}
#include "editor_tests.moc"
