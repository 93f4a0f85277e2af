/*
 * Runs one HTTP/1.1 GET on a socket it owns, passes the received bytes to an HttpResponse, and
 * acts on what that response has parsed. start() arms one timer for the whole download and calls
 * request(), which opens a fresh plain or TLS socket. Once that socket is connected, or encrypted
 * for TLS, send_request() writes the request. Each readyRead, disconnect or socket error feeds the
 * response and then runs after_input(). after_input() judges each answer's head once, follows a
 * redirect by calling request() again while the same timer runs, and emits finished() for a
 * complete body. Every failure goes through fail(), which checks active_ and cancels before
 * emitting, so a download ends with at most one signal.
 */
#include "page_download.h"

#include "http_response.h"
#include "webfetch_messages.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace recipe {

namespace {

// Caps the socket's internal read buffer at 64 KiB; once it is full, Qt stops reading from the
// network until readAll() drains it.
constexpr qint64 READ_BUFFER_BYTES = qint64{64} * 1024;

bool is_web_scheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

bool is_secure(const QUrl &url)
{
    return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

// The success statuses HTTP defines; an unassigned 2xx such as 299 is no answer to rely on.
bool is_success(int status)
{
    return (status >= 200 && status <= 208) || status == 226;
}

bool is_redirect(int status)
{
    // Only these statuses are followed; 300 or 304 is not a success either, so it fails with the
    // server's answer.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The charset parameter of a Content-Type value: 'text/html; charset="utf-8"' gives 'utf-8'.
QByteArray charset_parameter(const QByteArray &content_type)
{
    // mid(1) skips the media type before the first ';'. Parameter names compare case-insensitively
    // and the first charset wins, so 'text/html; Charset = utf-8' gives 'utf-8'.
    for (const QByteArray &parameter : content_type.split(';').mid(1)) {
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.first(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.sliced(equals + 1).trimmed();
        // Quotes are stripped only from both ends: a lone '"' has size 1 and stays as it is, and
        // '""' gives an empty value.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        return value;
    }
    return {};
}

QByteArray request_text(const QUrl &url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // A host containing a colon is an IPv6 literal and needs brackets in the Host header. The port
    // is added only when the URL names one.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() >= 0)
        host += ':' + QByteArray::number(url.port());
    // Connection: close makes the server end the connection after one answer, and
    // on_connection_end treats that as the end of the stream.
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
        "\r\nUser-Agent: PellimorRecipeScaler/1.0\r\n"
        "Accept: text/html,application/xhtml+xml;q=0.9,*/*;q=0.5\r\n"
        "Accept-Encoding: gzip, deflate\r\nConnection: close\r\n\r\n";
}

} // namespace

PageDownload::PageDownload(DownloadLimits limits, QObject *parent)
    : QObject(parent)
    , limits_(limits)
{
    // The timer is started only in start(), not in request(), so redirects share one limit. The
    // milliseconds are shown in seconds, so the default 20000 reads as 20.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this,
            [this] { fail(webfetch_messages::too_slow(double(limits_.timeout.count()) / 1000.0)); });
}

PageDownload::~PageDownload()
{
    // cancel() cuts the socket's signals to this object and clears active_, so nothing is emitted
    // while the object is destroyed.
    cancel();
}

void PageDownload::start(const QUrl &link)
{
    // active_ must be true before request(), because fail() ignores everything while it is false,
    // including the deferred TLS-unavailable report.
    active_ = true;
    redirects_ = 0;
    timer_.start(limits_.timeout);
    request(link);
}

void PageDownload::cancel()
{
    active_ = false;
    timer_.stop();
    drop_connection();
}

void PageDownload::request(const QUrl &url)
{
    // Drops the previous connection, such as the one that answered with a redirect. Each answer
    // gets a fresh HttpResponse with the header and body caps, and head_handled_ is reset so the
    // new head is judged once.
    drop_connection();
    url_ = url;
    response_ = std::make_unique<HttpResponse>(limits_.max_header_bytes, limits_.max_bytes);
    head_handled_ = false;
    const bool secure = is_secure(url);
    if (secure && !QSslSocket::supportsSsl()) {
        // Reported from the event loop, like every other end.
        QTimer::singleShot(0, this, [this] { fail(webfetch_messages::secure_connection_unavailable()); });
        return;
    }
    QAbstractSocket *socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    socket_ = socket;
    socket->setReadBufferSize(READ_BUFFER_BYTES);
    connect(socket, &QAbstractSocket::readyRead, this, &PageDownload::on_ready_read);
    connect(socket, &QAbstractSocket::disconnected, this, &PageDownload::on_connection_end);
    connect(socket, &QAbstractSocket::errorOccurred, this, &PageDownload::on_socket_error);
    // port() falls back to 443 or 80 only when the URL names no port.
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    // A TLS socket sends the request only after the handshake has finished (encrypted); a plain
    // socket sends it on connected.
    if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
        connect(ssl, &QSslSocket::encrypted, this, &PageDownload::send_request);
        ssl->connectToHostEncrypted(url.host(), port);
    } else {
        connect(socket, &QAbstractSocket::connected, this, &PageDownload::send_request);
        socket->connectToHost(url.host(), port);
    }
}

void PageDownload::send_request()
{
    if (socket_)
        socket_->write(request_text(url_));
}

void PageDownload::on_ready_read()
{
    // Guards against late signals: drop_connection() nulls socket_ and resets response_ before the
    // old socket goes away.
    if (!socket_ || !response_)
        return;
    response_->feed(socket_->readAll());
    after_input();
}

void PageDownload::on_connection_end()
{
    if (!socket_ || !response_)
        return;
    // Reads whatever is still buffered before end_of_stream(), so the last bytes before the close
    // are parsed.
    response_->feed(socket_->readAll());
    response_->end_of_stream();
    after_input();
}

void PageDownload::on_socket_error()
{
    if (!socket_ || !response_)
        return;
    // The server closing the connection ends a body that runs to the end of it.
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError) {
        on_connection_end();
        return;
    }
    fail(socket_->errorString());
}

