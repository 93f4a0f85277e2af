#include "web_link.h"

#include "input_error.h"
#include "webfetch_messages.h"

namespace recipe {

namespace {

bool is_ascii_letter(QChar c) noexcept
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool is_ascii_digit(QChar c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// Whether the text starts with a scheme ('https:', 'javascript:'): a letter, then letters, digits,
// '+', '-' or '.', then a colon. A host and port ('example.org:8080/pie') is not one.
bool names_a_scheme(QStringView text) noexcept
{
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0 || !is_ascii_letter(text[0]))
        return false;
    for (qsizetype i = 1; i < colon; ++i)
        if (!is_ascii_letter(text[i]) && !is_ascii_digit(text[i]) && text[i] != u'+' && text[i] != u'-' &&
            text[i] != u'.')
            return false;
    qsizetype end = colon + 1;
    while (end < text.size() && is_ascii_digit(text[end]))
        ++end;
    const bool port =
        end > colon + 1 && (end == text.size() || text[end] == u'/' || text[end] == u'?' || text[end] == u'#');
    return !port;
}

} // namespace

QUrl web_link(const QString &text)
{
    QString typed = text.trimmed();
    // Browsers take a link typed without its scheme ('www.example.com/pie') as a web address; so
    // does this, over https.
    if (!typed.isEmpty() && !names_a_scheme(typed))
        typed.prepend(typed.startsWith(u"//") ? QStringLiteral("https:") : QStringLiteral("https://"));
    QUrl link(typed, QUrl::StrictMode);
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
