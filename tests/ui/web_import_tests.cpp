// Import Web, and web pages opened through Import TXT, with a page server on 127.0.0.1; the reading
// of a page off the window's thread.
#include "window_under_test.h"

#include "app_constants.h"
#include "hostile_pages.h"
#include "local_web_server.h"
#include "recipe_map.h"
#include "window_test_main.h"

#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace recipe;
using namespace recipe::testing;
using namespace Qt::StringLiterals;

namespace {

// The button label ends in an ellipsis character, and clicks must use that exact text.
const QString IMPORT_WEB = u"Import Web\u2026"_s;

// Wraps recipe JSON in a minimal HTML page as JSON-LD inside a script element. The title 'A page'
// is the name an import falls back on when the data gives none.
QByteArray recipe_page(const QByteArray &recipe_json)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>A page</title>"
           "<script type=\"application/ld+json\">" +
        recipe_json + "</script></head><body><p>Story.</p></body></html>";
}

// Three ingredient lines, one of them with no amount, and two steps. The message, servings
// estimate, table and directions checked in link_imports_like_a_text_file all follow from these.
const QByteArray PANCAKES = recipe_page(
    R"({"@type":"Recipe","name":"Pancakes","recipeIngredient":["2 cups flour","1½ cups milk","salt to taste"],
    "recipeInstructions":[{"@type":"HowToStep","text":"Whisk."},{"@type":"HowToStep","text":"Fry."}]})");

// Writes the bytes into the window's file area and returns the path. A failed open is not reported
// here, so the import that follows finds a missing or empty file.
QString write_file(const WindowUnderTest &window, const QString &name, const QByteArray &bytes)
{
    QString path = window.file_path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Returns the progress dialog only while it is shown, so a hidden dialog that still exists counts
// as gone.
QProgressDialog *progress_dialog(const WindowUnderTest &window)
{
    QProgressDialog *dialog = window.root->findChild<QProgressDialog *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

const QString READING = u"Reading the page\u2026"_s;

// A page that takes a good while to read in this build (a recipe whose one ingredient is markup of
// millions of elements), so that what happens during the reading can be seen.
QByteArray slow_page()
{
    // Index 1 is checked by name, in debug builds only. The shape's maker gets 4 << 20, which is
    // 4,194,304.
    const HostilePage &shape = hostile_pages()[1];
    Q_ASSERT(shape.name == u"bold_ingredient"_s);
    return shape.make(qsizetype{4} << 20);
}

} // namespace

class WebImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void link_imports_like_a_text_file();
    void saved_page_imports_through_import_txt();
    void failures_store_nothing_data();
    void failures_store_nothing();
    void cancel_while_loading_stores_nothing();
    void cancelled_link_dialog_does_nothing();
    void window_answers_while_a_page_is_read_data();
    void window_answers_while_a_page_is_read();
    void closing_during_a_reading_ends_it_data();
    void closing_during_a_reading_ends_it();
};

