// Directions, notes and source in the editor, in the scaled text, on the printed page and in the
// PDF; the source's link opened in the browser.
#include "window_test_main.h"
#include "window_under_test.h"

#include "app_constants.h"
#include "steps_edit.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QTextBlock>

using namespace recipe;
using namespace recipe::testing;
using namespace Qt::StringLiterals;

namespace {

// Checks that directions, notes and source travel with a recipe. They load from and save to the
// store, are cleared by New Recipe and numbered in the steps editor's margin. They are appended to
// the scaled text, the clipboard copy and the exported text, and appear in the print preview and
// the PDF. The source is opened as a link only when it is a web address. fill_pancakes and
// fill_directions set up the recipe most tests share. Boxes, file dialogs, clipboard writes,
// opened links and print previews are recorded on window.dialogs rather than shown.
const QString PANCAKES_SCALED = u"Pancakes\n\n========\n\nOriginal servings: 4\n\nPeople eating:    6\n\n"
                                "Scale factor:     1.50\n\n\n\nIngredients:\n\n- flour: 3 cups\n\n- eggs: 3"_s;
// Directions are numbered; the empty line and the blanks around "Fry." that fill_directions types
// are not in the text.
const QString PANCAKES_ENDING = u"\n\n\n\nDirections:\n\n1. Whisk.\n\n2. Fry.\n\n\n\nNotes:\n\nBest warm.\n\n\n\n"
                                "Source: https://example.com/pancakes"_s;

// Servings stay at the editor's default 4, so 6 people give a factor of 6 / 4 = 1.50: 2 cups of
// flour become 3 cups and 2 eggs become 3, as PANCAKES_SCALED expects.
void fill_pancakes(WindowUnderTest &window)
{
    WindowUnderTest::type_into(window.recipe_name(), u"Pancakes"_s);
    WindowUnderTest::type_into(window.people_eating(), u"6"_s);
    window.add_row(u"flour"_s, 2.0, u"cups"_s);
    window.add_row(u"eggs"_s, 2.0);
}

// Types into a text area as a user does, replacing what it held.
void type_into(QPlainTextEdit *area, const QString &text)
{
    area->setFocus();
    area->selectAll();
    // Deleting the selection empties the area, so the first line is typed with no Return before it
    // and each later line starts with one, giving one block per line. A leading empty line
    // therefore adds no block.
    QTest::keyClick(area, Qt::Key_Delete);
    for (const QString &line : text.split(u'\n')) {
        if (!area->document()->isEmpty())
            QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, line);
    }
}

void fill_directions(WindowUnderTest &window)
{
    // The empty line and the blanks around "Fry." let the tests check that output skips empty
    // steps and trims the others.
    type_into(window.directions(), u"Whisk.\n\n  Fry. "_s);
    type_into(window.notes(), u"Best warm."_s);
    WindowUnderTest::type_into(window.source(), u"https://example.com/pancakes"_s);
}

QByteArray read_file(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing export fails the later comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DirectionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fields_load_save_and_clear_with_the_recipe();
    void the_margin_numbers_the_steps_as_the_text_does();
    void scale_copy_and_export_end_with_directions_and_notes();
    void open_link_opens_only_web_links_data();
    void open_link_opens_only_web_links();
    void print_previews_the_scaled_recipe();
    void export_pdf_writes_the_page();
    void export_pdf_reports_a_write_failure_and_a_cancel_does_nothing();
};

void DirectionsTest::fields_load_save_and_clear_with_the_recipe()
{
    // Written by hand: a step that is a number, a member the editor does not show.
    const QByteArray rice = R"({"servings": 2.0, "ingredients": [{"name": "rice", "amount": 1.0, "unit": "cup"}],
      "rating": 5, "directions": ["Rinse.", 15], "notes": "Good cold.\nFreezes well.", "source": "Aunt May"})";
    WindowUnderTest window;
    window.write_store(store_with({{u"Rice"_s, rice}}));
    window.start();
    window.pick(u"Rice"_s);
    // The number step 15 loads as the text "15", one step per line.
    QCOMPARE(window.directions()->toPlainText(), u"Rinse.\n15"_s);
    QCOMPARE(window.notes()->toPlainText(), u"Good cold.\nFreezes well."_s);
    QCOMPARE(window.source()->text(), u"Aunt May"_s);

    // Moving to the end before Return appends a third step; the blanks typed around it are trimmed
    // in the saved array, and 15 is saved back as the string "15".
    window.directions()->moveCursor(QTextCursor::End);
    QTest::keyClick(window.directions(), Qt::Key_Return);
    QTest::keyClicks(window.directions(), u"  Boil 15 minutes. "_s);
    window.click(u"Save Recipe"_s);
    // The editor's recipe replaces the stored one whole, as it always did: the rating goes.
    QCOMPARE(window.store_bytes(), QByteArray(R"({
  "Rice": {
    "servings": 2.0,
    "ingredients": [
      {
        "name": "rice",
        "amount": 1.0,
        "unit": "cup"
      }
    ],
    "directions": [
      "Rinse.",
      "15",
      "Boil 15 minutes."
    ],
    "notes": "Good cold.\nFreezes well.",
    "source": "Aunt May"
  }
})"));

    // New Recipe must empty all three fields, not only the name and the rows.
    window.click(u"New Recipe"_s);
    QCOMPARE(window.directions()->toPlainText(), QString());
    QCOMPARE(window.notes()->toPlainText(), QString());
    QCOMPARE(window.source()->text(), QString());
}

