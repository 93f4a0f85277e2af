// Estimate Servings, Scale Recipe and Copy Output on the editor's contents.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"

#include <QTest>

using namespace recipe;
using namespace recipe::testing;

namespace {

// Expected panel text after fill_pancakes is scaled from 4 to 6 servings. The factor is 6 / 4 =
// 1.50, so flour goes from 2 to 3 cups, milk from 1.5 to 2.25 (written 2 1/4) cups, eggs from 2 to
// 3 with no unit, and baking powder from 2 to 3 tsp. The row of = signs is as long as the name: 8
// for Pancakes.
const QString PANCAKES_SCALED = QStringLiteral(
    "Pancakes\n\n========\n\nOriginal servings: 4\n\nPeople eating:    6\n\nScale factor:     1.50\n\n\n\n"
    "Ingredients:\n\n- flour: 3 cups\n\n- milk: 2 1/4 cups\n\n- eggs: 3\n\n- baking powder: 3 tsp");

// Fills the form as a user would: the name and both servings fields through the keyboard, then
// four ingredient rows, one of them (eggs) without a unit. PANCAKES_SCALED is computed from these
// values.
void fill_pancakes(WindowUnderTest &window)
{
    WindowUnderTest::type_into(window.recipe_name(), QStringLiteral("Pancakes"));
    WindowUnderTest::type_into(window.original_servings(), QStringLiteral("4"));
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("6"));
    window.add_row(QStringLiteral("flour"), 2.0, QStringLiteral("cups"));
    window.add_row(QStringLiteral("milk"), 1.5, QStringLiteral("cups"));
    window.add_row(QStringLiteral("eggs"), 2.0);
    window.add_row(QStringLiteral("baking powder"), 2.0, QStringLiteral("tsp"));
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void estimate_fills_in_servings_and_explains_data();
    void estimate_fills_in_servings_and_explains();
    void estimate_needs_ingredients();
    void scale_shows_the_scaled_text();
    void scale_explains_an_estimate_before_showing_the_text();
    void a_failed_scale_keeps_the_panel();
    void copy_takes_the_panel_as_it_is();
    void copy_keeps_every_character_of_the_text();
};

// Each row gives what People Eating holds before Estimate Servings and what it must hold after. A
// 0, with or without blanks around it, and an empty field are replaced by the estimate 2, while
// 0.0 and 6 are left as typed.
void ScalingTest::estimate_fills_in_servings_and_explains_data()
{
    QTest::addColumn<QString>("people");
    QTest::addColumn<QString>("people_after");
    QTest::newRow("people zero") << QStringLiteral("0") << QStringLiteral("2");
    QTest::newRow("people zero with blanks") << QStringLiteral(" 0 ") << QStringLiteral("2");
    QTest::newRow("people blank") << QString() << QStringLiteral("2");
    QTest::newRow("people 0.0 stays") << QStringLiteral("0.0") << QStringLiteral("0.0");
    QTest::newRow("people 6 stays") << QStringLiteral("6") << QStringLiteral("6");
}

// Volume adds up to 2 cups + 1 cup + 2 tbsp = 3 1/8 cups, since 2 tbsp is 1/8 cup. Eggs has no
// unit and is not counted, so 3 rows count. At 1.5 cups per person, 3.125 / 1.5 ≈ 2.08, reported
// as 2, and this overwrites the typed 10.
void ScalingTest::estimate_fills_in_servings_and_explains()
{
    QFETCH(QString, people);
    QFETCH(QString, people_after);

    WindowUnderTest window;
    window.start();
    WindowUnderTest::type_into(window.original_servings(), QStringLiteral("10"));
    WindowUnderTest::type_into(window.people_eating(), people);
    window.add_row(QStringLiteral("flour"), 2.0, QStringLiteral("cups"));
    window.add_row(QStringLiteral("milk"), 1.0, QStringLiteral("cup"));
    window.add_row(QStringLiteral("sugar"), 2.0, QStringLiteral("tbsp"));
    window.add_row(QStringLiteral("eggs"), 2.0);
    window.click(QStringLiteral("Estimate Servings"));

    QCOMPARE(window.original_servings()->text(), QStringLiteral("2"));
    QCOMPARE(window.people_eating()->text(), people_after);
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Information);
    QCOMPARE(window.dialogs.boxes[0].text,
             QStringLiteral("Estimated servings: 2\n\nMeasured volume found: 3 1/8 cups\n"
                            "Volume-based ingredients counted: 3\n"
                            "Rule used: about 1.5 cups per person."));
}

// The first click has no rows and is refused. The second has only a weight (lb), which gives no
// measured volume, so that estimate fails too. The servings field is never typed into here, so 4
// is what the started window holds, and neither failure may change it.
void ScalingTest::estimate_needs_ingredients()
{
    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Estimate Servings"));
    window.add_row(QStringLiteral("beef"), 2.0, QStringLiteral("lb"));
    window.click(QStringLiteral("Estimate Servings"));

    QCOMPARE(window.dialogs.boxes.size(), 2);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("Add ingredients first."));
    QCOMPARE(window.dialogs.boxes[1].kind, BoxKind::Error);
    QVERIFY(window.dialogs.boxes[1].text.startsWith(QStringLiteral("Couldn't estimate servings")));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("4"));
}

void ScalingTest::scale_shows_the_scaled_text()
{
    WindowUnderTest window;
    window.start();
    fill_pancakes(window);
    window.click(QStringLiteral("Scale Recipe"));

    QVERIFY(window.dialogs.boxes.isEmpty());
    QCOMPARE(window.output()->toPlainText(), PANCAKES_SCALED);
}

