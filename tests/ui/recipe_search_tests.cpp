// The search field above the recipe list: what it shows, and that the list's rules for picks,
// selection and Delete hold while it narrows the list.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"

#include <QSignalSpy>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// Every recipe in start_with_names gets this same body, so the recipes differ only by name.
const QByteArray WATER = R"({"servings": 2, "ingredients": [{"name": "water", "amount": 1.0, "unit": "cups"}]})";

// Stored in this order; listed Apple Pie, banana bread, Soupe à l'oignon, Tomato Soup.
const QStringList NAMES{QStringLiteral("Tomato Soup"), QStringLiteral("banana bread"), QStringLiteral("Apple Pie"),
                        QStringLiteral("Soupe \u00e0 l'oignon")};

// Writes the four NAMES to the store before start, so the window opens with all of them listed.
void start_with_names(WindowUnderTest &window)
{
    QList<std::pair<QString, QByteArray>> recipes;
    for (const QString &name : NAMES)
        recipes.append({name, WATER});
    window.write_store(store_with(recipes));
    window.start();
}

// Marks the editor so that a later load shows: a load replaces the name field.
void mark_editor(WindowUnderTest &window)
{
    // Sets the name text directly rather than by typing it. Any later load replaces this text.
    window.recipe_name()->setText(QStringLiteral("unsaved edit"));
    // Puts known text in the output panel; a load or a scale would replace it.
    window.app->set_output(QStringLiteral("earlier output"));
}

// Both marks still being in place means nothing was loaded into the editor since mark_editor.
void expect_editor_untouched(const WindowUnderTest &window)
{
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("unsaved edit"));
    QCOMPARE(window.output()->toPlainText(), QStringLiteral("earlier output"));
}

} // namespace

class RecipeSearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_field_sits_above_the_list();
    void typing_narrows_the_list_and_loads_nothing();
    void finds_without_accents_and_by_ingredient_data();
    void finds_without_accents_and_by_ingredient();
    void a_hidden_selection_comes_back_unless_another_was_picked_data();
    void a_hidden_selection_comes_back_unless_another_was_picked();
    void keys_in_the_field_data();
    void keys_in_the_field();
    void saving_shows_the_saved_name_selected_data();
    void saving_shows_the_saved_name_selected();
    void delete_under_a_filter_keeps_it();
    void ctrl_f_focuses_the_field();
};

// Checks the search field's placeholder, its clear button, and where it sits beside the list.
void RecipeSearchTest::the_field_sits_above_the_list()
{
    WindowUnderTest window;
    window.start();
    QLineEdit *search = window.search();
    QVERIFY(search);
    QCOMPARE(search->placeholderText(), QStringLiteral("Search recipes"));
    QVERIFY(search->isClearButtonEnabled());
    const QRect field = search->geometry();
    const QRect list = window.list()->geometry();
    // The whole field lies above the list's top edge.
    QVERIFY(field.bottom() < list.top());
    // Field and list share one parent widget, so their geometries are in the same coordinates.
    QCOMPARE(search->parentWidget(), window.list()->parentWidget());
    // The field covers the list's full width, with one pixel of slack allowed at the right edge.
    QVERIFY(field.left() <= list.left() && field.right() >= list.right() - 1);
}

