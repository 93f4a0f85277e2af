// What the window asks before work could be lost: saving over another recipe, and unsaved edits
// before the editor is given another recipe or the window closes.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"
#include "recipe_map.h"

#include <QFile>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// Drives a WindowUnderTest through the questions the window asks, and checks the wording shown and
// what each answer does to the stored recipes and the editor. Each test writes a store built with
// store_with from the recipe bodies below and starts the window. It queues answers on
// window.dialogs before the click that asks, then reads the shown boxes back with take_boxes.
// Answers must be queued before the action, because the question is asked during the click.
// all_answers_used at the end checks that every queued answer was taken, so each expected question
// was really asked.
const QByteArray SOUP = R"({"servings": 4.0, "ingredients": [{"name": "water", "amount": 2.0, "unit": "cups"}]})";
// SOUP's 4.0 servings are what the unsaved-edits test expects to find still stored after a discard
// or a cancel.
const QByteArray BREAD = R"({"servings": 8.0, "ingredients": [{"name": "flour", "amount": 3.0, "unit": "cups"}]})";

// Reads names from the bytes on disk, not from the window's list, so a save or delete is checked
// where it lands. A store that does not parse gives one marker entry, so a comparison with real
// names fails with a readable message instead of dereferencing an empty optional.
QStringList stored_names(const WindowUnderTest &window)
{
    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    return map ? map->names() : QStringList{QStringLiteral("<unreadable store>")};
}

// "choice [Title] text (buttons)" for each box shown, to compare in one go.
QStringList described(const QList<ShownBox> &boxes)
{
    QStringList lines;
    // The buttons text, as the expectations show it, marks the default button with a star, as in
    // "Yes|*No".
    for (const ShownBox &box : boxes)
        lines << QStringLiteral("%1 %2 (%3)").arg(QString::fromLatin1(kind_name(box.kind)), box.text, box.buttons);
    return lines;
}

// Stored as int in the data table, because the QFETCH columns are declared int, and cast back in
// the test.
enum class Leaving { Pick, NewRecipe, Import, Close };

} // namespace

// The _data slot feeds rows to the slot of the same name without the suffix, so
// unsaved_edits_are_asked_about runs once per row.
class ConfirmationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saving_over_another_recipe_asks_first();
    void unsaved_edits_are_asked_about_data();
    void unsaved_edits_are_asked_about();
    void what_counts_as_unsaved();
};

// Bread is renamed to Soup and its servings blanked, so a save both collides with a stored name
// and needs an estimate; declining must do neither.
void ConfirmationsTest::saving_over_another_recipe_asks_first()
{
    WindowUnderTest window;
    const QByteArray store = store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}});
    window.write_store(store);
    window.start();
    window.pick(QStringLiteral("Bread"));
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Soup"));
    WindowUnderTest::type_into(window.original_servings(), QString());

    // No, the default, changes nothing: not the store, not the servings the save would estimate.
    window.dialogs.set_next_answer(false);
    window.click(QStringLiteral("Save Recipe"));
    QCOMPARE(described(window.take_boxes()),
             QStringList({QStringLiteral("question A recipe named 'Soup' already exists. Replace it? (Yes|*No)")}));
    // With No, the store bytes match exactly and the servings field stays blank, so the estimate
    // is only written back when the save goes ahead.
    QCOMPARE(window.store_bytes(), store);
    QCOMPARE(window.original_servings()->text(), QString());

    window.dialogs.set_next_answer(true);
    window.click(QStringLiteral("Save Recipe"));
    // Two boxes: the replace question, then the saved notice. The store then holds only Soup
    // because Bread was saved onto it, and the estimate from 2 cups of water puts 2 in the
    // servings field.
    QCOMPARE(window.take_boxes().size(), 2);
    QCOMPARE(stored_names(window), QStringList({QStringLiteral("Soup")}));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("2"));

    // Its own name is no other recipe.
    window.click(QStringLiteral("Save Recipe"));
    QCOMPARE(described(window.take_boxes()), QStringList({QStringLiteral("information Saved 'Soup'. ()")}));
    // Both queued answers were taken; the third save queued none and showed only its notice.
    QVERIFY(window.dialogs.all_answers_used());
}

// The cross product of every way of leaving with every choice, named like "pick, save": 4 × 3 = 12
// rows.
void ConfirmationsTest::unsaved_edits_are_asked_about_data()
{
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("choice");

    const std::pair<const char *, Leaving> ways[] = {{"pick", Leaving::Pick},
                                                     {"new recipe", Leaving::NewRecipe},
                                                     {"import", Leaving::Import},
                                                     {"close", Leaving::Close}};
    const std::pair<const char *, Choice> choices[] = {
        {"save", Choice::save}, {"discard", Choice::discard}, {"cancel", Choice::cancel}};
    for (const auto &[way_name, way] : ways)
        for (const auto &[choice_name, choice] : choices)
            QTest::addRow("%s, %s", way_name, choice_name) << int(way) << int(choice);
}

