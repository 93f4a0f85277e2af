// Scale by (People, Factor, Ingredient on hand, Pan size) and Measures in the window.
#include "window_test_main.h"
#include "window_under_test.h"

#include <QAccessible>
#include <QComboBox>
#include <QLayout>
#include <QSettings>
#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// An input and what the user gives it: the text typed into a field, or the item picked in a box.
using Input = std::pair<QString, QString>; // object name, text

// Finds a combo box by object name anywhere under the window's root; returns null when none has
// that name.
QComboBox *box(const WindowUnderTest &window, const QString &object_name)
{
    return window.root->findChild<QComboBox *>(object_name);
}

void choose(const WindowUnderTest &window, const QString &object_name, const QString &item)
{
    // The ingredients are listed once the table's change has been taken in, before the user can
    // open the list.
    QCoreApplication::processEvents();
    QComboBox *target = box(window, object_name);
    // QVERIFY2 returns only from this helper, so on a failure the calling test records it and
    // carries on.
    QVERIFY2(target, qPrintable(object_name));
    // findText matches the whole item text and gives -1 when no item has it.
    const int index = target->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    // Sets the index directly instead of through the popup; Qt then emits currentIndexChanged but
    // not activated.
    target->setCurrentIndex(index);
}

// Applies inputs in list order. A line edit with the name gets the text typed into it; otherwise a
// visible combo box with that name gets the item chosen. Order matters: each input must already be
// visible, so a shape that shows a width field must come before that width.
void give(const WindowUnderTest &window, const QList<Input> &inputs)
{
    for (const auto &[object_name, text] : inputs) {
        if (auto *field = window.root->findChild<QLineEdit *>(object_name)) {
            QVERIFY2(field->isVisible(), qPrintable(object_name));
            WindowUnderTest::type_into(field, text);
        } else {
            // Neither a line edit nor a visible combo box has this name, so the failure names the
            // input.
            QVERIFY2(box(window, object_name) && box(window, object_name)->isVisible(), qPrintable(object_name));
            choose(window, object_name, text);
        }
    }
}

void fill_editor(WindowUnderTest &window, const QString &name, const QString &servings, const QList<Row> &rows)
{
    WindowUnderTest::type_into(window.recipe_name(), name);
    WindowUnderTest::type_into(window.original_servings(), servings);
    for (const Row &row : rows)
        window.add_row(row[0], row[1].toDouble(), row[2]);
}

// Rolls for 4: 2 cups flour, 1 tbsp butter and 2 eggs with no unit. Every scale in these tests
// starts from these rows.
const QList<Row> ROLLS = {{QStringLiteral("flour"), QStringLiteral("2"), QStringLiteral("cups")},
                          {QStringLiteral("butter"), QStringLiteral("1"), QStringLiteral("tbsp")},
                          {QStringLiteral("eggs"), QStringLiteral("2"), QString()}};

} // namespace

class ScaleModesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void each_way_gives_its_text_data();
    void each_way_gives_its_text();
    void a_failure_names_the_input_data();
    void a_failure_names_the_input();
    void scaling_another_way_leaves_the_recipe_alone();
    void the_choices_are_kept_for_the_next_window();
    void the_ingredient_choice_follows_the_table();
    void each_way_shows_only_its_inputs_above_the_output();
    void screen_readers_name_every_input();
    void tab_goes_from_the_servings_to_the_choices_and_the_inputs();
};

void ScaleModesTest::cleanup()
{
    // Each test starts from the default choices.
    QSettings().clear();
}