void RecipeSearchTest::typing_narrows_the_list_and_loads_nothing()
{
    WindowUnderTest window;
    start_with_names(window);
    mark_editor(window);
    // Typing in the field must not emit picked, whatever the list shows.
    QSignalSpy picked(window.list(), &RecipeList::picked);

    // Folding ignores case: SOUP matches Soupe à l'oignon and Tomato Soup and hides the other two
    // names.
    WindowUnderTest::type_into(window.search(), QStringLiteral("SOUP"));
    QCOMPARE(window.list_names(),
             QStringList({QStringLiteral("Soupe \u00e0 l'oignon"), QStringLiteral("Tomato Soup")}));
    // Folded as the list order folds: À finds à.
    WindowUnderTest::type_into(window.search(), QStringLiteral("\u00c0 L"));
    // "À L" matches only Soupe à l'oignon, through its "à l'oignon".
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Soupe \u00e0 l'oignon")}));
    WindowUnderTest::type_into(window.search(), QStringLiteral("cake"));
    // "cake" matches no name, so the list is left empty.
    QCOMPARE(window.list_names(), QStringList());
    window.search()->clear(); // the clear button
    // An empty field brings back all four names in list order.
    QCOMPARE(window.list_names(),
             QStringList({QStringLiteral("Apple Pie"), QStringLiteral("banana bread"),
                          QStringLiteral("Soupe \u00e0 l'oignon"), QStringLiteral("Tomato Soup")}));

    // Narrowing the list and clearing it produced no pick, no load and no message box.
    QCOMPARE(picked.count(), 0);
    expect_editor_untouched(window);
    QVERIFY(window.take_boxes().isEmpty());
}

namespace {

// Builds a recipe body whose ingredients have the given names, each with amount 1.0 and an empty
// unit, separated by commas. The names go into the JSON text as they are, so they must need no
// escaping. For {leeks, water}, the ingredients array holds two objects, leeks then water.
QByteArray with_ingredients(const QStringList &names)
{
    QByteArray ingredients;
    for (const QString &name : names) {
        if (!ingredients.isEmpty())
            ingredients += ", ";
        ingredients += R"({"name": ")" + name.toUtf8() + R"(", "amount": 1.0, "unit": ""})";
    }
    return R"({"servings": 2, "ingredients": [)" + ingredients + "]}";
}

} // namespace

void RecipeSearchTest::finds_without_accents_and_by_ingredient_data()
{
    // typed is what goes into the field; shown is the whole list expected once the filter settles,
    // in order.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // The è in Crème folds to e, so "creme" finds Crème Brûlée.
    QTest::newRow("accents are ignored") << QStringLiteral("creme")
                                         << QStringList{QStringLiteral("Cr\u00e8me Br\u00fbl\u00e9e")};
    // The ở in Phở carries both a horn and a hook, and still folds to o, so "PHO" finds Phở bò.
    QTest::newRow("a letter with a horn and a hook")
        << QStringLiteral("PHO") << QStringList{QStringLiteral("Ph\u1edf b\u00f2")};
    // Leek soup matches by its name and Vichyssoise only by its ingredient leeks; the name match
    // comes first.
    QTest::newRow("name matches first, then ingredient matches")
        << QStringLiteral("leek") << QStringList{QStringLiteral("Leek soup"), QStringLiteral("Vichyssoise")};
    // Cream tea matches by name. Crème Brûlée (whose name folds to "creme", not "cream") and
    // Vichyssoise match only by the ingredient cream, so they follow Cream tea in list order.
    QTest::newRow("each group in list order")
        << QStringLiteral("CREAM")
        << QStringList{QStringLiteral("Cream tea"), QStringLiteral("Cr\u00e8me Br\u00fbl\u00e9e"),
                       QStringLiteral("Vichyssoise")};
}

