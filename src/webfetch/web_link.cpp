#include "web_link.h"

#include "input_error.h"

namespace recipe {

QUrl web_link(const QString &text)
{
    QUrl link(text.trimmed(), QUrl::StrictMode);
    const QString scheme = link.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        throw InputError(QStringLiteral("Only http:// and https:// links can be imported."));
    if (!link.isValid() || link.host().isEmpty())
        throw InputError(QStringLiteral("That is not a complete web link: ") + text.trimmed());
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