void WebImportTest::link_imports_like_a_text_file()
{
    LocalWebServer server;
    server.answer("/pancakes.html", LocalWebServer::ok(PANCAKES));
    WindowUnderTest window;
    window.start();
    // The output holds earlier text, so the check below shows that the import clears it.
    window.app->set_output(u"earlier"_s);
    window.dialogs.set_next_text(server.url("/pancakes.html").toString());
    window.click(IMPORT_WEB);

    // QTRY_COMPARE keeps the event loop running while the page is fetched and read; the message
    // box marks the end of the import.
    QTRY_COMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.text_dialogs.size(), 1);
    QCOMPARE(window.dialogs.text_dialogs[0].title, u"Import recipe from the web"_s);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Information);
    QCOMPARE(window.dialogs.boxes[0].title, APP_TITLE);
    // The estimate counts flour and milk, 2 + 1½ = 3½ cups across two volume ingredients. 'salt to
    // taste' has no amount, so it is listed as not imported.
    QCOMPARE(window.dialogs.boxes[0].text,
             u"Imported web recipe: 'Pancakes'.\n\nNo servings were listed, so I estimated 2 servings from about "
             "3 1/2 cups across 2 volume-based ingredients.\n\nNot imported (no amount): salt to taste"_s);
    // Servings are stored as the integer 2; on failure the store's bytes are printed.
    QVERIFY2(window.store_bytes().contains("\"servings\": 2,"), window.store_bytes().constData());
    QCOMPARE(window.list_names(), QStringList{u"Pancakes"_s});
    QCOMPARE(window.selected_name(), u"Pancakes"_s);
    QCOMPARE(window.original_servings()->text(), u"2"_s);
    QCOMPARE(window.table_rows(), QList<Row>({{u"flour"_s, u"2.0"_s, u"cups"_s}, {u"milk"_s, u"1.5"_s, u"cups"_s}}));
    // The steps, and the link the page came from as its source.
    QCOMPARE(window.directions()->toPlainText(), u"Whisk.\nFry."_s);
    QCOMPARE(window.source()->text(), server.url("/pancakes.html").toString());
    QCOMPARE(window.output()->toPlainText(), QString());
    // When the import is done, no progress dialog stays up and the command is enabled again.
    QCOMPARE(progress_dialog(window), nullptr);
    QVERIFY(window.button(IMPORT_WEB)->isEnabled());
}

void WebImportTest::saved_page_imports_through_import_txt()
{
    WindowUnderTest window;
    window.start();
    // recipeYield 'Serves 3' supplies the servings. The data has no name, so the page title names
    // the recipe, and the upper-case .HTML extension must still be read as a web page.
    const QByteArray soup =
        recipe_page(R"({"@type":"Recipe","recipeYield":"Serves 3","recipeIngredient":["1 qt stock"]})");
    window.dialogs.set_next_file_name(write_file(window, u"Soup.HTML"_s, soup));
    window.click(u"Import TXT"_s);

    QCOMPARE(window.dialogs.file_dialogs.size(), 1);
    // The Import TXT file dialog offers web pages alongside text files.
    QCOMPARE(window.dialogs.file_dialogs[0].request.name_filters,
             (QStringList{u"Text Files (*.txt)"_s, u"Web Pages (*.html *.htm)"_s, u"All Files (*)"_s}));
    QTRY_COMPARE(window.dialogs.boxes.size(), 1);
    // The page's title names the recipe when its data does not.
    QCOMPARE(window.dialogs.boxes[0].text, u"Imported web recipe: 'A page'."_s);
    const std::optional<RecipeMap> map = parse_recipe_map(window.store_bytes());
    QVERIFY(map);
    const Recipe imported{NumberValue::floating(3.0), {{u"stock"_s, NumberValue::floating(1.0), u"qt"_s}}};
    // The stored entry must equal the JSON of a recipe built in code: 3 servings and 1 qt of
    // stock.
    QCOMPARE(*map->find(u"A page"_s), recipe_to_json(imported));
}

void WebImportTest::failures_store_nothing_data()
{
    QTest::addColumn<QString>("link"); // a path on the server, or a whole link
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("description"); // after "Web import failed:\n"

    // The file link is refused before any request, so it needs no response. The not-found row also
    // has an empty response, which leaves /missing unanswered and gives the 404.
    QTest::newRow("file link refused") << u"file:///etc/passwd"_s << QByteArray()
                                       << u"Only http:// and https:// links can be imported."_s;
    QTest::newRow("not found") << u"/missing"_s << QByteArray() << u"The server answered 404 Not Found."_s;
    QTest::newRow("no recipe in the page")
        << u"/about"_s << LocalWebServer::ok("<html><title>About</title><p>2 cups flour</p></html>")
        << u"No recipe found in the page: it carries no schema.org Recipe data."_s;
}

