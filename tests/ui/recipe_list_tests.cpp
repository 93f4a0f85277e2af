// The recipe list reports each pick by the user exactly once and never a selection the program makes.
#include "recipe_list.h"
#include "recipe_map.h"
#include "window_test_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace recipe;

namespace {

// Builds a RecipeMap that holds each given name with an empty JSON object as its recipe. The list
// tests look only at names, so the recipe bodies need no content.
RecipeMap map_of(const QStringList &names)
{
    RecipeMap recipes;
    for (const QString &name : names)
        recipes.assign(name, JsonValue::object({}));
    return recipes;
}

} // namespace

// init gives each test a fresh RecipeList showing four names, and cleanup deletes it. No selection
// or mouse state passes from one data row to the next.
class RecipeListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void each_pick_is_reported_once_data();
    void each_pick_is_reported_once();
    void selections_made_by_the_program_are_not_reported();
    void one_changed_name_is_followed_in_place();

private:
    // Gives the middle of a row's rectangle in viewport coordinates, which is where the QTest
    // mouse calls below send their events. Rows follow the shown, sorted order: with init's names,
    // row 0 is Apple Pie, 1 Banana Bread, 2 Carrot Cake and 3 Dal.
    QPoint centre_of(int row) const { return list->visualRect(list->model()->index(row, 0)).center(); }

    // Owned by the test: created in init, then deleted and set back to null in cleanup.
    RecipeList *list = nullptr;
};

void RecipeListTest::init()
{
    list = new RecipeList;
    list->show_names(map_of({QStringLiteral("Dal"), QStringLiteral("Banana Bread"), QStringLiteral("Apple Pie"),
                             QStringLiteral("Carrot Cake")}));
    list->show();
    // A row has a real rectangle for centre_of only once the list is exposed. If the wait fails,
    // QVERIFY returns from init and Qt Test skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(list));
}

void RecipeListTest::cleanup()
{
    delete list;
    list = nullptr;
}

// Each data row of each_pick_is_reported_once runs one gesture, always after Banana Bread (row 1)
// has been selected.
enum class Gesture {
    Click,
    ClickSelected,
    DoubleClick,
    Drag,
    ArrowDown,
    CtrlClickSelected,
    ClickBelowEntries,
    RightClick,
    MiddleClick
};

void RecipeListTest::each_pick_is_reported_once_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("picks");
    QTest::addColumn<int>("selected_row"); // -1: none
    // Each row gives the gesture, how many times picked must fire, and the row selected
    // afterwards. Here a click on row 2 moves the selection to Carrot Cake with one pick.
    QTest::newRow("click another entry") << Gesture::Click << 1 << 2;
    QTest::newRow("click the selected entry again") << Gesture::ClickSelected << 1 << 1;
    QTest::newRow("double click: two clicks") << Gesture::DoubleClick << 2 << 2;
    // Press on row 1, cross rows 2 and 3, release on row 3: the selection ends on Dal, and the
    // signal fires once rather than once per row crossed.
    QTest::newRow("drag over three entries, once on release") << Gesture::Drag << 1 << 3;
    QTest::newRow("arrow key") << Gesture::ArrowDown << 1 << 2;
    // A ctrl-click on the selected row deselects it and leaves no selection (-1), yet it still
    // counts as one pick.
    QTest::newRow("ctrl-click clears the selection, still a pick") << Gesture::CtrlClickSelected << 1 << -1;
    QTest::newRow("click below the entries clears, no pick") << Gesture::ClickBelowEntries << 0 << -1;
    QTest::newRow("right click: no pick, selection kept") << Gesture::RightClick << 0 << 1;
    QTest::newRow("middle click: no pick, selection kept") << Gesture::MiddleClick << 0 << 1;
}

