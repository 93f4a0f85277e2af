/*
 * Turns a page's bytes into UTF-8 text in which control characters other than tab, newline and
 * carriage return are dropped (form feed becomes a space) and lone surrogates become U+FFFD.
 * page_as_utf8 first asks is_clean_utf8_page whether the bytes can be returned unchanged.
 * Otherwise page_decoder picks a decoder: a byte-order mark first, then the HTTP charset, then a
 * charset that meta_charset finds by prescanning the page's start, else UTF-8. The page is then
 * decoded in pieces, and each piece's text is cleaned by append_clean_utf8. clean_utf8 applies the
 * same cleaning to text that is already decoded.
 */
#include "page_encoding.h"

#include <QString>
#include <QStringDecoder>

#include "utf8.h"

#include <algorithm>
#include <array>

namespace recipe {

namespace {

// The prescan reads only the first 1024 bytes, so a meta charset declared later is not seen.
constexpr qsizetype PRESCAN_BYTES = 1024;
// Pages are decoded 65536 bytes at a time, with one cancel check per piece.
constexpr qsizetype CHUNK = qsizetype{1} << 16;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The WHATWG prescan's reading of one attribute at i: its lower-case name and its value. An empty
// name means the tag ended.
struct Attribute {
    QByteArray name;
    QByteArray value;
};

// Advances i past one attribute. A '/' ends the name only after its first character. A name with
// no '=' after it has an empty value. A quoted value runs to the matching quote, and an unquoted
// one runs to whitespace or '>'. For example, ` charset = "UTF-8">` gives name 'charset' and value
// 'UTF-8', and leaves i on the '>'.
Attribute next_attribute(QByteArrayView bytes, qsizetype &i)
{
    const qsizetype end = bytes.size();
    while (i < end && (is_space(bytes[i]) || bytes[i] == '/'))
        ++i;
    Attribute attribute;
    if (i >= end || bytes[i] == '>')
        return attribute;
    while (i < end && !is_space(bytes[i]) && bytes[i] != '=' && bytes[i] != '>' &&
           (bytes[i] != '/' || attribute.name.isEmpty()))
        attribute.name += char(QChar::toLower(uchar(bytes[i++])));
    while (i < end && is_space(bytes[i]))
        ++i;
    if (i >= end || bytes[i] != '=')
        return attribute;
    ++i;
    while (i < end && is_space(bytes[i]))
        ++i;
    if (i < end && (bytes[i] == '"' || bytes[i] == '\'')) {
        const char quote = bytes[i++];
        while (i < end && bytes[i] != quote)
            attribute.value += bytes[i++];
        // Steps over the closing quote; with no closing quote, i ends one past the end, which
        // every bound check here still treats as the end.
        ++i;
    } else {
        while (i < end && !is_space(bytes[i]) && bytes[i] != '>')
            attribute.value += bytes[i++];
    }
    return attribute;
}

// The charset named inside a Content-Type value such as 'text/html; charset=utf-8'.
QByteArray charset_in_content(QByteArrayView content)
{
    // Lower-cased so that 'Charset' matches, and so the name comes back in lower case.
    const QByteArray lower = content.toByteArray().toLower();
    // An occurrence not followed by '=' is skipped, and the search goes on after it.
    for (qsizetype at = lower.indexOf("charset"); at >= 0; at = lower.indexOf("charset", at + 7)) {
        qsizetype i = at + 7;
        while (i < lower.size() && is_space(lower[i]))
            ++i;
        if (i >= lower.size() || lower[i] != '=')
            continue;
        ++i;
        while (i < lower.size() && is_space(lower[i]))
            ++i;
        if (i < lower.size() && (lower[i] == '"' || lower[i] == '\'')) {
            const char quote = lower[i];
            const qsizetype close = lower.indexOf(quote, i + 1);
            // A quoted name needs its closing quote: 'text/html; charset="utf-8"' gives 'utf-8',
            // and an unclosed quote gives nothing.
            return close < 0 ? QByteArray() : lower.sliced(i + 1, close - i - 1);
        }
        qsizetype stop = i;
        while (stop < lower.size() && !is_space(lower[stop]) && lower[stop] != ';')
            ++stop;
        // An unquoted name ends at whitespace or ';', so 'charset=utf-8; x' gives 'utf-8'.
        return lower.sliced(i, stop - i);
    }
    return {};
}

// The decoder a label names, with the aliases browsers apply; an invalid decoder for an unknown
// label.
QStringDecoder decoder_for(QByteArrayView label, bool from_meta)
{
    QByteArray name = label.trimmed().toByteArray().toLower();
    static constexpr std::array<const char *, 14> western{
        "iso-8859-1", "iso8859-1",   "iso_8859-1", "latin1", "l1",     "cp819",    "ibm819",
        "iso-ir-100", "csisolatin1", "us-ascii",   "ascii",  "cp1252", "x-cp1252", "x-user-defined"};
    if (std::ranges::any_of(western, [&name](const char *alias) { return name == alias; }))
        name = "windows-1252";
    // Following the WHATWG prescan, a meta tag that names UTF-16 is read as UTF-8, since the tag
    // itself was read as single bytes.
    if (from_meta && name.startsWith("utf-16"))
        name = "utf-8";
    if (name == "utf8" || name == "unicode-1-1-utf-8")
        name = "utf-8";
    // An empty label yields an invalid decoder, which makes page_decoder try its next source.
    if (name.isEmpty())
        return QStringDecoder();
    return QStringDecoder(name.constData());
}

// Appends text as UTF-8, leaving out what the reader must never see (see the header).
void append_clean_utf8(QByteArray &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        // Among code points below 0x20, only tab, newline and carriage return are kept, and form
        // feed becomes a space.
        if (c < 0x20) {
            if (c == '\f')
                out += ' ';
            else if (c == '\t' || c == '\n' || c == '\r')
                out += char(c);
            continue;
        }
        utf8::append(out, c);
    }
}

} // namespace

