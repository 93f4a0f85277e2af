// The printed page of a scaled recipe: what it shows, and the text of the PDF it makes.
#include "recipe_page.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using namespace recipe;
using namespace Qt::StringLiterals;

namespace {

// Builds the scaled recipe the page tests print, from fixed editor values: name, 4 original
// servings, 6 people eating, then rows of name, amount and unit. The scale factor is 6 / 4 = 1.5,
// so flour goes from 2 to 3 cups, milk from 1.5 to 2.25 cups and eggs from 2 to 3.
ScaledRecipe scaled(const DirectionsAndNotes &written, const QString &name = u"Pancakes"_s)
{
    const EditorValues values{
        name,
        u"4"_s,
        u"6"_s,
        {{u"flour"_s, u"2"_s, u"cups"_s}, {u"milk"_s, u"1.5"_s, u"cups"_s}, {u"eggs"_s, u"2"_s, {}}},
        written};
    // The callback ignores any text it is given. Only `.parts` is kept, since the page and PDF
    // functions take those parts.
    return build_scaled_output_text(values, [](const QString &) {}).parts;
}

// The text poppler reads from the PDF, with every run of whitespace one space and ligatures (the
// 'fl' of 'flour') as their letters.
QString pdf_text(const QByteArray &pdf)
{
    // `findExecutable` searches PATH and returns an empty string on a miss. `qFatal` then stops
    // the whole run rather than letting the PDF test pass without checking anything.
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        qFatal("pdftotext is missing: scripts/install-deps installs poppler-utils");
    // The temporary directory and the PDF in it are removed when this function returns, which is
    // after pdftotext has finished reading them.
    QTemporaryDir dir;
    QFile file(dir.filePath(u"page.pdf"_s));
    // A short write would hand pdftotext a truncated PDF, so a partial write is fatal just like a
    // failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        qFatal("cannot write the PDF");
    // Closing flushes the bytes to disk before the external process opens the file.
    file.close();
    QProcess reader;
    // The output path "-" makes pdftotext write to stdout. `-enc UTF-8` matches the `fromUtf8`
    // decoding below.
    reader.start(pdftotext, {u"-enc"_s, u"UTF-8"_s, file.fileName(), u"-"_s});
    // Waits at most 30 seconds. A timeout or a nonzero exit code aborts the run.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        qFatal("pdftotext failed");
    // NFKC splits ligature characters back into letters. `simplified` turns line and page breaks
    // into single spaces, so an expected phrase still matches when the PDF breaks a line inside
    // it.
    return QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

// Every list in the document, as the texts of its items.
QList<QStringList> lists_of(const QTextDocument &document)
{
    QList<QStringList> lists;
    // A list spans several blocks, so `seen` keeps each list from being collected more than once.
    // Lists come out in the order of their first block, and blocks outside any list give null.
    QList<QTextList *> seen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (!list || seen.contains(list))
            continue;
        seen.append(list);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i).text());
        lists.append(items);
    }
    return lists;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void page_shows_what_the_recipe_has_data();
    void page_shows_what_the_recipe_has();
    void amounts_line_up_in_a_table();
    void pdf_holds_the_title_the_amounts_and_the_steps();
};

void PrintingTest::page_shows_what_the_recipe_has_data()
{
    // The columns are the texts the cook wrote, the lists the page must contain, the substrings
    // that must appear and the substrings that must not.
    QTest::addColumn<DirectionsAndNotes>("written");
    QTest::addColumn<QList<QStringList>>("lists");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");

    // With nothing written, the page shows no Directions, Notes or Source headings. The summary
    // line shows the scale 6 / 4 as 1.50, with middle dots between its parts.
    QTest::newRow("ingredients only") << DirectionsAndNotes{} << QList<QStringList>{}
                                      << QStringList{u"Pancakes"_s, u"Ingredients"_s,
                                                     u"Original servings: 4 \u00b7 People eating: 6 \u00b7 Scale "
                                                     "factor: 1.50"_s}
                                      << QStringList{u"Directions"_s, u"Notes"_s, u"Source"_s};
    // Surrounding spaces and the blank line drop out of the directions, leaving two list items.
    // The newline inside the notes survives in the plain text.
    QTest::newRow("steps numbered by the list, notes keep their lines")
        << DirectionsAndNotes{u" Mix.\n\n Fry. \n"_s, u"Best warm.\nKeeps a day."_s, {}}
        << QList<QStringList>{{u"Mix."_s, u"Fry."_s}}
        << QStringList{u"Directions"_s, u"Notes"_s, u"Best warm.\nKeeps a day."_s} << QStringList{u"Source"_s};
    // A source alone gets the "Source: " prefix and brings no Directions or Notes heading.
    QTest::newRow("a text source") << DirectionsAndNotes{{}, {}, u"Grandma's card"_s} << QList<QStringList>{}
                                   << QStringList{u"Source: Grandma's card"_s}
                                   << QStringList{u"Directions"_s, u"Notes"_s};
    // Tags and the ampersand are printed as literal characters, not read as markup.
    QTest::newRow("markup in texts is text")
        << DirectionsAndNotes{u"<b>Stir</b> & fold"_s, u"<i>x</i>"_s, u"<a href=x>y</a>"_s}
        << QList<QStringList>{{u"<b>Stir</b> & fold"_s}} << QStringList{u"<i>x</i>"_s, u"Source: <a href=x>y</a>"_s}
        << QStringList{};
}