void RecipeSearchTest::finds_without_accents_and_by_ingredient()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    WindowUnderTest window;
    // Five recipes stored in no sorted order, each with ingredients chosen to match some rows and
    // not others.
    window.write_store(store_with({
        {QStringLiteral("Vichyssoise"),
         with_ingredients({QStringLiteral("leeks"), QStringLiteral("potatoes"), QStringLiteral("cream")})},
        {QStringLiteral("Cr\u00e8me Br\u00fbl\u00e9e"),
         with_ingredients({QStringLiteral("cream"), QStringLiteral("sugar")})},
        {QStringLiteral("Ph\u1edf b\u00f2"),
         with_ingredients({QStringLiteral("rice noodles"), QStringLiteral("beef")})},
        {QStringLiteral("Leek soup"), with_ingredients({QStringLiteral("leeks"), QStringLiteral("water")})},
        {QStringLiteral("Cream tea"), with_ingredients({QStringLiteral("scones"), QStringLiteral("clotted cream")})},
    }));
    window.start();
    mark_editor(window);
    QSignalSpy picked(window.list(), &RecipeList::picked);

    // The names are searched at once, the ingredients once they have been read.
    WindowUnderTest::type_into(window.search(), typed);
    // QTRY_COMPARE polls until the list equals shown or the default timeout runs out, so it can
    // wait for matches that arrive later.
    QTRY_COMPARE(window.list_names(), shown);
    QCOMPARE(picked.count(), 0);
    expect_editor_untouched(window);

    // The keys move through the names as shown, matches by ingredient after those by name. The
    // first load asks about the marked editor's edits, which go.
    window.dialogs.set_next_choice(Choice::discard);
    // One Down per shown name: the first Down picks the first match and each later Down moves one
    // name on, so the selection ends on the last.
    for (int move = 0; move < shown.size(); ++move)
        QTest::keyClick(window.search(), Qt::Key_Down);
    QVERIFY(window.dialogs.all_answers_used());
    // Each move is a separate pick and a separate load.
    QCOMPARE(picked.count(), shown.size());
    QCOMPARE(window.selected_name(), shown.last());
    QCOMPARE(window.recipe_name()->text(), shown.last());
}

// What happens in between, while the earlier pick, Apple Pie, is hidden by the filter.
enum class Meanwhile { Nothing, PickAnother, ClearSelection };

void RecipeSearchTest::a_hidden_selection_comes_back_unless_another_was_picked_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QString>("selected_after");
    QTest::newRow("nothing else picked: selected again") << Meanwhile::Nothing << QStringLiteral("Apple Pie");
    QTest::newRow("another picked: that one stays") << Meanwhile::PickAnother << QStringLiteral("Tomato Soup");
    // An empty QString stands for no selection.
    QTest::newRow("selection cleared: none") << Meanwhile::ClearSelection << QString();
}

void RecipeSearchTest::a_hidden_selection_comes_back_unless_another_was_picked()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QString, selected_after);
    WindowUnderTest window;
    start_with_names(window);
    // The pick made before any filter, which is later hidden and may come back.
    window.pick(QStringLiteral("Apple Pie"));

    // A name that stays shown stays selected.
    WindowUnderTest::type_into(window.search(), QStringLiteral("p"));
    QCOMPARE(window.selected_name(), QStringLiteral("Apple Pie"));
    // "soup" hides Apple Pie, so nothing is selected while the filter holds.
    WindowUnderTest::type_into(window.search(), QStringLiteral("soup"));
    QCOMPARE(window.selected_name(), QString());
    if (meanwhile == Meanwhile::PickAnother) {
        window.pick(QStringLiteral("Tomato Soup"));
        QCOMPARE(window.recipe_name()->text(), QStringLiteral("Tomato Soup"));
    } else if (meanwhile == Meanwhile::ClearSelection) {
        // Picks Tomato Soup and then ctrl-clicks it off. A later pick, even one since cleared,
        // keeps Apple Pie from returning.
        window.pick(QStringLiteral("Tomato Soup"));
        QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          window.entry_rect(QStringLiteral("Tomato Soup")).center());
    }
    // Marking the editor after the picks lets expect_editor_untouched show that Escape loads
    // nothing.
    mark_editor(window);
    // Escape in the field empties it, so all four names are shown again.
    QTest::keyClick(window.search(), Qt::Key_Escape);
    QCOMPARE(window.search()->text(), QString());
    QCOMPARE(window.list_names().size(), NAMES.size());
    QCOMPARE(window.selected_name(), selected_after);
    expect_editor_untouched(window);
}

