/*
 * Serves canned HTTP responses from a loopback QTcpServer. answer() and stream() fill per-path
 * maps. serve() reads each request line's path and writes the stored bytes, then may start a timer
 * that drips a piece or close the connection. Sockets stay children of the server until they
 * disconnect, and open_connections() counts those children. A response must be registered before
 * the client asks, because serve() looks it up as soon as a request's headers are complete.
 */
#include "local_web_server.h"

#include <QTcpSocket>
#include <QTimer>

LocalWebServer::LocalWebServer()
{
    // No port is given, so the system picks a free one; url() reads it back.
    if (!server_.listen(QHostAddress::LocalHost))
        qFatal("cannot listen on 127.0.0.1");
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may cover several connections, so every pending one is taken; each socket
        // stays a child of the server until deleteLater removes it after disconnect.
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void LocalWebServer::answer(const QByteArray &path, const QByteArray &response, bool hang)
{
    // This replaces any earlier response and hang flag for the same path.
    responses_[path] = response;
    hanging_[path] = hang;
}

void LocalWebServer::stream(const QByteArray &path, const QByteArray &head, const QByteArray &piece,
                            std::chrono::milliseconds interval)
{
    responses_[path] = head;
    // Marked hanging so serve() never closes the connection: the head is written first, then the
    // timer writes the pieces.
    hanging_[path] = true;
    streams_[path] = {piece, interval};
}

int LocalWebServer::open_connections() const
{
    int open = 0;
    for (const QTcpSocket *socket : server_.findChildren<QTcpSocket *>())
        open += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return open;
}

QUrl LocalWebServer::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) + QString::fromLatin1(path));
}

QByteArray LocalWebServer::ok(const QByteArray &body)
{
    // The Connection: close header is what lets serve() disconnect after writing.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray LocalWebServer::redirect(const QByteArray &location)
{
    // There is no Connection: close here, so the connection stays open for the follow-up request,
    // which serve() answers on the same socket.
    return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

void LocalWebServer::serve(QTcpSocket *socket)
{
    // Several requests may come on one connection (redirects); each is answered in turn.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    // Bytes of an unfinished request wait in the socket's 'request' property between readyRead
    // calls; each complete header block is answered, and any request body is not read.
    for (qsizetype end = request.indexOf("\r\n\r\n"); end >= 0; end = request.indexOf("\r\n\r\n")) {
        // The path is the second word of the request line, so 'GET /a HTTP/1.1' gives '/a'; a
        // missing word gives an empty path, which is answered with 404.
        const QByteArray path = request.left(request.indexOf("\r\n")).split(' ').value(1);
        request.remove(0, end + 4);
        ++requests_;
        const QByteArray response =
            responses_.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found");
        socket->write(response);
        if (streams_.contains(path)) {
            const Stream stream = streams_.value(path);
            // The timer is parented to the socket, so it is destroyed along with the socket.
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket, stream] {
                // Only while the client reads: a flood must not pile up in this process.
                if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1 << 20)
                    socket->write(stream.piece);
            });
            timer->start(stream.interval);
        }
        // Only responses that ask to close are ended here; redirects and hanging paths keep the
        // socket open.
        if (!hanging_.value(path) && response.contains("Connection: close"))
            socket->disconnectFromHost();
    }
    socket->setProperty("request", request);
}