void PrintingTest::page_shows_what_the_recipe_has()
{
    QFETCH(DirectionsAndNotes, written);
    QFETCH(QList<QStringList>, lists);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);

    // `scaled` uses the default name "Pancakes", which becomes the document title metadata.
    const std::unique_ptr<QTextDocument> page = recipe_page_document(scaled(written));
    QCOMPARE(page->metaInformation(QTextDocument::DocumentTitle), u"Pancakes"_s);
    QCOMPARE(lists_of(*page), lists);
    // Spaces as they read: no-break spaces and runs of spaces as one space.
    const QString text = page->toPlainText().replace(u'\u00a0', u' ').replace(QRegularExpression(u" +"_s), u" "_s);
    for (const QString &part : shown)
        QVERIFY2(text.contains(part), qPrintable(part + u" not in: "_s + text));
    for (const QString &part : absent)
        QVERIFY2(!text.contains(part), qPrintable(part));
}

void PrintingTest::amounts_line_up_in_a_table()
{
    const std::unique_ptr<QTextDocument> page = recipe_page_document(scaled({}));
    QTextTable *table = nullptr;
    // `currentTable` is null outside a table. The loop stops at the first block that lies inside
    // one.
    for (QTextBlock block = page->begin(); block.isValid() && !table; block = block.next())
        table = QTextCursor(block).currentTable();
    QVERIFY(table);
    // One row for each of the three ingredients, with columns for amount, unit and name.
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    const QStringList expected[] = {
        {u"3"_s, u"cups"_s, u"flour"_s}, {u"2 1/4"_s, u"cups"_s, u"milk"_s}, {u"3"_s, QString(), u"eggs"_s}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QTextBlock cell = table->cellAt(row, column).firstCursorPosition().block();
            QCOMPARE(cell.text(), expected[row][column]);
            // Only the amount column is right-aligned, so amounts of different widths end on the
            // same edge.
            if (column == 0)
                QVERIFY(cell.blockFormat().alignment() & Qt::AlignRight);
        }
    }
}

void PrintingTest::pdf_holds_the_title_the_amounts_and_the_steps()
{
    // Three lines of directions should print as three numbered steps.
    const DirectionsAndNotes written{u"Whisk the flour and the milk.\nFry on a hot griddle.\nServe at once."_s,
                                     u"Best warm."_s, u"https://example.com/pancakes"_s};
    // The document, the PDF bytes and their text are made in one expression, so the temporary
    // document lives until the text is read. The name checks that "ê" and "&" survive into the
    // PDF.
    const QString text = pdf_text(recipe_pdf(*recipe_page_document(scaled(written, u"Crêpes & Pancakes"_s))));
    // "1. Whisk …" checks that the PDF shows the list numbers. "2 1/4 cups milk" checks that one
    // table row reads across its cells in order.
    for (const QString &part : {u"Crêpes & Pancakes"_s, u"2 1/4 cups milk"_s, u"1. Whisk the flour and the milk."_s,
                                u"2. Fry on a hot griddle."_s, u"3. Serve at once."_s, u"Best warm."_s,
                                u"Source: https://example.com/pancakes"_s})
        QVERIFY2(text.contains(part), qPrintable(part + u" not in: "_s + text));
}

QTEST_MAIN(PrintingTest)
#include "printing_tests.moc"
