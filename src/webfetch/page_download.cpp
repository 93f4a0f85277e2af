#include "page_download.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace recipe {

namespace {

constexpr qint64 MEGABYTE = qint64{1024} * 1024;

QString not_web_redirect()
{
    return QStringLiteral("The page redirects to a link that is not http:// or https://.");
}

bool is_web_scheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

} // namespace

PageDownload::PageDownload(DownloadLimits limits, QObject *parent)
    : QObject(parent)
    , limits_(limits)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("The page did not arrive within %1 seconds.")
                 .arg(QString::number(double(limits_.timeout.count()) / 1000.0)));
    });
}

PageDownload::~PageDownload()
{
    stop();
}

void PageDownload::start(const QUrl &link)
{
    QNetworkRequest request(link);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits_.max_redirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("PellimorRecipeScaler/1.0"));
    request.setRawHeader("Accept", "text/html,application/xhtml+xml;q=0.9,*/*;q=0.5");

    page_.clear();
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &PageDownload::on_meta_data_changed);
    connect(reply_, &QNetworkReply::readyRead, this, &PageDownload::on_ready_read);
    connect(reply_, &QNetworkReply::redirected, this, &PageDownload::on_redirected);
    connect(reply_, &QNetworkReply::downloadProgress, this, &PageDownload::progress);
    connect(reply_, &QNetworkReply::finished, this, &PageDownload::on_finished);
    timer_.start(limits_.timeout);
}

void PageDownload::cancel()
{
    stop();
}

void PageDownload::on_meta_data_changed()
{
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limits_.max_bytes)
        fail(too_large_message());
}

void PageDownload::on_ready_read()
{
    // One byte past the limit is enough to know the page is too large.
    page_ += reply_->read(limits_.max_bytes + 1 - page_.size());
    if (page_.size() > limits_.max_bytes)
        fail(too_large_message());
}

void PageDownload::on_redirected(const QUrl &target)
{
    // The redirect policy already refuses a step down from https; any scheme but the web's is
    // refused here as well, whatever the network layer would make of it.
    if (!is_web_scheme(target))
        fail(not_web_redirect());
}

void PageDownload::on_finished()
{
    if (!reply_)
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply_->error() == QNetworkReply::NoError) {
        on_ready_read();
        if (!reply_)
            return;
        const QByteArray page = page_;
        stop();
        Q_EMIT finished(page);
        return;
    }
    if (status.isValid() && status.toInt() >= 400) {
        QString answer = status.toString();
        const QString reason = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        if (!reason.isEmpty())
            answer += u' ' + reason;
        fail(QStringLiteral("The server answered ") + answer + u'.');
        return;
    }
    switch (reply_->error()) {
    case QNetworkReply::TooManyRedirectsError:
        fail(QStringLiteral("The page redirects more than %1 times.").arg(limits_.max_redirects));
        return;
    case QNetworkReply::InsecureRedirectError:
        fail(QStringLiteral("The page redirects from https:// to a link that is not secure."));
        return;
    case QNetworkReply::ProtocolUnknownError:
        // The link itself was http or https, so a redirect led elsewhere.
        fail(not_web_redirect());
        return;
    default:
        fail(reply_->errorString());
    }
}

void PageDownload::fail(const QString &description)
{
    stop();
    Q_EMIT failed(description);
}

void PageDownload::stop()
{
    timer_.stop();
    if (QNetworkReply *reply = reply_) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QString PageDownload::too_large_message() const
{
    if (limits_.max_bytes % MEGABYTE == 0)
        return QStringLiteral("The page is larger than %1 MB.").arg(limits_.max_bytes / MEGABYTE);
    return QStringLiteral("The page is larger than %1 bytes.").arg(limits_.max_bytes);
}

} // namespace recipe