QByteArray clean_utf8(QStringView text)
{
    QByteArray out;
    // A quarter extra is reserved because characters beyond ASCII take more than one byte.
    out.reserve(text.size() + text.size() / 4);
    append_clean_utf8(out, text);
    return out;
}

QByteArray meta_charset(QByteArrayView page)
{
    const QByteArrayView bytes = page.first(std::min(page.size(), PRESCAN_BYTES));
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype open = bytes.indexOf('<', i);
        if (open < 0)
            break;
        const QByteArrayView rest = bytes.sliced(open);
        // A comment is skipped whole; a comment that never closes ends the prescan.
        if (rest.startsWith("<!--")) {
            const qsizetype close = bytes.indexOf("-->", open + 4);
            if (close < 0)
                break;
            i = close + 3;
            continue;
        }
        // The five bytes must be followed by whitespace or '/', so '<metadata' is not taken for a
        // meta tag.
        const bool meta = rest.size() > 5 && rest.first(5).toByteArray().toLower() == "<meta" &&
            (is_space(rest[5]) || rest[5] == '/');
        // Any other start or end tag has its name and attributes read through, so that a '<'
        // inside a quoted value cannot start a tag.
        if (!meta && rest.size() > 1 && (is_ascii_letter(rest[1]) || rest[1] == '/')) {
            i = open + (rest[1] == '/' ? 2 : 1);
            while (i < bytes.size() && is_ascii_letter(bytes[i]))
                ++i;
            while (!next_attribute(bytes, i).name.isEmpty()) { }
            continue;
        }
        if (!meta) {
            const qsizetype close = bytes.indexOf('>', open + 1);
            // '<!' and '<?' skip to the next '>'. Any other '<', or one with no '>' after it,
            // moves on by one byte.
            if (close < 0 || rest.size() < 2 || (rest[1] != '!' && rest[1] != '?')) {
                i = open + 1;
                continue;
            }
            i = close + 1;
            continue;
        }
        i = open + 5;
        bool pragma = false;
        QByteArray charset;
        QByteArray content_charset;
        // Only the first charset attribute and the first content value are kept, as the prescan
        // prescribes.
        for (Attribute attribute = next_attribute(bytes, i); !attribute.name.isEmpty();
             attribute = next_attribute(bytes, i)) {
            if (attribute.name == "http-equiv" && attribute.value.trimmed().toLower() == "content-type")
                pragma = true;
            else if (attribute.name == "content" && content_charset.isEmpty())
                content_charset = charset_in_content(attribute.value);
            else if (attribute.name == "charset" && charset.isEmpty())
                charset = attribute.value.trimmed().toLower();
        }
        // A charset attribute wins; a charset in content counts only with
        // http-equiv="content-type".
        if (!charset.isEmpty())
            return charset;
        if (pragma && !content_charset.isEmpty())
            return content_charset;
    }
    return {};
}

namespace {

// The decoder for a page and the bytes it decodes (a byte-order mark cut off).
QStringDecoder page_decoder(QByteArrayView &page, QByteArrayView http_charset)
{
    // A byte-order mark wins over any declared charset and is cut off the decoded bytes.
    if (page.startsWith("\xEF\xBB\xBF")) {
        page = page.sliced(3);
        return QStringDecoder(QStringConverter::Utf8);
    }
    if (page.startsWith("\xFF\xFE")) {
        page = page.sliced(2);
        return QStringDecoder(QStringConverter::Utf16LE);
    }
    if (page.startsWith("\xFE\xFF")) {
        page = page.sliced(2);
        return QStringDecoder(QStringConverter::Utf16BE);
    }
    // An unknown HTTP label falls through to the meta prescan, and then to UTF-8.
    QStringDecoder decoder = decoder_for(http_charset, false);
    if (!decoder.isValid())
        decoder = decoder_for(meta_charset(page), true);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    return decoder;
}

} // namespace

bool is_clean_utf8_page(QByteArrayView page, QByteArrayView http_charset)
{
    QByteArrayView bytes = page;
    const QStringDecoder decoder = page_decoder(bytes, http_charset);
    // Checked sixteen bytes at a time; most pages pass.
    return bytes.size() == page.size() && qstrcmp(decoder.name(), "UTF-8") == 0 && !utf8::first_invalid_byte(page) &&
        std::ranges::none_of(page, [](char c) { return uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
}

QByteArray page_as_utf8(QByteArrayView page, QByteArrayView http_charset, const Cancellation &cancel)
{
    if (is_clean_utf8_page(page, http_charset)) {
        // Even the fast path checks once for a cancel.
        cancel.check();
        return page.toByteArray();
    }
    QStringDecoder decoder = page_decoder(page, http_charset);

    // Piece by piece, so that a cancel is seen; the decoder keeps a sequence cut at a piece's end.
    QByteArray out;
    // An eighth extra is reserved for text that grows when it is re-encoded as UTF-8.
    out.reserve(page.size() + page.size() / 8);
    for (qsizetype at = 0; at < page.size(); at += CHUNK) {
        cancel.check();
        const QString text = decoder.decode(page.sliced(at, std::min(CHUNK, page.size() - at)));
        append_clean_utf8(out, text);
    }
    return out;
}

} // namespace recipe
