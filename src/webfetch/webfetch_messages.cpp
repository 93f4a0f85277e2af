/*
 * Builds every sentence the user sees for link checks and downloads, looking each one up in the
 * WebFetch translation context and filling its placeholders with arg(). QT_TRANSLATE_NOOP only
 * marks a literal for the translation tools; the local tr() does the lookup at run time, so the
 * context given to both must match.
 */
#include "webfetch_messages.h"

#include <QCoreApplication>

namespace recipe::webfetch_messages {

namespace {

constexpr qint64 KILOBYTE = 1024;
constexpr qint64 MEGABYTE = KILOBYTE * 1024;

QString tr(const char *text)
{
    return QCoreApplication::translate("WebFetch", text);
}

} // namespace

QString only_web_links()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "Only http:// and https:// links can be imported."));
}

QString incomplete_link(const QString &text)
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "That is not a complete web link: %1")).arg(text);
}

// QString::number formats the seconds compactly, so 20.0 shows as '20' and 2.5 as '2.5'.
QString too_slow(double seconds)
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The page did not arrive within %1 seconds."))
        .arg(QString::number(seconds));
}

QString not_web_redirect()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The page redirects to a link that is not http:// or https://."));
}

QString too_many_redirects(int limit)
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The page redirects more than %1 times.")).arg(limit);
}

QString insecure_redirect()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The page redirects from https:// to a link that is not secure."));
}

QString server_answered(int status, const QString &reason)
{
    // Without a reason phrase only the number shows: 404 with 'Not Found' gives '404 Not Found',
    // and with no reason gives '404'.
    const QString answer = reason.isEmpty() ? QString::number(status) : QString::number(status) + u' ' + reason;
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The server answered %1.")).arg(answer);
}

QString too_large(qint64 max_bytes)
{
    // Whole megabytes read better: 10485760 bytes gives '10 MB', while 10485761 falls back to the
    // byte count.
    if (max_bytes % MEGABYTE == 0)
        return tr(QT_TRANSLATE_NOOP("WebFetch", "The page is larger than %1 MB.")).arg(max_bytes / MEGABYTE);
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The page is larger than %1 bytes.")).arg(max_bytes);
}

QString headers_too_large(qint64 max_bytes)
{
    // Integer division rounds down, so 65536 bytes reads '64 KB' and 100000 bytes reads '97 KB'.
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The server's answer has more than %1 KB of headers."))
        .arg(max_bytes / KILOBYTE);
}

QString not_http()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The server's answer is not valid HTTP."));
}

QString empty_page()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The server sent an empty page."));
}

QString cut_short()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The server closed the connection before the whole page arrived."));
}

QString damaged_compression()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The page arrived compressed, and the compressed data is damaged."));
}

QString unknown_compression(const QString &encoding)
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "The page arrived compressed as '%1', which this program cannot read."))
        .arg(encoding);
}

QString secure_connection_unavailable()
{
    return tr(QT_TRANSLATE_NOOP("WebFetch", "Secure (https://) connections are not available on this system."));
}

} // namespace recipe::webfetch_messages
