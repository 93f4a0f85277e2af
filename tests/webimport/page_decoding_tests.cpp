/*
 * Checks how read_page_recipe turns page bytes into text: which charset it takes among the
 * byte-order mark, the HTTP label and the page's meta declaration, and how it treats bad bytes,
 * controls and lone surrogates. It also checks how tidy_markup cuts tags down to the few
 * attributes the reader uses. Each data function fills rows that the matching test function
 * fetches by column name, so the names in each pair must agree. Other tests run the hostile page
 * shapes through the reader: it keeps within the page, stops on a stop token, and gives the same
 * result on several threads. The last test checks that read_page_file refuses anything but a
 * regular file.
 */
#include "webimport_test.h"

#include "hostile_pages.h"
#include "ingredient_description.h"
#include "input_error.h"
#include "markup_tidy.h"
#include "page_file.h"
#include "page_recipe.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <thread>

using namespace recipe;
using namespace Qt::StringLiterals;

namespace {

// A name with letters outside ASCII, so a page decoded in the wrong charset gives a changed name
// and the row fails.
const QString CREME = u"Cr\u00e8me br\u00fbl\u00e9e"_s;

// Encodes text with Qt's encoder for the named charset; the rows use UTF-8, UTF-16LE,
// windows-1251, windows-1252 and koi8-r.
QByteArray encoded(const QString &text, const char *encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// A page whose JSON-LD names the recipe and lists one ingredient, with head bytes in front of the
// block, all in the given encoding.
QByteArray page_in(const char *encoding, const QString &name, const QString &line, const QByteArray &head = {})
{
    // The head bytes are put in front raw, not encoded, so a row can place a byte-order mark, a
    // meta tag or stray bytes before the block. arg fills %1 and %2 straight into the JSON, so
    // name and line must hold no quote or backslash.
    return head +
        encoded(u"<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"%1\","
                "\"recipeYield\":2,\"recipeIngredient\":[\"%2\"]}</script>"_s.arg(name, line),
                encoding);
}

} // namespace

// A row gives the page bytes, the charset an HTTP header would name (empty for none), and the
// expected name and one described ingredient. A described ingredient reads amount|unit|name, so '½
// cup sugar' gives 0.5|cup|sugar.
void WebImportTest::decoding_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("http_charset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ingredient");

