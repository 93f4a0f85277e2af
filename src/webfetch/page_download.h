#pragma once

#include "web_page_limit.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>

class QAbstractSocket;

namespace recipe {

class HttpResponse;

struct DownloadLimits {
    qint64 max_bytes = MAX_PAGE_BYTES; // the body as sent, and again once decompressed
    std::chrono::milliseconds timeout{20'000}; // for the whole download, redirects included
    int max_redirects = 5;
    qint64 max_header_bytes = qint64{64} * 1024; // status lines and headers of one answer together
};

// A downloaded page.
struct DownloadedPage {
    QByteArray bytes; // the body, decompressed
    QByteArray charset; // the charset parameter of the answer's Content-Type, as sent; empty when none
    QUrl url; // where the page was found, after redirects
};

// Downloads one web page over HTTP/1.1 on a connection of its own (a QTcpSocket, or a QSslSocket
// for https, in this object's thread; no helper thread). Redirects (301, 302, 303, 307, 308) are
// followed up to the limit, only to http or https and never from https to http; TLS certificates
// are verified; the request carries a plain user agent and accepts gzip and deflate.
//
// Only a success answer (a 2xx status HTTP defines: 200 to 208, 226) with a body succeeds: any
// other status, 299 included, fails with the server's answer, and interim 1xx answers are passed
// over. A page larger than the limit is refused as soon as its size
// shows (a declared length at once, a compressed body as it is decompressed); the headers of an
// answer are capped; the whole download must end within the timeout.
//
// After start(), exactly one of finished() or failed() is emitted, later, from the event loop,
// unless cancel() comes first: after cancel() nothing is emitted. A failure, the timeout and
// cancel() close the connection at once and never wait for the network; so does the destructor.
// One object serves one download.
class PageDownload : public QObject {
    Q_OBJECT

public:
    explicit PageDownload(DownloadLimits limits = {}, QObject *parent = nullptr);
    ~PageDownload() override;

    // Precondition: link is an http or https URL (see web_link).
    void start(const QUrl &link);
    void cancel();

Q_SIGNALS:
    // Body bytes received so far (as sent) and the declared total, or -1 while it is unknown.
    void progress(qint64 received, qint64 total);
    void finished(const recipe::DownloadedPage &page);
    // A sentence for the user: the server's answer, the network's error, too large or too slow.
    void failed(const QString &description);

private:
    void request(const QUrl &url);
    void send_request();
    void on_ready_read();
    void on_connection_end();
    void on_socket_error();
    void after_input();
    bool follow_redirect();
    void fail(const QString &description);
    void drop_connection();

    DownloadLimits limits_;
    QTimer timer_;
    QUrl url_;
    int redirects_ = 0;
    QPointer<QAbstractSocket> socket_;
    std::unique_ptr<HttpResponse> response_;
    bool head_handled_ = false;
    bool active_ = false;
};

} // namespace recipe

Q_DECLARE_METATYPE(recipe::DownloadedPage)