void ScalingTest::scale_explains_an_estimate_before_showing_the_text()
{
    WindowUnderTest window;
    window.start();
    window.app->set_output(QStringLiteral("before"));
    WindowUnderTest::type_into(window.original_servings(), QString());
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("6"));
    window.add_row(QStringLiteral("flour"), 2.0, QStringLiteral("cups"));
    window.add_row(QStringLiteral("milk"), 1.0, QStringLiteral("cup"));

    QString panel_while_box_open;
    QString servings_while_box_open;
    // ScriptedDialogs::show calls this hook after recording the box and before control returns to
    // the app, so the captured values are the window's state while the explanation is up.
    window.dialogs.while_box_open = [&](const ShownBox &) {
        panel_while_box_open = window.output()->toPlainText();
        servings_while_box_open = window.original_servings()->text();
    };
    window.click(QStringLiteral("Scale Recipe"));

    // 3 cups / 1.5 cups per person gives 2 servings. The box appears while the panel still holds
    // "before" but 2 is already in Original Servings. Only then is the text written, with factor 6
    // / 2 = 3.00 and, with no name given, the heading Untitled Recipe over 15 = signs.
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Information);
    QCOMPARE(window.dialogs.boxes[0].text,
             QStringLiteral("No original servings were listed, so I estimated 2 servings "
                            "from about 3 cups across 2 volume-based ingredients."));
    QCOMPARE(panel_while_box_open, QStringLiteral("before"));
    QCOMPARE(servings_while_box_open, QStringLiteral("2"));
    QVERIFY(window.output()->toPlainText().startsWith(QStringLiteral("Untitled Recipe\n\n===============\n\n")));
    QVERIFY(window.output()->toPlainText().contains(QStringLiteral("Scale factor:     3.00")));
}

// After a good scale, a blank Original Servings with a negative People Eating must raise only the
// error box: no box explains the estimate, yet the estimated 2 stays in the field and the panel
// keeps the earlier scaled text.
void ScalingTest::a_failed_scale_keeps_the_panel()
{
    WindowUnderTest window;
    window.start();
    fill_pancakes(window);
    window.click(QStringLiteral("Scale Recipe"));

    // The estimate is written before People Eating is read, and stays.
    WindowUnderTest::type_into(window.original_servings(), QString());
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("-2"));
    window.click(QStringLiteral("Scale Recipe"));

    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("People eating must be a number greater than 0."));
    QCOMPARE(window.original_servings()->text(), QStringLiteral("2"));
    QCOMPARE(window.output()->toPlainText(), PANCAKES_SCALED);
}

// Copy Output reads the output panel, not the form: an empty panel gives a message and no
// clipboard write, and edits made after the last scale do not change what is copied.
void ScalingTest::copy_takes_the_panel_as_it_is()
{
    WindowUnderTest window;
    window.start();
    window.click(QStringLiteral("Copy Output"));
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].text, QStringLiteral("Nothing to copy yet."));
    QVERIFY(window.dialogs.clipboard_writes.isEmpty());

    fill_pancakes(window);
    window.click(QStringLiteral("Scale Recipe"));
    // Changed but not scaled again: the panel's earlier text is what is copied.
    WindowUnderTest::type_into(window.people_eating(), QStringLiteral("12"));
    window.click(QStringLiteral("Copy Output"));
    QCOMPARE(window.dialogs.clipboard_writes, QStringList({PANCAKES_SCALED}));
    QCOMPARE(window.dialogs.boxes.constLast().text, QStringLiteral("Scaled recipe copied to clipboard."));

    // New Recipe raises a choice here. The answer must be queued before the click, since
    // ScriptedDialogs::choose fails the test when nothing is queued.
    window.dialogs.set_next_choice(Choice::discard);
    window.click(QStringLiteral("New Recipe"));
    window.click(QStringLiteral("Copy Output"));
    QCOMPARE(window.dialogs.boxes.constLast().text, QStringLiteral("Nothing to copy yet."));
    // Still a single write: the copy refused after New Recipe must not reach the clipboard.
    QCOMPARE(window.dialogs.clipboard_writes.size(), 1);
}

// The panel's document turns a no-break space into a space and U+2028 into a line feed when asked
// for plain text; the clipboard must get the scaled text itself.
void ScalingTest::copy_keeps_every_character_of_the_text()
{
    WindowUnderTest window;
    window.start();
    window.recipe_name()->setText(QStringLiteral("Cr\u00e8me\u00a0Br\u00fbl\u00e9e")); // pasted: keys cannot type it
    window.add_row(QStringLiteral("cream\u2028double"), 2.0, QStringLiteral("cups"));
    window.click(QStringLiteral("Scale Recipe"));
    window.click(QStringLiteral("Copy Output"));

    QCOMPARE(window.dialogs.clipboard_writes.size(), 1);
    const QString copied = window.dialogs.clipboard_writes.constFirst();
    // QVERIFY2 prints the copied text on failure, so a replaced no-break space or line separator
    // shows in the log.
    QVERIFY2(copied.startsWith(QStringLiteral("Cr\u00e8me\u00a0Br\u00fbl\u00e9e\n")), qPrintable(copied));
    QVERIFY2(copied.contains(QStringLiteral("cream\u2028double")), qPrintable(copied));
}

// The test class is passed to run_window_tests as a template argument, and its result becomes the
// process exit code.
int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<ScalingTest>(argc, argv);
}
#include "scaling_tests.moc"