void WebImportTest::failures_store_nothing()
{
    QFETCH(QString, link);
    QFETCH(QByteArray, response);
    QFETCH(QString, description);
    LocalWebServer server;
    if (!response.isEmpty())
        server.answer(link.toUtf8(), response);
    WindowUnderTest window;
    window.start();
    // A leading slash means a path on the local server; anything else is used as the whole link.
    window.dialogs.set_next_text(link.startsWith(u'/') ? server.url(link.toUtf8()).toString() : link);
    window.click(IMPORT_WEB);

    QTRY_COMPARE(window.dialogs.boxes.size(), 1);
    QCOMPARE(window.dialogs.boxes[0].kind, BoxKind::Error);
    QCOMPARE(window.dialogs.boxes[0].text, u"Web import failed:\n"_s + description);
    // A failed import must not even create the store file.
    QVERIFY(!window.store_exists());
    QCOMPARE(window.list_names(), QStringList());
    // A short wait catches a second box that arrives late; there must still be exactly one.
    QTest::qWait(50);
    QCOMPARE(window.dialogs.boxes.size(), 1);
    QVERIFY(window.button(IMPORT_WEB)->isEnabled());
}

void WebImportTest::cancel_while_loading_stores_nothing()
{
    LocalWebServer server;
    // The raw response promises 100000 bytes of body but sends far fewer, so the client keeps
    // waiting and the page never finishes loading before Cancel.
    server.answer("/slow", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + PANCAKES, true);
    WindowUnderTest window;
    window.start();
    window.dialogs.set_next_text(server.url("/slow").toString());
    window.click(IMPORT_WEB);

    QTRY_VERIFY(progress_dialog(window));
    // The server has received the request, so the download is really under way before the checks.
    QTRY_COMPARE(server.requests(), 1);
    // While the page loads, the commands are off.
    QVERIFY(!window.button(u"Import TXT"_s)->isEnabled());
    QVERIFY(!window.button(IMPORT_WEB)->isEnabled());
    // Calling import_web directly during a download asks for no second link: the count of text
    // dialogs stays at one.
    window.app->import_web();
    QCOMPARE(window.dialogs.text_dialogs.size(), 1);

    QPushButton *cancel = progress_dialog(window)->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), u"Cancel"_s);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_COMPARE(progress_dialog(window), nullptr);
    // Allows 100 ms for any late box or store write after the cancel; neither may happen.
    QTest::qWait(100);
    QCOMPARE(window.dialogs.boxes.size(), 0);
    QVERIFY(!window.store_exists());
    QVERIFY(window.button(u"Import TXT"_s)->isEnabled());
    QVERIFY(window.button(IMPORT_WEB)->isEnabled());
}

void WebImportTest::cancelled_link_dialog_does_nothing()
{
    WindowUnderTest window;
    window.start();
    // An empty optional answers the link dialog with Cancel, which must start no download and show
    // nothing.
    window.dialogs.set_next_text(std::nullopt);
    window.click(IMPORT_WEB);
    QCOMPARE(window.dialogs.text_dialogs.size(), 1);
    QCOMPARE(window.dialogs.boxes.size(), 0);
    QCOMPARE(progress_dialog(window), nullptr);
    QVERIFY(window.dialogs.all_answers_used());
}

void WebImportTest::window_answers_while_a_page_is_read_data()
{
    QTest::addColumn<bool>("downloaded"); // else a saved page through Import TXT
    QTest::addColumn<QStringList>("labels"); // the progress dialog's, in order

    QTest::newRow("saved page") << false << QStringList{READING};
    // A download shows its own label first, compared by its prefix only, and then the reading
    // label, both in the same dialog.
    QTest::newRow("downloaded page, one dialog from the download on") << true << QStringList{u"Downloading"_s, READING};
}

