/*
 * Tests PageDownload and the link helpers. Each download case starts a LocalWebServer with canned
 * or streamed answers and runs one download through the download() helper. It then compares the
 * page text, or the failure description word for word. The _data slots list server answers next to
 * their expected results, and each matching slot runs one row. web_link, refused_links and
 * fallback_names check link parsing with no server.
 */
#include "local_web_server.h"

#include "input_error.h"
#include "page_download.h"
#include "web_link.h"

#include <QSignalSpy>
#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// DownloadLimits is used as a QTest data column and passed through QFETCH, which needs it
// registered as a metatype.
Q_DECLARE_METATYPE(recipe::DownloadLimits)

class PageDownloadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void downloads_a_page_through_redirects();
    void failures_data();
    void failures();
    void cancel_ends_without_a_signal();
    void hostile_servers_data();
    void hostile_servers();
    void answers_data();
    void answers();
    void charset_and_final_link();
    void web_links_data();
    void web_links();
    void refused_links_data();
    void refused_links();
    void fallback_names_data();
    void fallback_names();
};

namespace {

const QByteArray PAGE = "<html><title>Soup</title><body>1 cup water</body></html>";

// A status line and headers; the server closes the connection after an answer that says so.
QByteArray head(const QByteArray &status_line, const QByteArray &headers = {})
{
    // Every canned answer ends with Connection: close, so an answer without Content-Length ends
    // when the server closes. For example, head("204 No Content") gives "HTTP/1.1 204 No
    // Content\r\nConnection: close\r\n\r\n".
    return "HTTP/1.1 " + status_line + "\r\n" + headers + "Connection: close\r\n\r\n";
}

// A zlib stream (Content-Encoding: deflate) of the bytes.
QByteArray deflated(const QByteArray &bytes)
{
    // qCompress output begins with a four-byte big-endian length before the zlib stream; slicing
    // it off leaves the stream that Content-Encoding: deflate carries.
    return qCompress(bytes).sliced(4); // qCompress puts the length in front
}

// Runs one download to its end: the page, or the failure's description.
QString download(const QUrl &link, DownloadLimits limits = {})
{
    PageDownload download(limits);
    QSignalSpy finished(&download, &PageDownload::finished);
    QSignalSpy failed(&download, &PageDownload::failed);
    download.start(link);
    // The 10-second ceiling is longer than any timeout these tests set, so "(no end)" means no
    // signal came at all.
    if (!QTest::qWaitFor([&] { return finished.size() + failed.size() > 0; }, 10'000))
        return u"(no end)"_s;
    // Exactly one signal, and no other after it.
    QTest::qWait(50);
    // The 50 ms pause gives a second, wrong signal time to arrive, so a download that emits both
    // finished and failed is caught.
    if (finished.size() + failed.size() != 1)
        return u"(more than one end)"_s;
    // failed carries the description as its first argument. finished carries a DownloadedPage,
    // whose bytes are read as UTF-8 for comparing.
    return finished.isEmpty() ? failed.front().front().toString()
                              : QString::fromUtf8(finished.front().front().value<DownloadedPage>().bytes);
}

} // namespace

void PageDownloadTest::downloads_a_page_through_redirects()
{
    LocalWebServer server;
    server.answer("/recipe", LocalWebServer::ok(PAGE));
    // /older leads to /old by a relative Location, and /old leads to /recipe by an absolute one.
    // That makes two hops, within the limit of five.
    server.answer("/old", LocalWebServer::redirect(server.url("/recipe").toEncoded()));
    server.answer("/older", LocalWebServer::redirect("/old"));
    QCOMPARE(download(server.url("/recipe")), QString::fromUtf8(PAGE));
    QCOMPARE(download(server.url("/older")), QString::fromUtf8(PAGE));
}

void PageDownloadTest::failures_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("hang");
    QTest::addColumn<DownloadLimits>("limits");
    QTest::addColumn<QString>("description");

    const QByteArray chunk(600, 'x');
    // An empty response leaves /page without an answer; the expected description is the 404 that
    // results.
    QTest::newRow("not found") << QByteArray() << false << DownloadLimits{} << u"The server answered 404 Not Found."_s;
    // With no reason phrase after the code, the description ends at the number.
    QTest::newRow("server error without reason") << QByteArray("HTTP/1.1 500\r\nContent-Length: 0\r\n\r\n") << false
                                                 << DownloadLimits{} << u"The server answered 500."_s;
    QTest::newRow("redirect to file:") << LocalWebServer::redirect("file:///etc/passwd") << false << DownloadLimits{}
                                       << u"The page redirects to a link that is not http:// or https://."_s;
    // /page redirects to itself, so the download fails once it has followed five redirects.
    QTest::newRow("redirect loop") << LocalWebServer::redirect("/page") << false << DownloadLimits{}
                                   << u"The page redirects more than 5 times."_s;
    // The declared length is 10 × 1,048,576 + 1, one byte over the 10 MB default. Only 600 bytes
    // follow, so the failure can come only from the header.
    QTest::newRow("declared larger than 10 MB") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10485761\r\n\r\n") +
            chunk << true << DownloadLimits{} << u"The page is larger than 10 MB."_s;
    // With no Content-Length, the 1,200 body bytes pass max_bytes = 1000 while they are being
    // counted.
    QTest::newRow("larger than declared")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + chunk + chunk << false
        << DownloadLimits{.max_bytes = 1000} << u"The page is larger than 1000 bytes."_s;
    // Only 600 of the 1,000 declared bytes are sent, so nothing ends the download but the 300 ms
    // timeout, which is written as 0.3 seconds.
    QTest::newRow("too slow") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n") + chunk << true
                              << DownloadLimits{.timeout = 300ms} << u"The page did not arrive within 0.3 seconds."_s;
}

void PageDownloadTest::failures()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, hang);
    QFETCH(DownloadLimits, limits);
    LocalWebServer server;
    if (!response.isEmpty())
        server.answer("/page", response, hang);
    QTEST(download(server.url("/page"), limits), "description");
}