void ScaleModesTest::each_way_gives_its_text_data()
{
    // Each row sets the Scale by and Measures boxes, feeds the inputs, and expects the whole
    // output text.
    QTest::addColumn<QString>("scale_by");
    QTest::addColumn<QString>("measures");
    QTest::addColumn<QList<Input>>("inputs");
    QTest::addColumn<QString>("expected");

    // The header every row shares, for Rolls with 4 original servings.
    const QString head = QStringLiteral("Rolls\n\n=====\n\nOriginal servings: 4\n\n");
    // 32 people for 4 gives factor 8: flour 2 × 8 = 16 cups, butter 8 tbsp, eggs 16. No "Scaled
    // for" line is shown when scaling by people.
    QTest::newRow("people, as written") << QStringLiteral("People") << QStringLiteral("As written")
                                        << QList<Input>{{QStringLiteral("people_eating_var"), QStringLiteral("32")}}
                                        << head +
            QStringLiteral("People eating:    32\n\nScale factor:     8.00\n\n\n\nIngredients:\n\n"
                           "- flour: 16 cups\n\n- butter: 8 tbsp\n\n- eggs: 16");
    // The same factor 8, but in kitchen measures the 8 tbsp of butter show as 1/2 cup, since a cup
    // holds 16 tbsp.
    QTest::newRow("people, kitchen measures")
        << QStringLiteral("People") << QStringLiteral("Kitchen")
        << QList<Input>{{QStringLiteral("people_eating_var"), QStringLiteral("32")}}
        << head +
            QStringLiteral("People eating:    32\n\nScale factor:     8.00\n\n\n\nIngredients:\n\n"
                           "- flour: 16 cups\n\n- butter: 1/2 cup\n\n- eggs: 16");
    // Factor 2 gives 4 × 2 = 8 people, 4 cups flour, 2 tbsp butter and 4 eggs, plus a "Scaled for"
    // line.
    QTest::newRow("factor 2") << QStringLiteral("Factor") << QStringLiteral("As written")
                              << QList<Input>{{QStringLiteral("factor_var"), QStringLiteral("2")}}
                              << head +
            QStringLiteral("People eating:    8\n\nScale factor:     2.00\n\nScaled for: factor 2\n\n\n\n"
                           "Ingredients:\n\n- flour: 4 cups\n\n- butter: 2 tbsp\n\n- eggs: 4");
    // 3 eggs on hand where 2 are needed gives factor 1.5: 6 people, 3 cups flour, 1 1/2 tbsp
    // butter and 3 eggs.
    QTest::newRow("3 eggs on hand of 2") << QStringLiteral("Ingredient on hand") << QStringLiteral("As written")
                                         << QList<Input>{{QStringLiteral("ingredient_choice"), QStringLiteral("eggs")},
                                                         {QStringLiteral("amount_on_hand_var"), QStringLiteral("3")}}
                                         << head +
            QStringLiteral("People eating:    6\n\nScale factor:     1.50\n\n"
                           "Scaled for: 3 eggs on hand instead of 2\n\n\n\n"
                           "Ingredients:\n\n- flour: 3 cups\n\n- butter: 1 1/2 tbsp\n\n- eggs: 3");
    // 1/4 cup is 4 tbsp, against the recipe's 1 tbsp, so the factor is 4 and 16 people. In metric,
    // at about 236.6 ml a cup, 8 cups of flour become 1.89 l and 4 tbsp of butter 59 ml.
    QTest::newRow("1/2 cup butter on hand, metric")
        << QStringLiteral("Ingredient on hand") << QStringLiteral("Metric")
        << QList<Input>{{QStringLiteral("ingredient_choice"), QStringLiteral("butter")},
                        {QStringLiteral("amount_on_hand_var"), QStringLiteral("1/4")},
                        {QStringLiteral("unit_on_hand_var"), QStringLiteral("cup")}}
        << head +
            QStringLiteral("People eating:    16\n\nScale factor:     4.00\n\n"
                           "Scaled for: 1/4 cup butter on hand instead of 1 tbsp\n\n\n\n"
                           "Ingredients:\n\n- flour: 1.89 l\n\n- butter: 59 ml\n\n- eggs: 8");
    // Round pans scale by area, (23 / 20)² = 1.3225. That gives 4 × 1.3225 ≈ 5.29 people, shown as
    // 5 2/7, and flour 2 × 1.3225 ≈ 2.645, shown as 2 9/14.
    QTest::newRow("23 cm round pan for a 20 cm one")
        << QStringLiteral("Pan size") << QStringLiteral("As written")
        << QList<Input>{{QStringLiteral("recipe_pan_size"), QStringLiteral("20")},
                        {QStringLiteral("your_pan_size"), QStringLiteral("23")}}
        << head +
            QStringLiteral("People eating:    5 2/7\n\nScale factor:     1.32\n\n"
                           "Scaled for: 23 cm round pan instead of 20 cm round pan\n\n\n\n"
                           "Ingredients:\n\n- flour: 2 9/14 cups\n\n- butter: 1 5/16 tbsp\n\n- eggs: 2 9/14");
    // A 9 × 13 = 117 square-inch pan against an 8 × 8 = 64 one gives factor 1.83 and 4 × 1.83 ≈
    // 7.31 people. Kitchen measures show 3.66 cups of flour as 3 2/3, 1.83 tbsp of butter as 2,
    // and 3.66 eggs as 3 1/2.
    QTest::newRow("9 x 13 inch rectangle for an 8 inch square, kitchen")
        << QStringLiteral("Pan size") << QStringLiteral("Kitchen")
        << QList<Input>{{QStringLiteral("recipe_pan_shape"), QStringLiteral("Square")},
                        {QStringLiteral("recipe_pan_size"), QStringLiteral("8")},
                        {QStringLiteral("recipe_pan_unit"), QStringLiteral("in")},
                        {QStringLiteral("your_pan_shape"), QStringLiteral("Rectangle")},
                        {QStringLiteral("your_pan_size"), QStringLiteral("9")},
                        {QStringLiteral("your_pan_width"), QStringLiteral("13")},
                        {QStringLiteral("your_pan_unit"), QStringLiteral("in")}}
        << head +
            QStringLiteral("People eating:    7 5/16\n\nScale factor:     1.83\n\n"
                           "Scaled for: 9 \u00d7 13 inch rectangular pan instead of 8 inch square pan\n\n\n\n"
                           "Ingredients:\n\n- flour: 3 2/3 cups\n\n- butter: 2 tbsp\n\n- eggs: 3 1/2");
}