void RecipeSearchTest::keys_in_the_field_data()
{
    QTest::addColumn<QString>("picked_first"); // empty: nothing picked before the search
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("loaded"); // empty: nothing loaded
    QTest::addColumn<int>("picks");

    // Typing "a" shows every name (à reads as a); "p" shows Apple Pie, Soupe à l'oignon and Tomato
    // Soup; "soup" shows Soupe à l'oignon and Tomato Soup.
    const QList<int> down{Qt::Key_Down}, up{Qt::Key_Up}, enter{Qt::Key_Return};
    // With nothing selected, Down under "a" lands on Apple Pie, the first of all four names.
    QTest::newRow("Down with nothing selected picks the first match")
        << QString() << QStringLiteral("a") << down << QStringLiteral("Apple Pie") << 1;
    // Under "p", the names shown are Apple Pie, Soupe à l'oignon and Tomato Soup, so Down from
    // Apple Pie skips the hidden banana bread.
    QTest::newRow("Down moves on past what the filter hides")
        << QStringLiteral("Apple Pie") << QStringLiteral("p") << down << QStringLiteral("Soupe \u00e0 l'oignon") << 1;
    // From no selection, the first Down picks Apple Pie and the second picks banana bread, giving
    // two picks.
    QTest::newRow("Down twice: one load per move")
        << QString() << QStringLiteral("a") << QList<int>{Qt::Key_Down, Qt::Key_Down} << QStringLiteral("banana bread")
        << 2;
    // Up from Tomato Soup under "soup" goes to Soupe à l'oignon, the only other name shown.
    QTest::newRow("Up moves back") << QStringLiteral("Tomato Soup") << QStringLiteral("soup") << up
                                   << QStringLiteral("Soupe \u00e0 l'oignon") << 1;
    QTest::newRow("Return with nothing selected loads the first match")
        << QString() << QStringLiteral("soup") << enter << QStringLiteral("Soupe \u00e0 l'oignon") << 1;
    // Apple Pie is selected but hidden by "soup", so Return treats this as no selection and loads
    // Soupe à l'oignon.
    QTest::newRow("Return with a hidden selection loads the first match")
        << QStringLiteral("Apple Pie") << QStringLiteral("soup") << enter << QStringLiteral("Soupe \u00e0 l'oignon")
        << 1;
    // Tomato Soup is both selected and shown, so Return leaves everything as it was and makes no
    // pick.
    QTest::newRow("Return with a selection shown loads nothing")
        << QStringLiteral("Tomato Soup") << QStringLiteral("soup") << enter << QString() << 0;
    QTest::newRow("Return with no match loads nothing")
        << QString() << QStringLiteral("cake") << enter << QString() << 0;
}

void RecipeSearchTest::keys_in_the_field()
{
    QFETCH(QString, picked_first);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, loaded);
    QFETCH(int, picks);
    WindowUnderTest window;
    start_with_names(window);
    // Picking before typing lets the filter hide the picked name in some rows.
    if (!picked_first.isEmpty())
        window.pick(picked_first);
    WindowUnderTest::type_into(window.search(), typed);
    // Marking the editor and starting the spy after the filter means only the keys below count.
    mark_editor(window);
    QSignalSpy picked(window.list(), &RecipeList::picked);
    // The marked editor holds unsaved edits: the first load asks, and they go.
    if (!loaded.isEmpty())
        window.dialogs.set_next_choice(Choice::discard);

    for (const int key : keys)
        QTest::keyClick(window.search(), Qt::Key(key));
    // When loaded is set, the queued discard must have been used by that first load.
    QVERIFY(window.dialogs.all_answers_used());

    QCOMPARE(picked.count(), picks);
    if (loaded.isEmpty()) {
        expect_editor_untouched(window);
    } else {
        QCOMPARE(window.recipe_name()->text(), loaded);
        QCOMPARE(window.selected_name(), loaded);
        // A load empties the output panel that mark_editor filled.
        QCOMPARE(window.output()->toPlainText(), QString());
    }
    QVERIFY(window.search()->hasFocus());
}