void DirectionsTest::the_margin_numbers_the_steps_as_the_text_does()
{
    WindowUnderTest window;
    window.start();
    // step_number is asked of the StepsEdit, so the cast must succeed; it gives null for any other
    // widget.
    auto *steps = qobject_cast<StepsEdit *>(window.directions());
    QVERIFY(steps);
    type_into(steps, u"Whisk.\n\n \t\nFry.\nServe."_s);
    QStringList numbers;
    for (QTextBlock line = steps->document()->begin(); line.isValid(); line = line.next()) {
        const std::optional<int> number = steps->step_number(line);
        numbers.append(number ? QString::number(*number) : QString());
    }
    // Blank and whitespace-only lines get no number, and numbering carries on past them: "Fry." on
    // the fourth line is step 2.
    QCOMPARE(numbers, (QStringList{u"1"_s, QString(), QString(), u"2"_s, u"3"_s}));
}

// Scaling before directions are filled gives no ending, and scaling after gives the full ending.
// The clipboard copy and the TXT export must hold the same text.
void DirectionsTest::scale_copy_and_export_end_with_directions_and_notes()
{
    WindowUnderTest window;
    window.start();
    fill_pancakes(window);
    window.click(u"Scale Recipe"_s);
    QCOMPARE(window.output()->toPlainText(), PANCAKES_SCALED);

    fill_directions(window);
    window.click(u"Scale Recipe"_s);
    QCOMPARE(window.output()->toPlainText(), PANCAKES_SCALED + PANCAKES_ENDING);
    window.click(u"Copy Output"_s);
    QCOMPARE(window.dialogs.clipboard_writes, QStringList{PANCAKES_SCALED + PANCAKES_ENDING});

    const QString path = window.file_path(u"pancakes.txt"_s);
    window.dialogs.set_next_file_name(path);
    window.click(u"Export TXT"_s);
    // CRLF is turned into LF, so the comparison holds whichever line ending the export wrote.
    QCOMPARE(QString::fromUtf8(read_file(path)).replace(u"\r\n"_s, u"\n"_s), PANCAKES_SCALED + PANCAKES_ENDING);
}

void DirectionsTest::open_link_opens_only_web_links_data()
{
    QTest::addColumn<QString>("source");
    // Only http and https links with a host are opened, trimmed of blanks; text, a file link and a
    // link with no host leave the button off.
    QTest::addColumn<QString>("opened"); // empty: the button is off

    QTest::newRow("https link") << u"https://example.com/pancakes?x=1#top"_s
                                << u"https://example.com/pancakes?x=1#top"_s;
    QTest::newRow("http link with blanks around") << u"  http://example.com/p "_s << u"http://example.com/p"_s;
    QTest::newRow("a text") << u"Grandma's card"_s << QString();
    QTest::newRow("a file link") << u"file:///etc/passwd"_s << QString();
    QTest::newRow("no host") << u"https://"_s << QString();
}