// Each row loads Soup, changes its servings from 4 to 6, queues the row's choice, then leaves the
// way the row names. Only the first box is compared: the three-way question with Save as default.
// Later boxes, such as a saved notice, are not checked.
void ConfirmationsTest::unsaved_edits_are_asked_about()
{
    QFETCH(int, leaving);
    QFETCH(int, choice);
    const auto way = Leaving(leaving);

    WindowUnderTest window;
    window.write_store(store_with({{QStringLiteral("Soup"), SOUP}, {QStringLiteral("Bread"), BREAD}}));
    window.start();
    window.pick(QStringLiteral("Soup"));
    WindowUnderTest::type_into(window.original_servings(), QStringLiteral("6"));

    window.dialogs.set_next_choice(Choice(choice));
    switch (way) {
    case Leaving::Pick:
        window.pick(QStringLiteral("Bread"));
        break;
    case Leaving::NewRecipe:
        window.click(QStringLiteral("New Recipe"));
        break;
    case Leaving::Import: {
        // The file is written in the test's folder before the click, so an import that goes ahead
        // loads a recipe named Tea.
        const QString path = window.file_path(QStringLiteral("tea.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Tea\nServes 1\n1 cup water\n");
        file.close();
        window.dialogs.set_next_file_name(path);
        window.click(QStringLiteral("Import TXT"));
        break;
    }
    case Leaving::Close:
        window.root->close();
        break;
    }

    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(described(boxes.mid(0, 1)),
             QStringList({QStringLiteral("choice Save the changes to 'Soup'? (*Save|Discard|Cancel)")}));
    // Only save stores the 6; discard and cancel leave the stored 4.0. Save and discard let the
    // leaving go ahead; cancel stops it.
    const bool saved = Choice(choice) == Choice::save;
    const bool left = Choice(choice) != Choice::cancel;
    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    QVERIFY(map && map->find(QStringLiteral("Soup")));
    // Compared as floating because SOUP stores 4.0 and typed servings are saved as floating
    // values.
    QCOMPARE(map->find(QStringLiteral("Soup"))->member(u"servings")->to_number(),
             NumberValue::floating(saved ? 6.0 : 4.0));
    if (way == Leaving::Close) {
        // A cancelled close leaves the window visible; save or discard closes it.
        QCOMPARE(window.root->isVisible(), !left);
    } else if (left) {
        // After leaving, the editor shows what replaced Soup: Bread when picked, Tea when
        // imported, and an empty name after New Recipe.
        const QString shown = way == Leaving::Pick ? QStringLiteral("Bread")
            : way == Leaving::Import               ? QStringLiteral("Tea")
                                                   : QString();
        QCOMPARE(window.recipe_name()->text(), shown);
    }
    if (!left) {
        // Cancel: the edits stay, and the list goes back to the recipe in the editor.
        QCOMPARE(window.original_servings()->text(), QStringLiteral("6"));
        QCOMPARE(window.recipe_name()->text(), QStringLiteral("Soup"));
        QCOMPARE(window.selected_name(), QStringLiteral("Soup"));
        // Cancel writes nothing, so both recipes stay stored in their order.
        QCOMPARE(stored_names(window), QStringList({QStringLiteral("Soup"), QStringLiteral("Bread")}));
    }
    QVERIFY(window.dialogs.all_answers_used());
}

// Soup is stored here with integers 4 and 2, not 4.0 and 2.0. A typed "4.0" must still match the
// stored 4: values are compared as a save reads them, not as text.
void ConfirmationsTest::what_counts_as_unsaved()
{
    WindowUnderTest window;
    window.write_store(
        store_with({{QStringLiteral("Soup"),
                     R"({"servings": 4, "ingredients": [{"name": "water", "amount": 2, "unit": "cups"}]})"},
                    {QStringLiteral("Bread"), BREAD}}));
    window.start();

    // A new recipe: anything but what New Recipe shows; People Eating is never stored.
    QVERIFY(!window.app->has_unsaved_edits());
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("8"));
    QVERIFY(!window.app->has_unsaved_edits());
    // "4.0" equals the 4 an empty editor shows, so it is no edit.
    WindowUnderTest::type_into(window.original_servings(), QStringLiteral("4.0"));
    QVERIFY(!window.app->has_unsaved_edits());
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Tea"));
    QVERIFY(window.app->has_unsaved_edits());
    // With the name cleared again, a single added row still counts as an edit.
    WindowUnderTest::type_into(window.recipe_name(), QString());
    window.add_row(QStringLiteral("tea"), 1.0, QStringLiteral("tsp"));
    QVERIFY(window.app->has_unsaved_edits());

    // A stored recipe against what loading it shows, read as a save reads it.
    window.dialogs.set_next_choice(Choice::discard);
    // The editor holds edits here, so this pick asks; discard lets it load Soup.
    window.pick(QStringLiteral("Soup"));
    QVERIFY(!window.app->has_unsaved_edits());
    WindowUnderTest::type_into(window.original_servings(), QStringLiteral("4.0"));
    // The blanks around the name are trimmed as a save would trim them, so " Soup " still matches
    // the stored name.
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral(" Soup "));
    QVERIFY(!window.app->has_unsaved_edits());
    window.click(QStringLiteral("Scale Recipe"));
    // Scaling fills only the output, which is not part of the recipe.
    QVERIFY(!window.app->has_unsaved_edits());
    window.add_row(QStringLiteral("salt"), 0.5);
    QVERIFY(window.app->has_unsaved_edits());

    // Saved, it is as stored; picking it again asks nothing.
    window.click(QStringLiteral("Save Recipe"));
    // After the save, the same pick and New Recipe ask nothing; had either asked, the box count
    // below would be higher.
    QVERIFY(!window.app->has_unsaved_edits());
    window.pick(QStringLiteral("Soup"));
    window.click(QStringLiteral("New Recipe"));
    QCOMPARE(window.recipe_name()->text(), QString());
    QVERIFY(window.dialogs.all_answers_used());
    QCOMPARE(window.dialogs.boxes.size(), 2); // the discard question and the save's box
}

int main(int argc, char *argv[])
{
    // Hands the test class to run_window_tests and returns its result as the exit code.
    return run_window_tests<ConfirmationsTest>(argc, argv);
}
#include "confirmations_tests.moc"