void RecipeListTest::each_pick_is_reported_once()
{
    QFETCH(Gesture, gesture);
    QFETCH(int, picks);
    QFETCH(int, selected_row);

    // select_name runs before the spy exists, so it is never counted. setFocus makes the list
    // receive the key clicks.
    list->select_name(QStringLiteral("Banana Bread"));
    list->setFocus();
    QSignalSpy picked(list, &RecipeList::picked);
    QWidget *viewport = list->viewport();

    switch (gesture) {
    case Gesture::Click:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre_of(2));
        break;
    case Gesture::ClickSelected:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre_of(1));
        break;
    case Gesture::DoubleClick:
        // What the window system delivers: press, release, press, double click, release.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre_of(2));
        QTest::mousePress(viewport, Qt::LeftButton, {}, centre_of(2));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre_of(2));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre_of(2));
        break;
    case Gesture::Drag:
        QTest::mousePress(viewport, Qt::LeftButton, {}, centre_of(1));
        QTest::mouseMove(viewport, centre_of(2));
        QTest::mouseMove(viewport, centre_of(3));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre_of(3));
        break;
    case Gesture::ArrowDown:
        QTest::keyClick(list, Qt::Key_Down);
        break;
    case Gesture::CtrlClickSelected:
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre_of(1));
        break;
    case Gesture::ClickBelowEntries:
        // Clicks near the bottom edge of the viewport, below the rows, so the press lands on no
        // entry.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 3));
        break;
    case Gesture::RightClick:
        QTest::mouseClick(viewport, Qt::RightButton, {}, centre_of(2));
        break;
    case Gesture::MiddleClick:
        QTest::mouseClick(viewport, Qt::MiddleButton, {}, centre_of(3));
        break;
    }

    QCOMPARE(picked.count(), picks);
    const std::optional<QString> selected = list->selected_name();
    // Turns the selected name into its index in shown_names, or -1 when nothing is selected, so it
    // can be compared with selected_row.
    QCOMPARE(selected ? int(list->shown_names().indexOf(*selected)) : -1, selected_row);
    // The gesture leaves no mouse state behind: a key still picks at once.
    QTest::keyClick(list, Qt::Key_Up);
    // Every gesture, including those that clear the selection or pick nothing, must leave Up
    // adding exactly one pick.
    QCOMPARE(picked.count(), picks + 1);
}

void RecipeListTest::selections_made_by_the_program_are_not_reported()
{
    // The spy exists before every call below, so any picked signal caused by selecting, filtering
    // or replacing the names would show in the count.
    QSignalSpy picked(list, &RecipeList::picked);
    list->select_name(QStringLiteral("Carrot Cake"));
    list->set_search_text(QStringLiteral("a"));
    list->set_search_text(QStringLiteral("bread"));
    // Replaces the four names with two while the filter "bread" is still set, which drops the
    // selected Carrot Cake.
    list->show_names(map_of({QStringLiteral("One"), QStringLiteral("Two")}));
    list->set_search_text({});
    list->select_name(QStringLiteral("One"));
    // None of the six calls above counts as a user pick, so the count must still be zero.
    QCOMPARE(picked.count(), 0);
    // The mouse state is not left behind by a press the program never saw released.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(picked.count(), 1);
}

// A save or a delete changes one name: the view is told of one row, not of a new list, so it keeps
// its scroll position.
void RecipeListTest::one_changed_name_is_followed_in_place()
{
    // Starts from init's four names in the same order. Later steps edit this list and pass the
    // whole of it to show_names.
    QStringList names{QStringLiteral("Dal"), QStringLiteral("Banana Bread"), QStringLiteral("Apple Pie"),
                      QStringLiteral("Carrot Cake")};
    // These spies tell whether the model announces each change as rows inserted, rows removed, or
    // a full reset.
    QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(list->model(), &QAbstractItemModel::modelReset);

    // Cake sorts between Banana Bread and Carrot Cake, because 'k' comes before 'r'. It therefore
    // goes in at row 2 of Apple Pie, Banana Bread, Cake, Carrot Cake, Dal.
    names.append(QStringLiteral("Cake"));
    list->show_names(map_of(names));
    QCOMPARE(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first inserted row; argument 0 is the parent index.
    QCOMPARE(inserted.constFirst().at(1).toInt(), 2);
    // Banana Bread sits at row 1, so its removal must arrive as one rowsRemoved starting at that
    // row.
    names.removeOne(QStringLiteral("Banana Bread"));
    list->show_names(map_of(names));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.constFirst().at(1).toInt(), 1);
    // Neither step may fall back to a model reset.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(list->shown_names(),
             QStringList({QStringLiteral("Apple Pie"), QStringLiteral("Cake"), QStringLiteral("Carrot Cake"),
                          QStringLiteral("Dal")}));
}

int main(int argc, char *argv[])
{
    // Hands the test class to the shared window-test runner and returns its result as the exit
    // code.
    return recipe::testing::run_window_tests<RecipeListTest>(argc, argv);
}
#include "recipe_list_tests.moc"
