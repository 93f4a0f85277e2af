/*
 * Cleans the values taken from a page's recipe data into single lines of plain text. A value
 * holding '<' or '&' goes through a MarkupTextReader first, and every value ends in one_line.
 */
#include "page_text.h"

#include "page_content.h"
#include "unicode_text.h"

namespace recipe {

QString one_line(QStringView text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a high surrogate followed at once by a low one is a valid pair; both halves are
        // copied and i skips past the low half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += c;
            clean += text[++i];
        } else if (c.isSurrogate()) {
            clean += QChar(QChar::ReplacementCharacter);
        } else if (c.category() != QChar::Other_Control || is_whitespace(c.unicode())) {
            clean += c;
        }
    }
    return trimmed(collapse_whitespace(clean));
}

QString text_from_markup(QStringView value)
{
    // Most values hold no markup; they need no parser.
    if (!value.contains(u'<') && !value.contains(u'&'))
        return one_line(value);
    // A fresh reader for each call, with a Cancellation that never asks to stop; callers reading
    // many values use the second form to share one reader.
    MarkupTextReader reader;
    return text_from_markup(value, reader, Cancellation());
}

QString text_from_markup(QStringView value, MarkupTextReader &reader, const Cancellation &cancel)
{
    if (!value.contains(u'<') && !value.contains(u'&'))
        return one_line(value);
    return one_line(reader.text(value, cancel));
}

} // namespace recipe