void WebImportTest::window_answers_while_a_page_is_read()
{
    QFETCH(bool, downloaded);
    QFETCH(QStringList, labels);
    LocalWebServer server;
    server.answer("/slow.html", LocalWebServer::ok(slow_page()));
    WindowUnderTest window;
    window.start();
    if (downloaded) {
        window.dialogs.set_next_text(server.url("/slow.html").toString());
        window.click(IMPORT_WEB);
    } else {
        window.dialogs.set_next_file_name(write_file(window, u"slow.html"_s, slow_page()));
        window.click(u"Import TXT"_s);
    }

    // The window takes its events while the page is read: a timer fires at each turn of the loop,
    // notes the dialog it sees and, once the reading shows, cancels it.
    QPointer<QProgressDialog> first_dialog = progress_dialog(window);
    // first_dialog is a QPointer and becomes null if the dialog is deleted, so a deleted or
    // replaced dialog fails the identity check in the timer.
    QVERIFY(first_dialog);
    QStringList seen;
    bool cancelled = false;
    QTimer watcher;
    // With interval 0 the timer fires on each turn of the event loop, so the fact that it fires at
    // all shows the window's thread is not blocked by the reading.
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, &watcher, [&] {
        QProgressDialog *dialog = progress_dialog(window);
        if (!dialog || dialog != first_dialog) {
            // A missing or different dialog is recorded as an entry of its own, so the final
            // comparison of labels fails and shows why.
            seen += u"no dialog, or another"_s;
            watcher.stop();
            return;
        }
        // Any label that starts with Downloading is reduced to that word, and a label is added
        // only when it differs from the last, so seen lists the distinct stages in order.
        const QString label = dialog->labelText().startsWith(u"Downloading"_s) ? u"Downloading"_s : dialog->labelText();
        if (seen.isEmpty() || seen.constLast() != label)
            seen += label;
        // A QVERIFY that fails here returns from the lambda only and leaves the timer running, so
        // the QTRY_VERIFY below then times out.
        if (label == READING) {
            // While it reads, the commands are off as during a download.
            QVERIFY(!window.button(u"Import TXT"_s)->isEnabled());
            QVERIFY(!window.button(IMPORT_WEB)->isEnabled());
            QVERIFY(window.app->action(Command::Quit)->isEnabled());
            QPushButton *cancel = dialog->findChild<QPushButton *>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), u"Cancel"_s);
            QTest::mouseClick(cancel, Qt::LeftButton);
            cancelled = true;
            watcher.stop();
        }
    });
    watcher.start();
    // Waits with the event loop running until the watcher stops itself, either by cancelling or by
    // finding no dialog.
    QTRY_VERIFY(!watcher.isActive());
    QCOMPARE(seen, labels);
    QVERIFY(cancelled);

    // Cancel imports nothing and says nothing.
    QCOMPARE(progress_dialog(window), nullptr);
    QVERIFY(window.button(u"Import TXT"_s)->isEnabled());
    QVERIFY(window.button(IMPORT_WEB)->isEnabled());
    QTest::qWait(50);
    QCOMPARE(window.dialogs.boxes.size(), 0);
    QVERIFY(!window.store_exists());
    QCOMPARE(window.list_names(), QStringList());
}

void WebImportTest::closing_during_a_reading_ends_it_data()
{
    QTest::addColumn<bool>("closed_first"); // else the window is destroyed at once

    QTest::newRow("window closed") << true;
    QTest::newRow("window destroyed") << false;
}

// Ending the window while a saved page is being read must stop the reading without showing a box
// or storing a recipe.
void WebImportTest::closing_during_a_reading_ends_it()
{
    QFETCH(bool, closed_first);
    WindowUnderTest window;
    window.start();
    window.dialogs.set_next_file_name(write_file(window, u"slow.html"_s, slow_page()));
    window.click(u"Import TXT"_s);
    QVERIFY(progress_dialog(window));
    QVERIFY(!window.app->action(Command::ImportText)->isEnabled());

    if (closed_first) {
        // Nothing to save, so the window closes; the reading ends with it.
        QVERIFY(window.app->close());
        // Right after close the import command is enabled again and the dialog is gone, even
        // before the window is destroyed.
        QVERIFY(window.app->action(Command::ImportText)->isEnabled());
        QCOMPARE(progress_dialog(window), nullptr);
    }
    // Destroying the window waits for the reading's thread, which stops at once.
    window.root = nullptr;
    window.app.reset();
    // Allows a late result 50 ms to show a box or write the store; neither may happen.
    QTest::qWait(50);
    QCOMPARE(window.dialogs.boxes.size(), 0);
    QVERIFY(!window.store_exists());
}

int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<WebImportTest>(argc, argv);
}
#include "web_import_tests.moc"
