#pragma once

#include <QString>

// Every text the download and the link check show the user, in one place and marked for
// translation.
namespace recipe::webfetch_messages {

QString only_web_links();
QString incomplete_link(const QString &text);
QString too_slow(double seconds);
QString not_web_redirect();
QString too_many_redirects(int limit);
QString insecure_redirect();
QString server_answered(int status, const QString &reason);
QString too_large(qint64 max_bytes);
QString headers_too_large(qint64 max_bytes);
QString not_http();
QString empty_page();
QString cut_short();
QString damaged_compression();
QString unknown_compression(const QString &encoding);
QString secure_connection_unavailable();

} // namespace recipe::webfetch_messages
