#include "page_text.h"

#include "html_document.h"
#include "unicode_text.h"

namespace recipe {

QString one_line(QStringView text)
{
    return trimmed(collapse_whitespace(text));
}

QString text_from_markup(QStringView value)
{
    // Most values hold no markup; they need no parse.
    if (!value.contains(u'<') && !value.contains(u'&'))
        return one_line(value);
    return one_line(HtmlDocument::fragment(value.toUtf8()).text());
}

} // namespace recipe
