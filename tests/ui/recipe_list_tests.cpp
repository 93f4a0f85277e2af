// The recipe list reports each pick by the user exactly once and never a selection the program makes.
#include "recipe_list.h"
#include "window_test_main.h"

#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

using namespace recipe;

class RecipeListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void each_pick_is_reported_once_data();
    void each_pick_is_reported_once();
    void selections_made_by_the_program_are_not_reported();

private:
    QPoint centre_of(int row) const { return list->visualItemRect(list->item(row)).center(); }

    RecipeList *list = nullptr;
};

void RecipeListTest::init()
{
    list = new RecipeList;
    list->addItems({QStringLiteral("Apple Pie"), QStringLiteral("Banana Bread"), QStringLiteral("Carrot Cake"),
                    QStringLiteral("Dal")});
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
}

void RecipeListTest::cleanup()
{
    delete list;
    list = nullptr;
}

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
    QTest::newRow("click another entry") << Gesture::Click << 1 << 2;
    QTest::newRow("click the selected entry again") << Gesture::ClickSelected << 1 << 1;
    QTest::newRow("double click: two clicks") << Gesture::DoubleClick << 2 << 2;
    QTest::newRow("drag over three entries, once on release") << Gesture::Drag << 1 << 3;
    QTest::newRow("arrow key") << Gesture::ArrowDown << 1 << 2;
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

    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    }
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
    const QList<QListWidgetItem *> selected = list->selectedItems();
    QCOMPARE(selected.isEmpty() ? -1 : list->row(selected.constFirst()), selected_row);
    // The gesture leaves no mouse state behind: a key still picks at once.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(picked.count(), picks + 1);
}

void RecipeListTest::selections_made_by_the_program_are_not_reported()
{
    QSignalSpy picked(list, &RecipeList::picked);
    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        list->clear();
        list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    }
    QCOMPARE(picked.count(), 0);
    // The mouse state is not left behind by a press the program never saw released.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(picked.count(), 1);
}

int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<RecipeListTest>(argc, argv);
}
#include "recipe_list_tests.moc"