void ScaleModesTest::each_way_gives_its_text()
{
    QFETCH(QString, scale_by);
    QFETCH(QString, measures);
    QFETCH(QList<Input>, inputs);
    QFETCH(QString, expected);

    WindowUnderTest window;
    window.start();
    fill_editor(window, QStringLiteral("Rolls"), QStringLiteral("4"), ROLLS);
    // Scale by is chosen before the inputs so that that way's inputs are visible when give checks
    // them.
    choose(window, QStringLiteral("scale_by"), scale_by);
    choose(window, QStringLiteral("measures"), measures);
    give(window, inputs);
    window.click(QStringLiteral("Scale Recipe"));

    // A successful scale shows no message box.
    QCOMPARE(window.take_boxes().size(), 0);
    QCOMPARE(window.output()->toPlainText(), expected);
    // Copy Output and Export TXT give what the panel shows.
    window.click(QStringLiteral("Copy Output"));
    // Copy Output writes exactly one text to the clipboard, and it equals the panel.
    QCOMPARE(window.dialogs.clipboard_writes, QStringList{expected});
    // Queues the path the save dialog will return, inside the test's own directory.
    window.dialogs.set_next_file_name(window.file_path(QStringLiteral("Rolls.txt")));
    window.click(QStringLiteral("Export TXT"));
    QFile exported(window.file_path(QStringLiteral("Rolls.txt")));
    QVERIFY(exported.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(exported.readAll()), expected);
}