void RecipeSearchTest::saving_shows_the_saved_name_selected_data()
{
    QTest::addColumn<QString>("saved_name");
    QTest::addColumn<QString>("search_after"); // the filter left in the field
    // "soup" hides Bread, so saving clears the filter to show it.
    QTest::newRow("a filter that hides the name is cleared") << QStringLiteral("Bread") << QString();
    // Lentil soup matches "soup", so the filter stays in place.
    QTest::newRow("a filter that shows the name stays") << QStringLiteral("Lentil soup") << QStringLiteral("soup");
}

void RecipeSearchTest::saving_shows_the_saved_name_selected()
{
    QFETCH(QString, saved_name);
    QFETCH(QString, search_after);
    WindowUnderTest window;
    start_with_names(window);
    // The filter is set before the recipe is written, so saving happens while the list is
    // narrowed.
    WindowUnderTest::type_into(window.search(), QStringLiteral("soup"));

    WindowUnderTest::type_into(window.recipe_name(), saved_name);
    window.add_row(QStringLiteral("flour"), 3.0, QStringLiteral("cups"));
    window.click(QStringLiteral("Save Recipe"));

    QCOMPARE(window.search()->text(), search_after);
    QCOMPARE(window.selected_name(), saved_name);
    QVERIFY(window.list_names().contains(saved_name));
    // After a cleared filter, the four stored names plus the saved one make five. A kept filter
    // shows Soupe à l'oignon, Tomato Soup and Lentil soup, which make three.
    QCOMPARE(window.list_names().size(), search_after.isEmpty() ? NAMES.size() + 1 : 3);
    QCOMPARE(window.take_boxes().size(), 1); // "Saved '...'."
}

void RecipeSearchTest::delete_under_a_filter_keeps_it()
{
    WindowUnderTest window;
    start_with_names(window);
    window.pick(QStringLiteral("Apple Pie"));
    WindowUnderTest::type_into(window.search(), QStringLiteral("soup"));

    // The hidden selection is no selection.
    window.click(QStringLiteral("Delete"));
    // The one box is the message asking for a selection; nothing is deleted.
    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.constFirst().text, QStringLiteral("Select a recipe to delete."));

    window.pick(QStringLiteral("Tomato Soup"));
    // Answers yes to the confirmation that Delete asks for next.
    window.dialogs.set_next_answer(true);
    window.click(QStringLiteral("Delete"));
    QCOMPARE(window.take_boxes().constFirst().text, QStringLiteral("Delete 'Tomato Soup'?"));
    // Deleting keeps the filter text, so only the remaining soup is listed.
    QCOMPARE(window.search()->text(), QStringLiteral("soup"));
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("Soupe \u00e0 l'oignon")}));
    // Neither the list selection nor the editor keeps the deleted recipe.
    QCOMPARE(window.selected_name(), QString());
    QCOMPARE(window.recipe_name()->text(), QString());
    // Apple Pie was picked before Tomato Soup, so clearing the filter selects nothing.
    QTest::keyClick(window.search(), Qt::Key_Escape);
    // Three names remain once the filter is cleared.
    QCOMPARE(window.list_names().size(), NAMES.size() - 1);
    QCOMPARE(window.selected_name(), QString());
}

void RecipeSearchTest::ctrl_f_focuses_the_field()
{
    WindowUnderTest window;
    start_with_names(window);
    WindowUnderTest::type_into(window.search(), QStringLiteral("pie"));
    window.recipe_name()->setFocus();
    window.root->activateWindow();
    // The shortcut is tried only once the window is active, so a failure to activate shows here
    // rather than as a missed Ctrl+F.
    QVERIFY(QTest::qWaitForWindowActive(window.root));

    // Sends Ctrl+F to the name field, so the shortcut must work while focus is in another widget.
    QTest::keyClick(window.recipe_name(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(window.search()->hasFocus());
    // Everything typed so far is selected, so typing replaces it.
    QCOMPARE(window.search()->selectedText(), QStringLiteral("pie"));
}

int main(int argc, char *argv[])
{
    // Returns the shared runner's result as the process exit code.
    return run_window_tests<RecipeSearchTest>(argc, argv);
}
#include "recipe_search_tests.moc"