void DirectionsTest::open_link_opens_only_web_links()
{
    QFETCH(QString, source);
    QFETCH(QString, opened);
    WindowUnderTest window;
    window.start();
    QPushButton *open_link = window.button(u"Open Link"_s);
    QVERIFY(open_link);
    // An empty source starts with the button off.
    QVERIFY(!open_link->isEnabled());

    WindowUnderTest::type_into(window.source(), source);
    QCOMPARE(open_link->isEnabled(), !opened.isEmpty());
    // The click is made even when the button is off; a disabled button ignores it, so nothing is
    // opened and no box shown.
    QTest::mouseClick(open_link, Qt::LeftButton);
    QCOMPARE(window.dialogs.opened_links, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void DirectionsTest::print_previews_the_scaled_recipe()
{
    WindowUnderTest window;
    window.start();
    // Ctrl+P is sent to the window, so the window is made active first and the test waits until it
    // is.
    window.root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.root));

    // Ctrl+P with nothing to scale: the editor's error, no preview.
    QTest::keySequence(window.root, QKeySequence::Print);
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].text, u"Add at least one ingredient."_s);
    QVERIFY(window.dialogs.print_previews.isEmpty());

    // With a recipe, the preview holds the scaled amount, unit and name on separate lines, plus
    // the steps, notes and source. Printing also fills the output with the scaled text and adds no
    // box, so the count stays at the earlier error.
    fill_pancakes(window);
    fill_directions(window);
    QTest::keySequence(window.root, QKeySequence::Print);
    QCOMPARE(window.dialogs.print_previews.size(), 1);
    const PrintPreview preview = window.dialogs.print_previews[0];
    QCOMPARE(preview.title, u"Print 'Pancakes'"_s);
    QCOMPARE(preview.document_title, u"Pancakes"_s);
    for (const QString &part :
         {u"3\ncups\nflour"_s, u"Whisk.\nFry."_s, u"Best warm."_s, u"Source: https://example.com/pancakes"_s})
        QVERIFY2(preview.text.contains(part), qPrintable(preview.text));
    QCOMPARE(window.output()->toPlainText(), PANCAKES_SCALED + PANCAKES_ENDING);
    QCOMPARE(window.dialogs.boxes.size(), 1);
}

// Export PDF asks once for a file name to save to, offering the recipe's name with the pdf suffix.
// It writes the file, reports success in one information box and leaves the scaled text in the
// output.
void DirectionsTest::export_pdf_writes_the_page()
{
    WindowUnderTest window;
    window.start();
    fill_pancakes(window);
    fill_directions(window);
    const QString path = window.file_path(u"pancakes.pdf"_s);
    window.dialogs.set_next_file_name(path);
    window.click(u"Export PDF\u2026"_s);

    QCOMPARE(window.dialogs.file_dialogs.size(), 1);
    const FileDialogCall call = window.dialogs.file_dialogs[0];
    QVERIFY(call.save);
    QCOMPARE(call.request.title, u"Export recipe PDF"_s);
    QCOMPARE(call.request.name_filters, (QStringList{u"PDF Files (*.pdf)"_s, u"All Files (*)"_s}));
    QCOMPARE(call.request.default_suffix, u"pdf"_s);
    QCOMPARE(call.request.initial_name, u"Pancakes.pdf"_s);
    const QByteArray pdf = read_file(path);
    // Only the PDF's opening and closing markers are checked, not the page content.
    QVERIFY2(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"), pdf.left(20).constData());
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Information);
    QCOMPARE(window.dialogs.boxes[0].text, u"PDF exported."_s);
    QCOMPARE(window.output()->toPlainText(), PANCAKES_SCALED + PANCAKES_ENDING);
}

void DirectionsTest::export_pdf_reports_a_write_failure_and_a_cancel_does_nothing()
{
    WindowUnderTest window;
    window.start();
    window.add_row(u"flour"_s, 3.0, u"cups"_s);
    // The output is set to "kept" so the test can show that neither a cancelled nor a failed
    // export replaces it.
    window.app->set_output(u"kept"_s);
    window.dialogs.set_next_file_name(std::nullopt);
    window.click(u"Export PDF\u2026"_s);
    // No file name means a cancel: nothing is shown.
    QVERIFY(window.dialogs.boxes.isEmpty());

    window.dialogs.set_next_file_name(window.file_path(u"missing/folder/out.pdf"_s));
    window.click(u"Export PDF\u2026"_s);
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    // "Export failed:\n" is 15 characters, so a longer text means a reason follows the prefix.
    QVERIFY2(window.dialogs.boxes[0].text.startsWith(u"Export failed:\n"_s) && window.dialogs.boxes[0].text.size() > 15,
             qPrintable(window.dialogs.boxes[0].text));
    QCOMPARE(window.output()->toPlainText(), u"kept"_s);
}

int main(int argc, char *argv[])
{
    // Hands the test class to run_window_tests and returns its result as the exit code.
    return recipe::testing::run_window_tests<DirectionsTest>(argc, argv);
}
#include "directions_tests.moc"
