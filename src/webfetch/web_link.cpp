#include "web_link.h"

#include "input_error.h"
#include "webfetch_messages.h"

namespace recipe {

QUrl web_link(const QString &text)
{
    QUrl link(text.trimmed(), QUrl::StrictMode);
    const QString scheme = link.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        throw InputError(webfetch_messages::only_web_links());
    if (!link.isValid() || link.host().isEmpty())
        throw InputError(webfetch_messages::incomplete_link(text.trimmed()));
    return link;
}

QString link_fallback_name(const QUrl &link)
{
    QString name = link.fileName(QUrl::FullyDecoded);
    // The last extension goes when something other than a point stands before it.
    const qsizetype point = name.lastIndexOf(u'.');
    for (qsizetype i = 0; i < point; ++i) {
        if (name[i] != u'.') {
            name.truncate(point);
            break;
        }
    }
    return name.trimmed().isEmpty() ? link.host() : name;
}

} // namespace recipe