    // Cyrillic text, so a page read with the wrong single-byte charset gives other letters and the
    // row fails.
    const QString borscht = u"\u0411\u043e\u0440\u0449"_s; // Борщ
    const QString beets = u"1 cup \u0441\u0432\u0451\u043a\u043b\u0430"_s; // 1 cup свёкла
    // The described form of beets: the amount as a decimal, then the unit, then the rest of the
    // line.
    const QString beets_read = u"1.0|cup|\u0441\u0432\u0451\u043a\u043b\u0430"_s;
    QTest::newRow("a stray byte before the block changes nothing")
        << page_in("UTF-8", CREME, u"\u00bd cup sugar"_s, "<!-- \xa9 -->") << QByteArray() << CREME
        << u"0.5|cup|sugar"_s;
    // The bytes are put in after encoding, so they stay invalid inside the name; each of the two
    // becomes its own U+FFFD.
    QTest::newRow("invalid bytes inside text become U+FFFD")
        << page_in("UTF-8", u"Ri"_s, u"1 cup rice"_s).replace("Ri", "Ri\xe9\xff") << QByteArray() << u"Ri\ufffd\ufffd"_s
        << u"1.0|cup|rice"_s;
    QTest::newRow("charset only in the HTTP header")
        << page_in("windows-1251", borscht, beets) << QByteArray("windows-1251") << borscht << beets_read;
    // The page is UTF-8 and the meta tag names another charset; reading by the meta tag would
    // change CREME, so the expected name shows the HTTP label decided.
    QTest::newRow("HTTP charset wins over a wrong meta charset")
        << page_in("UTF-8", CREME, u"1 cup cream"_s, "<meta charset=\"iso-8859-1\">") << QByteArray("UTF-8") << CREME
        << u"1.0|cup|cream"_s;
    QTest::newRow("meta charset when HTTP gives none")
        << page_in("windows-1251", borscht, beets, "<html><head><META CHARSET='windows-1251'>") << QByteArray()
        << borscht << beets_read;
    // The meta charset inside the comment must be passed over; only the http-equiv content type
    // after it names koi8-r.
    QTest::newRow("meta http-equiv content type")
        << page_in("koi8-r", borscht, beets,
                   "<!-- <meta charset=utf-8> --><meta http-equiv=\"Content-Type\" content=\"text/html; "
                   "charset=koi8-r\">")
        << QByteArray() << borscht << beets_read;
    // A label that names no known charset must not keep the reader from the page's own
    // declaration.
    QTest::newRow("an unknown HTTP label gives way to the meta charset")
        << page_in("windows-1251", borscht, beets, "<meta charset=windows-1251>") << QByteArray("no-such-thing")
        << borscht << beets_read;
    // The three UTF-8 byte-order mark bytes lead the page, while the header and the meta tag both
    // name windows-1251, which would garble CREME.
    QTest::newRow("byte-order mark wins over HTTP and meta")
        << page_in("UTF-8", CREME, u"1 cup cream"_s, "\xef\xbb\xbf<meta charset=windows-1251>")
        << QByteArray("windows-1251") << CREME << u"1.0|cup|cream"_s;
    // The mark is put in front by hand because page_in only encodes the block; with no header and
    // no meta tag, the mark alone must pick UTF-16 little-endian.
    QTest::newRow("UTF-16 with its byte-order mark")
        << QByteArray("\xff\xfe") + page_in("UTF-16LE", CREME, u"1 cup cream"_s) << QByteArray() << CREME
        << u"1.0|cup|cream"_s;
    // ISO-8859-1 has no euro sign but windows-1252 has one, so only a windows-1252 reading gives
    // the name back.
    QTest::newRow("the Latin-1 label reads as windows-1252")
        << page_in("windows-1252", u"\u20ac Soup"_s, u"1 cup water"_s) << QByteArray("ISO-8859-1") << u"\u20ac Soup"_s
        << u"1.0|cup|water"_s;
    // The block is UTF-8. Reading it as UTF-16 would find no recipe, so the expected name shows
    // the label was taken as UTF-8.
    QTest::newRow("a meta charset of UTF-16 means UTF-8")
        << page_in("UTF-8", CREME, u"1 cup cream"_s, "<meta charset=utf-16>") << QByteArray() << CREME
        << u"1.0|cup|cream"_s;
}

void WebImportTest::decoding()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, http_charset);
    // 'Fallback' would be the name only if the page gave none; every row here names its recipe.
    const ImportedRecipe read = read_page_recipe(page, u"Fallback"_s, http_charset);
    QFETCH(QString, ingredient);
    QTEST(read.name, "name");
    // describe turns each ingredient into amount|unit|name text, so one comparison checks all
    // three.
    QCOMPARE(describe(read.recipe.ingredients), QStringList{ingredient});
}

void WebImportTest::control_characters_and_lone_surrogates()
{
    // NUL and other controls from any source (raw bytes, JSON escapes, entities) leave names and
    // lines; whitespace controls read as spaces; a lone surrogate escape becomes U+FFFD.
    const QByteArray page = "<title>x</title><script type=\"application/ld+json\">{\"@type\":\"Recipe\","
                            "\"name\":\"Ri\\u0000c\x01"
                            "e\\u0007 \\ud800 Bowl\\u001f\",\"recipeYield\":2,\"recipeIngredient\":"
                            "[\"1\\u0000 cup\\u000bwhite\\u0085rice\\udc00\"]}</script>";
    const ImportedRecipe read = read_page_recipe(page, u"Fallback"_s);
    QCOMPARE(read.name, u"Rice \ufffd Bowl"_s);
    // The NUL after 1 is dropped, the vertical tab and U+0085 read as spaces, and the lone low
    // surrogate after 'rice' stays as U+FFFD.
    QCOMPARE(describe(read.recipe.ingredients), QStringList{u"1.0|cup|white rice\ufffd"_s});
}