void PageDownloadTest::cancel_ends_without_a_signal()
{
    LocalWebServer server;
    // Only 10 of the 1,000 declared bytes are sent, so the download is still reading when it is
    // cancelled.
    server.answer("/page", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(10, 'x'), true);
    PageDownload download(DownloadLimits{.timeout = 2s});
    QSignalSpy finished(&download, &PageDownload::finished);
    QSignalSpy failed(&download, &PageDownload::failed);
    download.start(server.url("/page"));
    // Cancelling only after the request has reached the server makes this test a cancel in the
    // middle of a transfer.
    QTRY_COMPARE(server.requests(), 1);
    QCOMPARE(failed.size(), 0);
    download.cancel();
    QTRY_COMPARE(server.open_connections(), 0); // closed at once, not left reading
    // 2,200 ms is past the 2-second timeout, so a timer that cancel() left running would have
    // fired by now.
    QTest::qWait(2'200); // past the timeout, which must not fire either
    QCOMPARE(finished.size() + failed.size(), 0);
}

void PageDownloadTest::hostile_servers_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("piece"); // written again and again after the head
    QTest::addColumn<int>("interval"); // milliseconds between pieces
    QTest::addColumn<QString>("description");

    // It declares 100,000 bytes, so a slow body cannot be finished early by reaching its length.
    const QByteArray ok = head("200 OK", "Content-Length: 100000\r\n");
    // Each piece is 100 header lines of 20 bytes, 2,000 bytes every millisecond, until the 64 KB
    // header limit is passed.
    QTest::newRow("endless headers") << QByteArray("HTTP/1.1 200 OK\r\n")
                                     << QByteArray("X-Filler: abcdefgh\r\n").repeated(100) << 1
                                     << u"The server's answer has more than 64 KB of headers."_s;
    // A header line that never ends has to be caught by the same 64 KB limit as many lines.
    QTest::newRow("one endless header line") << QByteArray("HTTP/1.1 200 OK\r\nX-Filler: ") << QByteArray(4096, 'a')
                                             << 1 << u"The server's answer has more than 64 KB of headers."_s;
    // Each piece holds 200 complete 103 answers of 40 bytes. Interim answers count toward the 64
    // KB header limit, so an endless stream of them still fails.
    QTest::newRow("endless interim answers")
        << QByteArray() << QByteArray("HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n").repeated(200) << 0
        << u"The server's answer has more than 64 KB of headers."_s;
    // One byte every 50 ms keeps the connection busy and stays far below the header limit. The
    // failure shows that the 2-second timeout bounds the whole download, not the gap between
    // bytes.
    QTest::newRow("headers dripping") << QByteArray("HTTP/1.1 200 OK\r\n") << QByteArray("X") << 50
                                      << u"The page did not arrive within 2 seconds."_s;
    QTest::newRow("body dripping") << ok << QByteArray("x") << 50 << u"The page did not arrive within 2 seconds."_s;
    // Pieces of 256 KB with no Content-Length pass the 1 MB limit after about four pieces.
    QTest::newRow("endless body") << head("200 OK") << QByteArray(1 << 18, 'x') << 0
                                  << u"The page is larger than 1 MB."_s;
    // A chunk size line of endless '0's never ends, and it is reported as invalid HTTP, not as a
    // header or size failure.
    QTest::newRow("endless chunk size line")
        << head("200 OK", "Transfer-Encoding: chunked\r\n") << QByteArray(1024, '0') << 0
        << u"The server's answer is not valid HTTP."_s;
    // 0x4000 is 16,384, the size of each chunk's data. The chunks are valid, so only the 1 MB page
    // limit stops them.
    QTest::newRow("endless chunked body")
        << head("200 OK", "Transfer-Encoding: chunked\r\n") << QByteArray("4000\r\n") + QByteArray(16384, 'x') + "\r\n"
        << 0 << u"The page is larger than 1 MB."_s;
    // chopped(4) drops the zlib stream's four-byte Adler-32 trailer, so the repeated pieces never
    // form one valid stream. The expected result is the damaged-data failure, not a size failure.
    QTest::newRow("endless compressed zeros")
        << head("200 OK", "Content-Encoding: deflate\r\n") << deflated(QByteArray(1 << 20, '\0')).chopped(4) << 0
        << u"The page arrived compressed, and the compressed data is damaged."_s;
}

