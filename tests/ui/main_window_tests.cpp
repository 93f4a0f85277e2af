// The window as it opens: fields, list order, the store read while the window is already in use, the
// table's columns, the output panel and how the layout shares out space.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"
#include "recipe_map.h"
#include "recipe_store.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScopeGuard>
#include <QSettings>
#include <QSplitter>
#include <QTest>

#include <future>

using namespace recipe;
using namespace recipe::testing;

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opens_with_an_empty_editor_when_no_store_exists();
    void lists_names_sorted_without_regard_to_case();
    void the_window_is_in_use_before_the_store_is_read();
    void a_save_before_the_list_arrives_keeps_every_saved_recipe();
    void ingredient_table_has_three_centred_columns();
    void output_panel_is_read_only_but_selectable();
    void screen_readers_name_every_field_data();
    void screen_readers_name_every_field();
    void extra_space_goes_to_the_right_column_the_table_and_the_list();
    void dragged_splitters_keep_their_sizes_in_the_next_window();
};

void MainWindowTest::opens_with_an_empty_editor_when_no_store_exists()
{
    WindowUnderTest window;
    window.start();

    QCOMPARE(window.root->windowTitle(), APP_TITLE);
    // Opens at 980x700 and cannot shrink below 900x620; both servings fields default to "4".
    QCOMPARE(window.root->size(), QSize(980, 700));
    QCOMPARE(window.root->minimumSize(), QSize(900, 620));
    QCOMPARE(window.list_names(), QStringList());
    QCOMPARE(window.recipe_name()->text(), QString());
    QCOMPARE(window.original_servings()->text(), QStringLiteral("4"));
    QCOMPARE(window.people_eating()->text(), QStringLiteral("4"));
    QCOMPARE(window.table()->topLevelItemCount(), 0);
    QCOMPARE(window.output()->toPlainText(), QString());
    QVERIFY(window.dialogs.boxes.isEmpty());
    // Opening without a store does not create one.
    QVERIFY(!window.store_exists());
}

void MainWindowTest::lists_names_sorted_without_regard_to_case()
{
    WindowUnderTest window;
    const QByteArray recipe = R"({"servings": 4, "ingredients": []})";
    window.write_store(store_with({{QStringLiteral("carrot cake"), recipe},
                                   {QStringLiteral("Apple Pie"), recipe},
                                   {QStringLiteral("banana bread"), recipe}}));
    window.start();

    // Sorted case-insensitively: "Apple Pie" before "banana bread" before "carrot cake", and
    // nothing is selected at the start.
    QCOMPARE(window.list_names(),
             QStringList({QStringLiteral("Apple Pie"), QStringLiteral("banana bread"), QStringLiteral("carrot cake")}));
    QCOMPARE(window.selected_name(), QString());
    QCOMPARE(window.recipe_name()->text(), QString());
}