void ScaleModesTest::a_failure_names_the_input_data()
{
    // Each row pairs a bad input with the error text it must produce.
    QTest::addColumn<QString>("scale_by");
    QTest::addColumn<QList<Input>>("inputs");
    QTest::addColumn<QString>("message");

    QTest::newRow("factor in words") << QStringLiteral("Factor")
                                     << QList<Input>{{QStringLiteral("factor_var"), QStringLiteral("twice")}}
                                     << QStringLiteral(
                                            "Factor must be a number like 2, 1.5, 1/2 or 1 1/2, greater than 0.");
    // The eggs row in ROLLS has no unit, so an amount in cups has nothing to convert to.
    QTest::newRow("cups of eggs") << QStringLiteral("Ingredient on hand")
                                  << QList<Input>{{QStringLiteral("ingredient_choice"), QStringLiteral("eggs")},
                                                  {QStringLiteral("amount_on_hand_var"), QStringLiteral("1")},
                                                  {QStringLiteral("unit_on_hand_var"), QStringLiteral("cup")}}
                                  << QStringLiteral("Unit on hand 'cup' does not convert: eggs has no unit in the "
                                                    "recipe. Leave Unit on hand blank.");
    // Choosing Rectangle for your pan asks for a width, and none is given.
    QTest::newRow("rectangle without its width")
        << QStringLiteral("Pan size")
        << QList<Input>{{QStringLiteral("recipe_pan_size"), QStringLiteral("20")},
                        {QStringLiteral("your_pan_shape"), QStringLiteral("Rectangle")},
                        {QStringLiteral("your_pan_size"), QStringLiteral("20")}}
        << QStringLiteral("Your pan width must be a number like 20, 22.5 or 8 1/2, greater than 0.");
}

void ScaleModesTest::a_failure_names_the_input()
{
    QFETCH(QString, scale_by);
    QFETCH(QList<Input>, inputs);
    QFETCH(QString, message);

    WindowUnderTest window;
    window.start();
    fill_editor(window, QStringLiteral("Rolls"), QStringLiteral("4"), ROLLS);
    // Fills the panel first, so the test can show that a failed scale leaves the output alone.
    window.app->set_output(QStringLiteral("before"));
    choose(window, QStringLiteral("scale_by"), scale_by);
    give(window, inputs);
    window.click(QStringLiteral("Scale Recipe"));

    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].kind, BoxKind::Error);
    QCOMPARE(boxes[0].text, message);
    QCOMPARE(window.output()->toPlainText(), QStringLiteral("before"));
}

void ScaleModesTest::scaling_another_way_leaves_the_recipe_alone()
{
    WindowUnderTest window;
    window.start();
    fill_editor(window, QStringLiteral("Rolls"), QStringLiteral("4"), ROLLS);
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("6"));
    window.click(QStringLiteral("Save Recipe"));
    QCOMPARE(window.take_boxes().size(), 1); // saved
    // The stored bytes after the save; scaling must not change them.
    const QByteArray saved = window.store_bytes();
    QVERIFY(saved.contains("Rolls"));
    // The table rows as saved, compared again once the recipe has been scaled.
    const QList<Row> rows = window.table_rows();

    choose(window, QStringLiteral("scale_by"), QStringLiteral("Pan size"));
    choose(window, QStringLiteral("measures"), QStringLiteral("Metric"));
    give(window,
         {{QStringLiteral("recipe_pan_size"), QStringLiteral("20")},
          {QStringLiteral("your_pan_size"), QStringLiteral("30")}});
    // Pan size scales from the 4 original servings, not the 6: (30 / 20)² = 2.25, and 4 × 2.25 =
    // 9.
    window.click(QStringLiteral("Scale Recipe"));
    QVERIFY(window.output()->toPlainText().contains(QStringLiteral("People eating:    9\n")));

    // The editor holds the recipe as it was; saving it again writes the same bytes.
    QCOMPARE(window.original_servings()->text(), QStringLiteral("4"));
    QCOMPARE(window.people_eating()->text(), QStringLiteral("6"));
    QCOMPARE(window.table_rows(), rows);
    // Scaling wrote nothing to the store.
    QCOMPARE(window.store_bytes(), saved);
    window.click(QStringLiteral("Save Recipe"));
    const QList<ShownBox> boxes = window.take_boxes();
    QCOMPARE(boxes.size(), 1);
    // Saving the unchanged recipe again gives an information box and writes the same bytes.
    QCOMPARE(boxes[0].kind, BoxKind::Information);
    QCOMPARE(window.store_bytes(), saved);

    // Back to People and As written: the text of the people eating, as before.
    choose(window, QStringLiteral("scale_by"), QStringLiteral("People"));
    choose(window, QStringLiteral("measures"), QStringLiteral("As written"));
    window.click(QStringLiteral("Scale Recipe"));
    // Back on People, the 6 saved people eating gives factor 6 / 4 = 1.5.
    QVERIFY(window.output()->toPlainText().contains(QStringLiteral("People eating:    6\n")));
    // 1 tbsp × 1.5 shows as 1 1/2 tbsp in As written.
    QVERIFY(window.output()->toPlainText().contains(QStringLiteral("- butter: 1 1/2 tbsp")));
}