void PageDownload::after_input()
{
    // Runs after every chunk. The head_read() checks below fire once per answer, because later
    // chunks still find head_read() true and head_handled_ stops them.
    HttpResponse &response = *response_;
    if (response.state() == HttpResponse::State::Failed) {
        fail(response.failure());
        return;
    }
    if (response.head_read() && !head_handled_) {
        head_handled_ = true;
        const int status = response.status();
        // A redirect status without a Location header is treated as a plain status, and so it
        // fails with the server's answer.
        if (is_redirect(status) && response.header("location")) {
            follow_redirect();
            return;
        }
        if (!is_success(status)) {
            fail(webfetch_messages::server_answered(status, response.reason()));
            return;
        }
        // A declared length over the cap fails before any body is awaited. An undeclared length is
        // -1, as the progress signal's total shows, so it passes this check.
        if (response.content_length() > limits_.max_bytes) {
            fail(webfetch_messages::too_large(limits_.max_bytes));
            return;
        }
    }
    if (response.state() == HttpResponse::State::Body || response.state() == HttpResponse::State::Done)
        Q_EMIT progress(response.received(), response.content_length());
    // Checks active_ and response_ before touching the reference, which would dangle once
    // response_ had been reset.
    if (!active_ || !response_ || response.state() != HttpResponse::State::Done)
        return;
    // 204 and 205 declare an answer without content, so that status is reported. Any other empty
    // success reads as an empty page.
    if (response.body().isEmpty()) {
        const int status = response.status();
        fail(status == 204 || status == 205 ? webfetch_messages::server_answered(status, response.reason())
                                            : webfetch_messages::empty_page());
        return;
    }
    // Takes the body, charset and URL before cancel() frees the response. It then emits with
    // active_ already false, so no later socket event can fail this download.
    DownloadedPage page{response.take_body(), charset_parameter(response.header("content-type").value_or(QByteArray())),
                        url_};
    cancel();
    Q_EMIT finished(page);
}

bool PageDownload::follow_redirect()
{
    const QUrl target = url_.resolved(QUrl(QString::fromLatin1(*response_->header("location"))));
    if (!target.isValid() || !is_web_scheme(target) || target.host().isEmpty()) {
        fail(webfetch_messages::not_web_redirect());
        return false;
    }
    if (is_secure(url_) && !is_secure(target)) {
        fail(webfetch_messages::insecure_redirect());
        return false;
    }
    // The count is raised before the comparison: with the default limit of 5, the sixth redirect
    // fails.
    if (++redirects_ > limits_.max_redirects) {
        fail(webfetch_messages::too_many_redirects(limits_.max_redirects));
        return false;
    }
    request(target);
    return true;
}

void PageDownload::fail(const QString &description)
{
    if (!active_)
        return;
    // A copy: the description may live in what cancel() frees.
    const QString text = description; // NOLINT(performance-unnecessary-copy-initialization)
    // Cancelling before emitting leaves active_ false, so any further failure during or after the
    // handler is ignored.
    cancel();
    Q_EMIT failed(text);
}

void PageDownload::drop_connection()
{
    if (QAbstractSocket *socket = socket_) {
        // socket_ is nulled and the socket's signals are cut before abort(), so the disconnected
        // or error signal that abort() may raise never reaches on_connection_end or
        // on_socket_error.
        socket_ = nullptr;
        socket->disconnect(this);
        // abort() closes at once, without waiting to send or read anything more.
        socket->abort();
        // Uses deleteLater rather than delete because this can run inside one of the socket's own
        // signal handlers.
        socket->deleteLater();
    }
    response_.reset();
}

} // namespace recipe