void MainWindowTest::the_window_is_in_use_before_the_store_is_read()
{
    // The reading is held back at its start until the test lets it go.
    WindowUnderTest window;
    std::promise<void> release;
    bool released = false;
    // The hook blocks the reading at its start until release is set; a shared future can be waited
    // on from the copied hook.
    set_store_reading_hook([held = release.get_future().share()] { held.wait(); });
    // If a check fails and returns early, the guard still releases the blocked reading and removes
    // the hook.
    const auto let_go = qScopeGuard([&] {
        if (!released)
            release.set_value();
        set_store_reading_hook({});
    });
    // open() is used here, not start(), so the test carries on while the reading is held.
    window.open();

    // Only the list waits for the store; the name, table and Scale command are already usable.
    QVERIFY(!window.list()->isEnabled());
    QCOMPARE(window.list_names(), QStringList());
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Toast"));
    window.add_row(QStringLiteral("bread"), 2.0, QStringLiteral("slices"));
    window.click(QStringLiteral("Scale Recipe"));
    const QString scaled = window.output()->toPlainText();
    QVERIFY(scaled.contains(QStringLiteral("bread")));

    const QByteArray recipe = R"({"servings": 2, "ingredients": []})";
    // The store is written before the release, so the list shown afterwards proves it was read
    // after the window was in use.
    window.write_store(store_with({{QStringLiteral("Soup"), recipe}, {QStringLiteral("bagels"), recipe}}));
    release.set_value();
    released = true;

    // Polls with the event loop running until the reading's result is taken in.
    QTRY_VERIFY(window.list()->isEnabled());
    QCOMPARE(window.list_names(), QStringList({QStringLiteral("bagels"), QStringLiteral("Soup")}));
    QCOMPARE(window.selected_name(), QString());
    // The arriving list replaces neither the selection nor the user's unsaved edits and output.
    QCOMPARE(window.recipe_name()->text(), QStringLiteral("Toast"));
    QCOMPARE(window.table_rows(),
             QList<Row>({{QStringLiteral("bread"), QStringLiteral("2.0"), QStringLiteral("slices")}}));
    QCOMPARE(window.output()->toPlainText(), scaled);
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void MainWindowTest::a_save_before_the_list_arrives_keeps_every_saved_recipe()
{
    WindowUnderTest window;
    const QByteArray recipe = R"({"servings": 4, "ingredients": []})";
    window.write_store(store_with({{QStringLiteral("Pie"), recipe}, {QStringLiteral("Bread"), recipe}}));
    // Built and shown, with no event handled since: the reading has not been taken in.
    window.app = std::make_unique<RecipeScalerApp>(window.store_path(), window.dialogs);
    window.root = window.app.get();
    window.root->show();
    QVERIFY(!window.list()->isEnabled());

    window.recipe_name()->setText(QStringLiteral("Cake"));
    window.add_row(QStringLiteral("flour"), 2.0, QStringLiteral("cups"));
    window.button(QStringLiteral("Save Recipe"))->click();

    // Saving takes the list in at once: it is enabled, and the saved recipe is merged into what
    // was read.
    QVERIFY(window.list()->isEnabled());
    QCOMPARE(window.list_names(),
             QStringList({QStringLiteral("Bread"), QStringLiteral("Cake"), QStringLiteral("Pie")}));
    QCOMPARE(window.selected_name(), QStringLiteral("Cake"));
    const std::optional<RecipeMap> stored = parse_recipe_map(window.store_bytes());
    QVERIFY(stored);
    // The store keeps its existing order and adds Cake at the end, while the list shows names
    // sorted.
    QCOMPARE(stored->names(), QStringList({QStringLiteral("Pie"), QStringLiteral("Bread"), QStringLiteral("Cake")}));
}

void MainWindowTest::ingredient_table_has_three_centred_columns()
{
    WindowUnderTest window;
    window.start();
    window.add_row(QStringLiteral("flour"), 2.0, QStringLiteral("cups"));

    QTreeWidget *table = window.table();
    QTreeWidgetItem *header = table->headerItem();
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(header->text(0), QStringLiteral("Ingredient"));
    QCOMPARE(header->text(1), QStringLiteral("Amount"));
    QCOMPARE(header->text(2), QStringLiteral("Unit"));
    QCOMPARE(table->columnWidth(0), 320);
    QCOMPARE(table->columnWidth(1), 100);
    // The first two columns have fixed widths; the last stretches to fill the rest.
    QVERIFY(table->columnWidth(2) >= 140); // the last column takes what is left over
    QVERIFY(!table->rootIsDecorated());
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);

    const QTreeWidgetItem *row = table->topLevelItem(0);
    // Column 0 has no horizontal alignment bits set; the other two are centred.
    QCOMPARE(Qt::Alignment(row->textAlignment(0)) & Qt::AlignHorizontal_Mask, Qt::Alignment());
    QCOMPARE(Qt::Alignment(row->textAlignment(1)), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(Qt::Alignment(row->textAlignment(2)), Qt::Alignment(Qt::AlignCenter));
}

void MainWindowTest::output_panel_is_read_only_but_selectable()
{
    WindowUnderTest window;
    window.start();
    QPlainTextEdit *output = window.output();

    output->setFocus();
    QTest::keyClicks(output, QStringLiteral("typed"));
    QTest::keyClick(output, Qt::Key_Return);
    // Typing and Return change nothing in the read-only output.
    QCOMPARE(output->toPlainText(), QString());

    window.app->set_output(QStringLiteral("Soup\n\n===="));
    window.app->set_output(QStringLiteral("Pancakes\n\n========"));
    // set_output replaces the text rather than appending to it.
    QCOMPARE(output->toPlainText(), QStringLiteral("Pancakes\n\n========"));

    QTest::keyClick(output, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(output, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Pancakes\n\n========"));
    QTest::keyClick(output, Qt::Key_Delete);
    // Select-all and copy still work; Delete leaves the text as it was.
    QCOMPARE(output->toPlainText(), QStringLiteral("Pancakes\n\n========"));
}

void MainWindowTest::extra_space_goes_to_the_right_column_the_table_and_the_list()
{
    WindowUnderTest window;
    window.start();
    QWidget *root = window.root;
    const QSize least = root->layout()->minimumSize();
    // The layout's own minimum must fit within the window's 900x620 minimum.
    QVERIFY2(least.width() <= 900 && least.height() <= 620,
             qPrintable(QStringLiteral("layout needs %1x%2").arg(least.width()).arg(least.height())));

    const auto measure = [&](QSize size) {
        root->resize(size);
        // activate() applies the new geometry now rather than waiting for events.
        root->layout()->activate();
        return std::array{window.list()->width(), window.list()->height(), window.table()->width(),
                          window.table()->height(), window.output()->height()};
    };
    const auto small = measure({900, 620});
    // 400 pixels wider and 280 taller than the minimum.
    const auto large = measure({1300, 900});

    QCOMPARE(large[0], small[0]); // list width
    QVERIFY(large[1] >= small[1] + 250); // list height
    // The table takes all 400 extra pixels of width and all 280 of height, the list grows at least
    // 250 in height only, and the output keeps its height.
    QCOMPARE(large[2], small[2] + 400); // table width
    QCOMPARE(large[3], small[3] + 280); // table height
    QCOMPARE(large[4], small[4]); // output height
}

void MainWindowTest::dragged_splitters_keep_their_sizes_in_the_next_window()
{
    // The two splitters are found by object name; either may be null if missing.
    const auto splitters = [](const WindowUnderTest &window) {
        return std::array{window.root->findChild<QSplitter *>(QStringLiteral("output_splitter")),
                          window.root->findChild<QSplitter *>(QStringLiteral("lower_splitter"))};
    };
    // Kept outside the block so the sizes outlive the first window.
    QList<int> dragged[2];
    {
        WindowUnderTest window;
        window.start();
        // Today's room for the output at least, below the table.
        QVERIFY(window.output()->height() >= window.output()->minimumHeight());
        QVERIFY(window.table()->geometry().bottom() < window.output()->mapTo(window.root, QPoint()).y());
        const auto [output_splitter, lower_splitter] = splitters(window);
        QVERIFY(output_splitter && lower_splitter);
        // Drags as the user makes them: the output up by 60 pixels, the directions left by 80.
        const QList<int> before[] = {output_splitter->sizes(), lower_splitter->sizes()};
        for (QSplitter *splitter : {output_splitter, lower_splitter}) {
            QSplitterHandle *handle = splitter->handle(1);
            const QPoint from = handle->rect().center();
            const QPoint to = from + (splitter == output_splitter ? QPoint(0, -60) : QPoint(-80, 0));
            QTest::mousePress(handle, Qt::LeftButton, {}, from);
            // The move is sent directly with the left button held, between press and release, as a
            // drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(handle, &move);
            QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        }
        dragged[0] = output_splitter->sizes();
        dragged[1] = lower_splitter->sizes();
        // The first pane shrinks by the distance dragged: 60 pixels for the output splitter, 80
        // for the lower one.
        QCOMPARE(dragged[0][0], before[0][0] - 60);
        QCOMPARE(dragged[1][0], before[1][0] - 80);
    }

    WindowUnderTest next;
    next.start();
    const auto [output_splitter, lower_splitter] = splitters(next);
    // The second window restores exactly the sizes the first one ended with.
    QCOMPARE(output_splitter->sizes(), dragged[0]);
    QCOMPARE(lower_splitter->sizes(), dragged[1]);
    // Clears the stored settings so later windows open with default splitter sizes.
    QSettings().clear();
}

int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<MainWindowTest>(argc, argv);
}
#include "main_window_tests.moc"

void MainWindowTest::screen_readers_name_every_field_data()
{
    QTest::addColumn<QString>("object_name");
    QTest::addColumn<QString>("accessible_name");

    // Each entry is named by the label above it, not by the frame around it.
    QTest::newRow("recipe name entry") << QStringLiteral("recipe_name_var") << QStringLiteral("Recipe Name");
    QTest::newRow("original servings entry")
        << QStringLiteral("original_servings_var") << QStringLiteral("Original Servings");
    QTest::newRow("people eating entry") << QStringLiteral("people_eating_var") << QStringLiteral("People Eating");
    QTest::newRow("directions area") << QStringLiteral("directions_text") << QStringLiteral("Directions");
    QTest::newRow("notes area") << QStringLiteral("notes_text") << QStringLiteral("Notes");
    QTest::newRow("source entry") << QStringLiteral("source_var") << QStringLiteral("Source");
    // Widgets without a label of their own.
    QTest::newRow("recipe list") << QStringLiteral("recipe_list") << QStringLiteral("Saved Recipes");
    QTest::newRow("ingredient table") << QStringLiteral("tree") << QStringLiteral("Ingredients");
    QTest::newRow("output panel") << QStringLiteral("output_text") << QStringLiteral("Scaled Output");
}

void MainWindowTest::screen_readers_name_every_field()
{
    QFETCH(QString, object_name);
    QFETCH(QString, accessible_name);
    WindowUnderTest window;
    window.start();

    // Looks the widget up by object name; accessible names are taken from the label or from the
    // widget itself.
    auto *field = window.root->findChild<QWidget *>(object_name);
    QVERIFY(field);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), accessible_name);
}