void ScaleModesTest::the_choices_are_kept_for_the_next_window()
{
    {
        WindowUnderTest window;
        window.start();
        // With settings cleared by cleanup, a first window starts on People and As written.
        QCOMPARE(box(window, QStringLiteral("scale_by"))->currentText(), QStringLiteral("People"));
        QCOMPARE(box(window, QStringLiteral("measures"))->currentText(), QStringLiteral("As written"));
        choose(window, QStringLiteral("scale_by"), QStringLiteral("Pan size"));
        // The window closes at the end of this block, before the next one opens.
        choose(window, QStringLiteral("measures"), QStringLiteral("US"));
    }
    {
        WindowUnderTest next;
        next.start();
        QCOMPARE(box(next, QStringLiteral("scale_by"))->currentText(), QStringLiteral("Pan size"));
        QCOMPARE(box(next, QStringLiteral("measures"))->currentText(), QStringLiteral("US"));
        // Pan size comes back together with its inputs: People eating is hidden and the pan shape
        // box is shown.
        QVERIFY(!next.people_eating()->isVisible());
        QVERIFY(box(next, QStringLiteral("your_pan_shape"))->isVisible());
    }

    // Values no choice has (another version's, a hand edit) give the defaults.
    QSettings().setValue(QStringLiteral("scaling/scale_by"), 7);
    QSettings().setValue(QStringLiteral("scaling/measures"), QStringLiteral("metric"));
    WindowUnderTest edited;
    edited.start();
    // Both boxes show their defaults, and People's input is visible again.
    QCOMPARE(box(edited, QStringLiteral("scale_by"))->currentText(), QStringLiteral("People"));
    QCOMPARE(box(edited, QStringLiteral("measures"))->currentText(), QStringLiteral("As written"));
    QVERIFY(edited.people_eating()->isVisible());
}