// A row maps raw markup to what tidy_markup keeps: lower-case names, only the attributes the
// reader needs, and values in double quotes.
void WebImportTest::tidy_markup_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QByteArray>("tidy");

    // Attribute names match without regard to case and the first one wins, so ItemProp="y" is
    // dropped and only itemprop and itemscope stay.
    QTest::newRow("only the attributes read, the first of each")
        << QByteArray("<DIV Class=a itemprop=\"x\" ItemProp=\"y\" data-z itemscope>")
        << QByteArray("<div itemprop=\"x\" itemscope>");
    // Built before the rows so that one row can check that ten thousand dropped attributes still
    // let the content after them through.
    QByteArray many = "<p";
    for (int i = 0; i < 10'000; ++i)
        many += " a" + QByteArray::number(i);
    QTest::newRow("rel and href only on link, property only on meta")
        << QByteArray("<a rel=x href=y property=z><LINK Rel=canonical HREF='u' property=z><meta property=og:url>")
        << QByteArray("<a><link rel=\"canonical\" href=\"u\"><meta property=\"og:url\">");
    QTest::newRow("ten thousand attributes") << many + " content=1>" << QByteArray("<p content=\"1\">");
    // The output always quotes with double quotes, so the quotes inside the single-quoted value
    // become &quot;. The unquoted value keeps its slash as 'a/'.
    QTest::newRow("attributes without blanks between")
        << QByteArray("<meta value=\"1\"content='say \"hi\"'type=a/>")
        << QByteArray("<meta value=\"1\" content=\"say &quot;hi&quot;\" type=\"a/\">");
    QTest::newRow("comments, declarations and instructions left out")
        << QByteArray("<!DOCTYPE html><!-- <p a=\" --><?php echo 1 ?>text") << QByteArray("text");
    // Nothing inside script is read as tags. Only </script, in any case and with blanks before
    // '>', ends it, so '</scr' and '</scripty' pass through as text.
    QTest::newRow("script text up to its own end tag")
        << QByteArray("<script type=x><p a b></scr</scripty>ipt>\"</SCRIPT >after<p c d>")
        << QByteArray("<script type=\"x\"><p a b></scr</scripty>ipt>\"</script>after<p>");
    // The single quotes hide the double quote and the '>' between them, so the value runs to the
    // second single quote; title is not kept.
    QTest::newRow("a quote in a value runs to its match, as in libxml2")
        << QByteArray("<a title='<b c=\"'><p d e>") << QByteArray("<a><p>");
    // None of these '<' starts a tag, so each is written as &lt; and the rest stays text.
    QTest::newRow("a '<' that starts no markup")
        << QByteArray("1 < 2, <3, <_x, <.y <!x> <") << QByteArray("1 &lt; 2, &lt;3, &lt;_x, &lt;.y &lt;!x> &lt;");
    // The first '<' is written as text and the comment after it is dropped whole, so 'a b c>'
    // stays as plain text.
    QTest::newRow("a '<' before markup that is left out")
        << QByteArray("<<!-- -->a b c><<//x y>") << QByteArray("&lt;a b c>&lt;/x y>");
    // The end tag stops at the first '>', even one inside quotes, so '">a' stays as text. '</ '
    // has no name and is dropped, leaving ' b>'.
    QTest::newRow("end tags: blanks and anything up to '>' dropped, a nameless one dropped")
        << QByteArray("</P foo=\">\">a</ b>") << QByteArray("</p>\">a b>");
    // A tag that the input cuts off is still closed with '>'.
    QTest::newRow("self-closing tags, and a tag cut short by the end")
        << QByteArray("<br/><script/>x<style") << QByteArray("<br/><script/>x<style>");
}

void WebImportTest::tidy_markup()
{
    QFETCH(QByteArray, markup);
    QTEST(recipe::tidy_markup(markup), "tidy");
}

// Builds each hostile shape at 64 KiB. A page flagged rice starts with the plain rice recipe, so
// the reader must return that recipe whatever follows.
void WebImportTest::hostile_shapes_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("rice"); // whether the page's recipe is the rice before the hostile part

    for (const HostilePage &shape : hostile_pages()) {
        const QByteArray page = shape.make(qsizetype{64} * 1024);
        QTest::newRow(qPrintable(shape.name)) << page << page.startsWith(rice_recipe_block());
    }
}