void PageDownloadTest::hostile_servers()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, piece);
    QFETCH(int, interval);
    LocalWebServer server;
    // The server writes head once, then piece every interval milliseconds.
    server.stream("/page", head, piece, std::chrono::milliseconds(interval));
    // A page limit of 1 MB keeps the floods short.
    QTEST(download(server.url("/page"), DownloadLimits{.max_bytes = 1 << 20, .timeout = 2s}), "description");
    // The failure closed the connection: nothing goes on reading.
    QTRY_COMPARE(server.open_connections(), 0);
}

void PageDownloadTest::answers_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("result"); // the page, or the failure's description

    const QByteArray body = "<p>Soup</p>";
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // A 2xx status other than 200 is refused even when a body follows.
    QTest::newRow("299 with a body") << head("299 Odd", length) + body << u"The server answered 299 Odd."_s;
    // A 3xx answer without Location is reported as a status, not followed.
    QTest::newRow("300 without Location, with a body")
        << head("300 Multiple Choices", length) + body << u"The server answered 300 Multiple Choices."_s;
    QTest::newRow("204") << head("204 No Content") << u"The server answered 204 No Content."_s;
    QTest::newRow("304") << head("304 Not Modified") << u"The server answered 304 Not Modified."_s;
    QTest::newRow("101") << head("101 Switching Protocols", "Upgrade: x\r\n")
                         << u"The server answered 101 Switching Protocols."_s;
    // A 200 with no body fails with its own message, separate from the status failures above.
    QTest::newRow("200 with an empty body")
        << head("200 OK", "Content-Length: 0\r\n") << u"The server sent an empty page."_s;
    // The 100 and 103 answers are skipped, and the page comes from the final 200.
    QTest::newRow("interim answers, then the page")
        << head("100 Continue") + head("103 Early Hints", "Link: </s.css>\r\n") + head("200 OK", length) + body
        << QString::fromUtf8(body);
    // Only an interim answer arrives before the connection closes, which counts as a page cut
    // short.
    QTest::newRow("interim answer, then the end")
        << head("103 Early Hints") << u"The server closed the connection before the whole page arrived."_s;
    // 500 bytes are declared, but only the 11-byte body is sent before the close.
    QTest::newRow("cut short") << head("200 OK", "Content-Length: 500\r\n") + body
                               << u"The server closed the connection before the whole page arrived."_s;
    QTest::newRow("not HTTP") << QByteArray("<html>hello</html>\r\n\r\n")
                              << u"The server's answer is not valid HTTP."_s;
    QTest::newRow("body to the end of the connection") << head("200 OK") + body << QString::fromUtf8(body);
    // The chunk sizes are 4 and 7 in hex, for "<p>S" and "oup</p>". The ";x=y" chunk extension and
    // the X-T trailer after the zero chunk are skipped.
    QTest::newRow("chunked, with a trailer")
        << head("200 OK", "Transfer-Encoding: chunked\r\n") + "4;x=y\r\n<p>S\r\n7\r\noup</p>\r\n0\r\nX-T: 1\r\n\r\n"
        << QString::fromUtf8(body);
    QTest::newRow("compressed") << head("200 OK", "Content-Encoding: deflate\r\n") + deflated(body)
                                << QString::fromUtf8(body);
    // 11 MB of spaces compresses to little, so the 10 MB default has to be checked against the
    // decompressed bytes.
    QTest::newRow("compression bomb") << head("200 OK", "Content-Encoding: deflate\r\n") +
            deflated(QByteArray(11 << 20, ' '))
                                      << u"The page is larger than 10 MB."_s;
    // A gzip header start is followed by text that is not a deflate stream.
    QTest::newRow("damaged compressed data")
        << head("200 OK", "Content-Encoding: gzip\r\n") + QByteArray("\x1f\x8b\x08", 3) + '\0' + "garbage, not deflate"
        << u"The page arrived compressed, and the compressed data is damaged."_s;
    const QByteArray packed = deflated(body.repeated(50));
    // Content-Length matches the 10 bytes sent, so the HTTP answer is complete but the zlib stream
    // inside it ends early.
    QTest::newRow("compressed data cut short")
        << head("200 OK", "Content-Encoding: deflate\r\nContent-Length: 10\r\n") + packed.first(10)
        << u"The page arrived compressed, and the compressed data is damaged."_s;
    // The unknown encoding name is quoted in the message.
    QTest::newRow("unknown compression") << head("200 OK", "Content-Encoding: br\r\n") + body
                                         << u"The page arrived compressed as 'br', which this program cannot read."_s;
}

