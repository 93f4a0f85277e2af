#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QUrl>

#include <chrono>

// A tiny HTTP server on 127.0.0.1 for the download tests. Each path answers with a fixed response,
// written as soon as the request's headers have arrived; a path without a response answers 404.
// A response marked as hanging is written but the connection then stays open without an end.
// A streamed path writes its head, then the same piece again and again, one per interval, for as
// long as the client keeps the connection (a server that never ends, or drips).
class LocalWebServer : public QObject {
    Q_OBJECT

public:
    LocalWebServer();

    void answer(const QByteArray &path, const QByteArray &response, bool hang = false);
    void stream(const QByteArray &path, const QByteArray &head, const QByteArray &piece,
                std::chrono::milliseconds interval);
    QUrl url(const QByteArray &path) const;
    int requests() const { return requests_; }
    // Connections the client has not closed yet.
    int open_connections() const;

    static QByteArray ok(const QByteArray &body);
    static QByteArray redirect(const QByteArray &location);

private:
    void serve(QTcpSocket *socket);

    QTcpServer server_;
    QMap<QByteArray, QByteArray> responses_;
    QMap<QByteArray, bool> hanging_;
    struct Stream {
        QByteArray piece;
        std::chrono::milliseconds interval;
    };
    QMap<QByteArray, Stream> streams_;
    int requests_ = 0;
};
