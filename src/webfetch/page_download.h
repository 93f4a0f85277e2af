#pragma once

#include "page_recipe.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QNetworkReply;

namespace recipe {

struct DownloadLimits {
    qint64 max_bytes = MAX_PAGE_BYTES;
    std::chrono::milliseconds timeout{20'000}; // for the whole download, redirects included
    int max_redirects = 5;
};

// Downloads one web page. Redirects are followed up to the limit, only to http or https and never
// from https to http; TLS certificates are verified; the request carries a plain user agent. A
// page larger than the limit is refused as soon as its size shows, and the whole download must end
// within the timeout.
//
// After start(), exactly one of finished() or failed() is emitted, later, from the event loop,
// unless cancel() comes first: after cancel() nothing is emitted. One object serves one download.
class PageDownload : public QObject {
    Q_OBJECT

public:
    explicit PageDownload(DownloadLimits limits = {}, QObject *parent = nullptr);
    ~PageDownload() override;

    // Precondition: link is an http or https URL (see web_link).
    void start(const QUrl &link);
    void cancel();

Q_SIGNALS:
    // received bytes so far and the total, or -1 while the total is unknown.
    void progress(qint64 received, qint64 total);
    void finished(const QByteArray &page);
    // A sentence for the user: the server's answer, the network's error, too large or too slow.
    void failed(const QString &description);

private:
    void on_meta_data_changed();
    void on_ready_read();
    void on_redirected(const QUrl &target);
    void on_finished();
    void fail(const QString &description);
    void stop();
    QString too_large_message() const;

    DownloadLimits limits_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    QByteArray page_;
};

} // namespace recipe