void PageDownloadTest::answers()
{
    QFETCH(QByteArray, response);
    LocalWebServer server;
    server.answer("/page", response);
    // Apart from the 5-second timeout, these rows run under the default limits, such as the 10 MB
    // size.
    QTEST(download(server.url("/page"), DownloadLimits{.timeout = 5s}), "result");
}

void PageDownloadTest::charset_and_final_link()
{
    LocalWebServer server;
    // The charset is quoted in the header. The test expects it unquoted in page.charset, with the
    // body bytes returned raw and not decoded.
    server.answer("/page",
                  "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=\"windows-1251\"\r\n"
                  "Content-Length: 4\r\nConnection: close\r\n\r\n\xc1\xe0\xea\xe5");
    server.answer("/old", LocalWebServer::redirect("/page"));
    PageDownload download;
    QSignalSpy finished(&download, &PageDownload::finished);
    download.start(server.url("/old"));
    QTRY_COMPARE(finished.size(), 1);
    const auto page = finished.front().front().value<DownloadedPage>();
    QCOMPARE(page.bytes, QByteArray("\xc1\xe0\xea\xe5"));
    QCOMPARE(page.charset, QByteArray("windows-1251"));
    // page.url is the link the bytes came from after the redirect, not the one passed to start().
    QCOMPARE(page.url, server.url("/page"));
}

void PageDownloadTest::web_links_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");

    QTest::newRow("https") << u"https://example.org/banana-bread/"_s << u"https://example.org/banana-bread/"_s;
    // Surrounding whitespace is trimmed and an upper-case scheme comes back in lower case.
    QTest::newRow("http, upper-case scheme, spaces around")
        << u"  HTTP://example.org/a?b=1#c \n"_s << u"http://example.org/a?b=1#c"_s;
    QTest::newRow("no scheme: https") << u"www.example.com/pie"_s << u"https://www.example.com/pie"_s;
    QTest::newRow("no scheme, a port") << u"example.org:8080/pie"_s << u"https://example.org:8080/pie"_s;
    QTest::newRow("no scheme, a host alone") << u" example.org "_s << u"https://example.org"_s;
    QTest::newRow("scheme-relative") << u"//example.org/pie"_s << u"https://example.org/pie"_s;
}

void PageDownloadTest::web_links()
{
    QFETCH(QString, text);
    QTEST(web_link(text).toString(), "url");
}

void PageDownloadTest::refused_links_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString scheme = u"Only http:// and https:// links can be imported."_s;
    QTest::newRow("file") << u"file:///home/me/recipe.html"_s << scheme;
    QTest::newRow("ftp") << u"ftp://example.org/recipe.html"_s << scheme;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << scheme;
    QTest::newRow("mailto") << u"mailto:cook@example.org"_s << scheme;
    // Blank text gets the scheme message, not the incomplete-link one.
    QTest::newRow("blank") << u"  "_s << scheme;
    QTest::newRow("no host") << u"https:///recipe"_s << u"That is not a complete web link: https:///recipe"_s;
}

void PageDownloadTest::refused_links()
{
    QFETCH(QString, text);
    try {
        // Accepting any of these links fails the row; only an InputError with the listed message
        // passes.
        web_link(text);
        QFAIL("accepted");
    } catch (const InputError &error) {
        QTEST(error.message(), "message");
    }
}

void PageDownloadTest::fallback_names_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");

    // The name is the last path segment without its extension, with the query dropped and percent
    // escapes decoded. A trailing slash or an empty path gives the host instead.
    QTest::newRow("page file") << u"https://example.org/r/banana-bread.html?x=1"_s << u"banana-bread"_s;
    QTest::newRow("escaped characters") << u"https://example.org/cr%C3%AApes"_s << u"cr\u00eapes"_s;
    QTest::newRow("directory link: the host") << u"https://example.org/recipes/"_s << u"example.org"_s;
    QTest::newRow("no path: the host") << u"https://example.org"_s << u"example.org"_s;
}

void PageDownloadTest::fallback_names()
{
    QFETCH(QString, link);
    QTEST(link_fallback_name(QUrl(link)), "name");
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(PageDownloadTest)
#include "page_download_tests.moc"
