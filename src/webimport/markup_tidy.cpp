#include "markup_tidy.h"

#include <array>
#include <string_view>

namespace recipe {

namespace {

// libxml2 reads at most this many characters of a name; the rest is read as what follows.
constexpr qsizetype MAX_NAME = 100;
constexpr qsizetype CANCEL_STRIDE = qsizetype{1} << 16;

// The attributes the reader looks at, each on every tag or only on the one named.
struct ReadAttribute {
    std::string_view name;
    std::string_view tag; // empty: on every tag
};
constexpr std::array<ReadAttribute, 9> READ_ATTRIBUTES{{{"type", {}},
                                                        {"itemscope", {}},
                                                        {"itemtype", {}},
                                                        {"itemprop", {}},
                                                        {"content", {}},
                                                        {"value", {}},
                                                        {"rel", "link"},
                                                        {"href", "link"},
                                                        {"property", "meta"}}};

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_name_char(char c)
{
    return is_letter(c) || (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_' || c == '.';
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

class Tidier {
public:
    Tidier(QByteArrayView html, const Cancellation &cancel)
        : html_(html)
        , cancel_(cancel)
    {
        out_.reserve(html.size() + html.size() / 16 + 16);
    }

    QByteArray run()
    {
        while (i_ < html_.size()) {
            check_cancel();
            if (!raw_.isEmpty())
                raw_text();
            else
                markup();
        }
        return std::move(out_);
    }

private:
    void check_cancel()
    {
        if (i_ >= next_check_) {
            cancel_.check();
            next_check_ = i_ + CANCEL_STRIDE;
        }
    }

    char at(qsizetype i) const { return i < html_.size() ? html_[i] : '\0'; }

    void skip_blanks()
    {
        while (i_ < html_.size() && is_blank(html_[i_]))
            ++i_;
    }

    // libxml2's HTML name: a letter, '_', ':' or '.' first, then letters, digits and ':-_.', at
    // most MAX_NAME of them (libxml2 lower-cases it). Empty when none starts at i_.
    QByteArrayView name()
    {
        const char first = at(i_);
        if (!is_letter(first) && first != '_' && first != ':' && first != '.')
            return {};
        const qsizetype start = i_;
        while (i_ < html_.size() && i_ - start < MAX_NAME && is_name_char(html_[i_]))
            ++i_;
        return html_.sliced(start, i_ - start);
    }

    void append_lower(QByteArrayView name)
    {
        for (const char c : name)
            out_ += lower(c);
    }

    static bool same_name(QByteArrayView name, std::string_view lower_case)
    {
        if (name.size() != qsizetype(lower_case.size()))
            return false;
        for (qsizetype k = 0; k < name.size(); ++k)
            if (lower(name[k]) != lower_case[std::size_t(k)])
                return false;
        return true;
    }

    void skip_past(char c)
    {
        const qsizetype found = html_.indexOf(c, i_);
        i_ = found < 0 ? html_.size() : found + 1;
    }

    // Text up to the next '<', as it stands.
    void markup()
    {
        const qsizetype open = html_.indexOf('<', i_);
        const qsizetype end = open < 0 ? html_.size() : open;
        out_ += html_.sliced(i_, end - i_);
        i_ = end;
        if (open < 0)
            return;
        const char next = at(open + 1);
        if (next == '/') {
            end_tag();
        } else if (is_letter(next)) {
            start_tag();
        } else if (next == '!' && html_.sliced(open).startsWith("<!--")) {
            const qsizetype close = html_.indexOf("-->", open + 4);
            i_ = close < 0 ? html_.size() : close + 3;
        } else if (next == '?' ||
                   (next == '!' && html_.size() - open >= 9 &&
                    html_.sliced(open + 2, 7).toByteArray().toUpper() == "DOCTYPE")) {
            // A processing instruction or a document type declaration, up to its '>'.
            skip_past('>');
        } else {
            // A '<' that starts nothing is text. It is always escaped: kept as it stands, it could
            // meet a letter once what follows it is left out ('<<!-- -->a b c>').
            out_ += "&lt;";
            ++i_;
        }
    }

    void end_tag()
    {
        i_ += 2;
        const QByteArrayView tag = name();
        // libxml2 drops a '</' that no name follows and reads on as text.
        if (tag.isEmpty())
            return;
        skip_blanks();
        if (at(i_) == '>')
            ++i_;
        else
            skip_past('>');
        out_ += "</";
        append_lower(tag);
        out_ += '>';
    }

    void start_tag()
    {
        ++i_;
        const QByteArrayView tag = name();
        out_ += '<';
        append_lower(tag);
        std::array<bool, READ_ATTRIBUTES.size()> written{};
        skip_blanks();
        while (i_ < html_.size() && html_[i_] != '>' && !(html_[i_] == '/' && at(i_ + 1) == '>')) {
            check_cancel();
            attribute(tag, written);
            skip_blanks();
        }
        if (at(i_) == '/') {
            out_ += "/>";
            i_ += 2;
            return;
        }
        out_ += '>';
        if (i_ < html_.size())
            ++i_;
        if (same_name(tag, "script") || same_name(tag, "style"))
            raw_ = tag.toByteArray().toLower();
    }

    void attribute(QByteArrayView tag, std::array<bool, READ_ATTRIBUTES.size()> &written)
    {
        const QByteArrayView attribute = name();
        if (attribute.isEmpty()) {
            // A bogus attribute is dropped up to the next blank or the end of the tag.
            while (i_ < html_.size() && !is_blank(html_[i_]) && html_[i_] != '>' &&
                   !(html_[i_] == '/' && at(i_ + 1) == '>'))
                ++i_;
            return;
        }
        skip_blanks();
        QByteArrayView value;
        bool has_value = false;
        if (at(i_) == '=') {
            ++i_;
            skip_blanks();
            const char quote = at(i_);
            if (quote == '"' || quote == '\'') {
                const qsizetype close = html_.indexOf(quote, i_ + 1);
                const qsizetype end = close < 0 ? html_.size() : close;
                value = html_.sliced(i_ + 1, end - i_ - 1);
                has_value = true;
                i_ = close < 0 ? end : end + 1;
            } else {
                const qsizetype start = i_;
                while (i_ < html_.size() && !is_blank(html_[i_]) && html_[i_] != '>')
                    ++i_;
                value = html_.sliced(start, i_ - start);
                has_value = !value.isEmpty();
            }
        }
        for (std::size_t k = 0; k < READ_ATTRIBUTES.size(); ++k) {
            const ReadAttribute &read = READ_ATTRIBUTES[k];
            if (written[k] || !same_name(attribute, read.name) || (!read.tag.empty() && !same_name(tag, read.tag)))
                continue;
            written[k] = true;
            out_ += ' ';
            out_ += read.name;
            if (has_value) {
                out_ += "=\"";
                for (const char c : value) {
                    if (c == '"')
                        out_ += "&quot;";
                    else
                        out_ += c;
                }
                out_ += '"';
            }
        }
    }

    // The raw text of script or style runs to the first '</' followed by its name, in any case, as
    // in libxml2; an end tag of another name there is dropped and the raw text goes on.
    void raw_text()
    {
        for (;;) {
            check_cancel();
            const qsizetype close = html_.indexOf("</", i_);
            if (close < 0) {
                out_ += html_.sliced(i_);
                i_ = html_.size();
                return;
            }
            out_ += html_.sliced(i_, close - i_);
            i_ = close;
            close_start_ = close;
            const QByteArrayView after = html_.sliced(close + 2);
            if (after.size() >= raw_.size() && after.first(raw_.size()).compare(raw_, Qt::CaseInsensitive) == 0)
                break;
            out_ += "</";
            i_ += 2;
        }
        i_ += 2;
        const QByteArrayView tag = name();
        skip_blanks();
        if (at(i_) == '>')
            ++i_;
        else
            skip_past('>');
        if (same_name(tag, std::string_view(raw_.constData(), raw_.size()))) {
            out_ += "</" + raw_ + '>';
            raw_.clear();
        } else {
            // An end tag of another name ('</scriptx>') is kept as it stands: libxml2 drops it
            // again, while leaving it out could join what stands around it into the real end
            // ('</scr' and 'ipt>').
            out_ += html_.sliced(close_start_, i_ - close_start_);
        }
    }

    QByteArrayView html_;
    const Cancellation &cancel_;
    QByteArray out_;
    QByteArray raw_; // the element whose raw text is being read, or empty
    qsizetype i_ = 0;
    qsizetype close_start_ = 0; // where the end tag being read in raw text starts
    qsizetype next_check_ = 0;
};

} // namespace

QByteArray tidy_markup(QByteArrayView html, const Cancellation &cancel)
{
    return Tidier(html, cancel).run();
}

} // namespace recipe
