/*
 * Parses the trimmed text with QUrl in strict mode and accepts only valid http or https addresses
 * with a host.
 */
#include "web_address.h"

#include "unicode_text.h"

#include <QUrl>

namespace recipe {

bool is_web_address(const QString &text)
{
    const QUrl url(trimmed(text), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace recipe
