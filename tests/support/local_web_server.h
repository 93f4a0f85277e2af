#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP server on 127.0.0.1 for the download tests. Each path answers with a fixed response,
// written as soon as the request's headers have arrived; a path without a response answers 404.
// A response marked as hanging is written but the connection then stays open without an end.
class LocalWebServer : public QObject {
    Q_OBJECT

public:
    LocalWebServer();

    void answer(const QByteArray &path, const QByteArray &response, bool hang = false);
    QUrl url(const QByteArray &path) const;
    int requests() const { return requests_; }

    static QByteArray ok(const QByteArray &body);
    static QByteArray redirect(const QByteArray &location);

private:
    void serve(QTcpSocket *socket);

    QTcpServer server_;
    QMap<QByteArray, QByteArray> responses_;
    QMap<QByteArray, bool> hanging_;
    int requests_ = 0;
};