void WebImportTest::hostile_shapes()
{
    // Small sizes here; the benchmark measures time and memory at 1 MB and 10 MB.
    QFETCH(QByteArray, page);
    QFETCH(bool, rice);
    // A shape may be refused with InputError only when it does not start with the rice recipe; any
    // read that succeeds must hold ingredients.
    try {
        const ImportedRecipe read = read_page_recipe(page, u"Fallback"_s);
        QVERIFY(!read.recipe.ingredients.empty());
        if (rice) {
            QCOMPARE(read.name, u"Rice"_s);
            QCOMPARE(describe(read.recipe.ingredients), (QStringList{u"1.0|cup|rice"_s, u"2.0|cups|water"_s}));
        }
    } catch (const InputError &error) {
        // On a rice page the failure's message is printed with the verdict, to show why it failed.
        QVERIFY2(!rice, qPrintable(error.message()));
    }
}

void WebImportTest::nested_properties_stay_within_the_page()
{
    // Each of the nested properties holds the text of all inside it; together they may take no
    // more text than the page holds, so the outer ones are dropped once that is used up.
    const QByteArray page = hostile_pages()[5].make(qsizetype{64} * 1024);
    // The index is checked against the shape's name, so a reordered list fails here instead of
    // testing another shape.
    QVERIFY(hostile_pages()[5].name == u"nested_properties"_s);
    const ImportedRecipe read = read_page_recipe(page, u"Fallback"_s);
    // Adds up the text the read kept, skipped lines and ingredient names, so it can be bounded by
    // the page's byte count.
    qsizetype characters = 0;
    for (const QString &line : read.skipped_lines)
        characters += line.size();
    for (const Ingredient &ingredient : read.recipe.ingredients)
        characters += ingredient.name.size();
    QVERIFY2(characters <= page.size(), qPrintable(QString::number(characters)));
    QVERIFY(!read.recipe.ingredients.empty());
}

void WebImportTest::cancel_stops_reading()
{
    // A page that takes seconds to read in this build; the stop comes at once.
    const QByteArray page = hostile_pages()[1].make(MAX_PAGE_BYTES - 1024);
    // One stop source serves both reads, so the second call gets a token whose stop was already
    // requested.
    std::stop_source stop;
    bool cancelled = false;
    // Whether or not the thread has begun reading when request_stop runs, its token ends up
    // stopped, and the test expects ReadCancelled rather than a result.
    std::jthread reader([&] {
        try {
            read_page_recipe(page, u"Fallback"_s, {}, stop.get_token());
        } catch (const ReadCancelled &) {
            cancelled = true;
        }
    });
    stop.request_stop();
    // Joined before cancelled is read, since the thread writes it.
    reader.join();
    QVERIFY(cancelled);
    // A token stopped before the call still ends the read with ReadCancelled.
    QVERIFY_THROWS_EXCEPTION(ReadCancelled, read_page_recipe(page, u"Fallback"_s, {}, stop.get_token()));
}

void WebImportTest::readings_on_several_threads()
{
    // Readings share no mutable state: the same pages read on four threads at once give what one
    // thread gives.
    std::vector<QByteArray> pages;
    // Every shape at 16 KiB.
    for (const HostilePage &shape : hostile_pages())
        pages.push_back(shape.make(qsizetype{16} * 1024));
    // A failure's message takes the place of the ingredients in the list, so refusals are compared
    // across threads too.
    const auto read_all = [&pages] {
        QStringList results;
        for (const QByteArray &page : pages) {
            try {
                results += describe(read_page_recipe(page, u"Fallback"_s).recipe.ingredients).join(u'|');
            } catch (const InputError &error) {
                results += error.message();
            }
        }
        return results;
    };
    // The one-thread run, taken first, is what each thread must match.
    const QStringList expected = read_all();
    // Each thread writes only its own element, and the vector is sized before any thread starts,
    // so the references stay valid.
    std::vector<QStringList> results(4);
    {
        std::vector<std::jthread> threads;
        threads.reserve(results.size());
        for (QStringList &result : results)
            threads.emplace_back([&result, &read_all] { result = read_all(); });
    }
    for (const QStringList &result : results)
        QCOMPARE(result, expected);
}

void WebImportTest::page_file_that_is_no_regular_file()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString fifo = directory.filePath(u"page.html"_s);
    // mkfifo makes a named pipe at the page's path.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A named pipe, a directory and a character device must each give the same message.
    for (const QString &path : {fifo, directory.path(), u"/dev/zero"_s}) {
        try {
            read_page_file(path);
            // Reached only if read_page_file returned instead of throwing.
            QFAIL("read");
        } catch (const InputError &error) {
            QCOMPARE(error.message(), u"The page is not a regular file."_s);
        }
    }
}
