#include "local_web_server.h"

#include "input_error.h"
#include "page_download.h"
#include "web_link.h"

#include <QSignalSpy>
#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(recipe::DownloadLimits)

class PageDownloadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void downloads_a_page_through_redirects();
    void failures_data();
    void failures();
    void cancel_ends_without_a_signal();
    void web_links_data();
    void web_links();
    void refused_links_data();
    void refused_links();
    void fallback_names_data();
    void fallback_names();
};

namespace {

const QByteArray PAGE = "<html><title>Soup</title><body>1 cup water</body></html>";

// Runs one download to its end: the page, or the failure's description.
QString download(const QUrl &link, DownloadLimits limits = {})
{
    PageDownload download(limits);
    QSignalSpy finished(&download, &PageDownload::finished);
    QSignalSpy failed(&download, &PageDownload::failed);
    download.start(link);
    if (!QTest::qWaitFor([&] { return finished.size() + failed.size() > 0; }, 10'000))
        return u"(no end)"_s;
    // Exactly one signal, and no other after it.
    QTest::qWait(50);
    if (finished.size() + failed.size() != 1)
        return u"(more than one end)"_s;
    return finished.isEmpty() ? failed.front().front().toString()
                              : QString::fromUtf8(finished.front().front().toByteArray());
}

} // namespace

void PageDownloadTest::downloads_a_page_through_redirects()
{
    LocalWebServer server;
    server.answer("/recipe", LocalWebServer::ok(PAGE));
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
    QTest::newRow("not found") << QByteArray() << false << DownloadLimits{} << u"The server answered 404 Not Found."_s;
    QTest::newRow("server error without reason") << QByteArray("HTTP/1.1 500\r\nContent-Length: 0\r\n\r\n") << false
                                                 << DownloadLimits{} << u"The server answered 500."_s;
    QTest::newRow("redirect to file:") << LocalWebServer::redirect("file:///etc/passwd") << false << DownloadLimits{}
                                       << u"The page redirects to a link that is not http:// or https://."_s;
    QTest::newRow("redirect loop") << LocalWebServer::redirect("/page") << false << DownloadLimits{}
                                   << u"The page redirects more than 5 times."_s;
    QTest::newRow("declared larger than 10 MB") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10485761\r\n\r\n") +
            chunk << true << DownloadLimits{} << u"The page is larger than 10 MB."_s;
    QTest::newRow("larger than declared")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + chunk + chunk << false
        << DownloadLimits{.max_bytes = 1000} << u"The page is larger than 1000 bytes."_s;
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
    server.answer("/page", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(10, 'x'), true);
    PageDownload download(DownloadLimits{.timeout = 2s});
    QSignalSpy finished(&download, &PageDownload::finished);
    QSignalSpy failed(&download, &PageDownload::failed);
    download.start(server.url("/page"));
    QTRY_COMPARE(server.requests(), 1);
    QCOMPARE(failed.size(), 0);
    download.cancel();
    QTest::qWait(2'200); // past the timeout, which must not fire either
    QCOMPARE(finished.size() + failed.size(), 0);
}

void PageDownloadTest::web_links_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");

    QTest::newRow("https") << u"https://example.org/banana-bread/"_s << u"https://example.org/banana-bread/"_s;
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
    QTest::newRow("blank") << u"  "_s << scheme;
    QTest::newRow("no host") << u"https:///recipe"_s << u"That is not a complete web link: https:///recipe"_s;
}

void PageDownloadTest::refused_links()
{
    QFETCH(QString, text);
    try {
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

QTEST_GUILESS_MAIN(PageDownloadTest)
#include "page_download_tests.moc"