void ScaleModesTest::the_ingredient_choice_follows_the_table()
{
    WindowUnderTest window;
    window.start();
    QComboBox *ingredient = box(window, QStringLiteral("ingredient_choice"));
    // Reads the ingredient box's items in order, so a whole list can be compared.
    const auto listed = [ingredient] {
        QStringList names;
        for (int i = 0; i < ingredient->count(); ++i)
            names << ingredient->itemText(i);
        return names;
    };
    fill_editor(window, QStringLiteral("Rolls"), QStringLiteral("4"), ROLLS);
    // A name that is only spaces counts as no name, so this row is never offered.
    window.add_row(QStringLiteral("  "), 1.0, QStringLiteral("cup")); // a row without a name
    choose(window, QStringLiteral("scale_by"), QStringLiteral("Ingredient on hand"));
    // QTRY_COMPARE waits for the box to catch up with the table; the blank row is absent.
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("flour"), QStringLiteral("butter"), QStringLiteral("eggs")}));
    choose(window, QStringLiteral("ingredient_choice"), QStringLiteral("eggs"));

    // A row removed above the chosen one: the same ingredient stays chosen, and is the one scaled
    // by, though its place in the table moved.
    window.click_row(0);
    window.click(QStringLiteral("Remove Selected"));
    // eggs moves from index 2 to index 1 of the box.
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("butter"), QStringLiteral("eggs")}));
    QCOMPARE(ingredient->currentText(), QStringLiteral("eggs"));
    // 1 egg on hand where 2 are needed gives factor 0.5: butter 1/2 tbsp and eggs 1; flour is
    // gone.
    give(window, {{QStringLiteral("amount_on_hand_var"), QStringLiteral("1")}});
    window.click(QStringLiteral("Scale Recipe"));
    QCOMPARE(window.take_boxes().size(), 0);
    QVERIFY(window.output()->toPlainText().endsWith(QStringLiteral("- butter: 1/2 tbsp\n\n- eggs: 1")));

    // Another recipe in the editor: its ingredients, the first chosen. The unsaved one goes.
    window.dialogs.set_next_choice(Choice::discard);
    window.click(QStringLiteral("New Recipe"));
    QVERIFY(window.dialogs.all_answers_used());
    // Clears whatever boxes New Recipe left, so later counts are unaffected.
    window.take_boxes();
    window.add_row(QStringLiteral("milk"), 1.0, QStringLiteral("cup"));
    window.add_row(QStringLiteral("oats"), 2.0, QStringLiteral("cups"));
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("milk"), QStringLiteral("oats")}));
    // With a new table, the first ingredient, milk, is chosen.
    QCOMPARE(ingredient->currentText(), QStringLiteral("milk"));
}

void ScaleModesTest::each_way_shows_only_its_inputs_above_the_output()
{
    // Every input any way can show; each test below looks for all of them, so each name must
    // exist.
    const QStringList way_inputs = {
        QStringLiteral("people_eating_var"),  QStringLiteral("factor_var"),       QStringLiteral("ingredient_choice"),
        QStringLiteral("amount_on_hand_var"), QStringLiteral("unit_on_hand_var"), QStringLiteral("recipe_pan_shape"),
        QStringLiteral("recipe_pan_size"),    QStringLiteral("recipe_pan_width"), QStringLiteral("recipe_pan_unit"),
        QStringLiteral("your_pan_shape"),     QStringLiteral("your_pan_size"),    QStringLiteral("your_pan_width"),
        QStringLiteral("your_pan_unit"),
    };
    // For each way, the inputs that must be visible, in the order of way_inputs.
    const std::pair<QString, QStringList> shown_for[] = {
        {QStringLiteral("People"), {QStringLiteral("people_eating_var")}},
        {QStringLiteral("Factor"), {QStringLiteral("factor_var")}},
        {QStringLiteral("Ingredient on hand"),
         {QStringLiteral("ingredient_choice"), QStringLiteral("amount_on_hand_var"),
          QStringLiteral("unit_on_hand_var")}},
        // Two rectangles measured in inches make the longest line.
        {QStringLiteral("Pan size"), way_inputs.mid(5)},
    };
    WindowUnderTest window;
    window.start();
    // The output's top edge in root coordinates, taken once to compare against every way.
    const int output_top = window.output()->mapTo(window.root, QPoint()).y();
    // Rectangles in inches show both width fields and give Pan size its widest form before the
    // loop measures it.
    choose(window, QStringLiteral("recipe_pan_shape"), QStringLiteral("Rectangle"));
    choose(window, QStringLiteral("your_pan_shape"), QStringLiteral("Rectangle"));
    choose(window, QStringLiteral("recipe_pan_unit"), QStringLiteral("in"));
    choose(window, QStringLiteral("your_pan_unit"), QStringLiteral("in"));
    for (const auto &[way, shown] : shown_for) {
        // Switching Scale by must show that way's inputs and hide all the others.
        choose(window, QStringLiteral("scale_by"), way);
        QStringList visible;
        for (const QString &name : way_inputs)
            if (window.root->findChild<QWidget *>(name)->isVisible())
                visible << name;
        QCOMPARE(visible, shown);

        // activate recomputes the layout now, so minimumSize reflects the inputs just shown.
        window.root->layout()->activate();
        const QSize least = window.root->layout()->minimumSize();
        // Each way must fit in 900 × 620; on failure the message names the way and the size it
        // needs.
        QVERIFY2(least.width() <= 900 && least.height() <= 620,
                 qPrintable(QStringLiteral("%1 needs %2x%3").arg(way).arg(least.width()).arg(least.height())));
        // The inputs take their room from the table, not from the output.
        QCOMPARE(window.output()->mapTo(window.root, QPoint()).y(), output_top);
    }
}

