#pragma once

#include <QString>
#include <QUrl>

namespace recipe {

// The link a user typed or pasted, as a URL to download: surrounding whitespace is ignored, and a
// link without a scheme ('www.example.com/pie', 'example.org:8080/pie') is taken as https://. It
// must be an http:// or https:// link with a host. Raises InputError with a sentence for the user
// otherwise, so 'file:', 'ftp:' and 'javascript:' links are refused before any download.
QUrl web_link(const QString &text);

// A recipe name for a page whose data names none and that has no title: the last segment of the
// link's path without its last extension ('banana-bread.html' gives 'banana-bread'), else the host.
QString link_fallback_name(const QUrl &link);

} // namespace recipe