void ScaleModesTest::screen_readers_name_every_input()
{
    // Object name and the name a screen reader must be given, for each input.
    const std::pair<const char *, const char *> names[] = {
        {"scale_by", "Scale by"},
        {"measures", "Measures"},
        {"factor_var", "Factor"},
        {"ingredient_choice", "Ingredient"},
        {"amount_on_hand_var", "Amount on hand"},
        {"unit_on_hand_var", "Unit on hand"},
        {"recipe_pan_shape", "Recipe's pan"},
        {"recipe_pan_size", "Recipe's pan size"},
        {"recipe_pan_width", "Recipe's pan width"},
        {"recipe_pan_unit", "Recipe's pan unit"},
        {"your_pan_shape", "Your pan"},
        {"your_pan_size", "Your pan size"},
        {"your_pan_width", "Your pan width"},
        {"your_pan_unit", "Your pan unit"},
    };
    WindowUnderTest window;
    window.start();
    for (const auto &[object_name, accessible_name] : names) {
        auto *input = window.root->findChild<QWidget *>(QString::fromLatin1(object_name));
        // A missing input ends the test, with its object name as the failure message.
        QVERIFY2(input, object_name);
        // What a screen reader asks an entry for. Qt names a combo box by its current item on Linux,
        // where the label reaches the reader another way; elsewhere the name set here is used.
        const QString name = qobject_cast<QLineEdit *>(input)
            ? QAccessible::queryAccessibleInterface(input)->text(QAccessible::Name)
            : input->accessibleName();
        // The name reached for each input must match the table exactly.
        QCOMPARE(name, QString::fromLatin1(accessible_name));
    }
}

void ScaleModesTest::tab_goes_from_the_servings_to_the_choices_and_the_inputs()
{
    WindowUnderTest window;
    window.start();
    // Ingredient on hand shows its three inputs and hides People eating.
    choose(window, QStringLiteral("scale_by"), QStringLiteral("Ingredient on hand"));
    window.original_servings()->setFocus();
    QStringList visited;
    // Six Tabs from Original servings. Buttons are recorded by their text and every other widget
    // by its object name.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *focus = QApplication::focusWidget();
        const auto *push = qobject_cast<const QPushButton *>(focus);
        visited << (push ? push->text() : focus->objectName());
    }
    // People Eating is hidden and passed over.
    QCOMPARE(visited,
             (QStringList{QStringLiteral("scale_by"), QStringLiteral("measures"), QStringLiteral("ingredient_choice"),
                          QStringLiteral("amount_on_hand_var"), QStringLiteral("unit_on_hand_var"),
                          QStringLiteral("Add Ingredient")}));
}

// Returns the shared runner's result as the process exit code.
int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<ScaleModesTest>(argc, argv);
}
#include "scale_modes_tests.moc"
