#include "json_writer.h"

#include "number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace recipe {

namespace {

class Writer {
public:
    // An empty line_ending writes the compact one-line form.
    Writer(std::string &out, std::string_view line_ending) : out_(out), line_ending_(line_ending) {}

    void write(const JsonValue &value, int depth)
    {
        switch (value.type()) {
        case JsonValue::Type::Null:
            out_ += "null";
            return;
        case JsonValue::Type::Bool:
            out_ += value.as_bool() ? "true" : "false";
            return;
        case JsonValue::Type::Integer:
            write_integer(value);
            return;
        case JsonValue::Type::Double:
            write_double(value.as_double());
            return;
        case JsonValue::Type::String:
            write_string(value.as_string());
            return;
        case JsonValue::Type::Array:
            write_array(value.as_array(), depth);
            return;
        case JsonValue::Type::Object:
            write_object(value.as_object(), depth);
            return;
        }
    }

    void write_object(const JsonObject &members, int depth)
    {
        if (members.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        bool first = true;
        for (const JsonMember &member : members) {
            if (!first)
                out_ += ',';
            first = false;
            start_line(depth + 1);
            write_string(member.key);
            out_ += pretty() ? ": " : ":";
            write(member.value, depth + 1);
        }
        start_line(depth);
        out_ += '}';
    }

private:
    bool pretty() const noexcept { return !line_ending_.empty(); }

    void start_line(int depth)
    {
        if (!pretty())
            return;
        out_ += line_ending_;
        out_.append(std::size_t(depth) * 2, ' ');
    }

    void write_array(const JsonArray &elements, int depth)
    {
        if (elements.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const JsonValue &element : elements) {
            if (!first)
                out_ += ',';
            first = false;
            start_line(depth + 1);
            write(element, depth + 1);
        }
        start_line(depth);
        out_ += ']';
    }

    void write_integer(const JsonValue &value)
    {
        if (const qint64 *small = value.if_int64()) {
            char buffer[24];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, *small);
            out_.append(buffer, result.ptr);
        } else {
            const QByteArray &digits = value.if_long_integer()->digits;
            out_.append(digits.constData(), std::size_t(digits.size()));
        }
    }

    void write_double(double value)
    {
        if (std::isnan(value))
            out_ += "NaN";
        else if (std::isinf(value))
            out_ += value < 0 ? "-Infinity" : "Infinity";
        else
            append_number_text(value, out_);
    }

    // Works on UTF-16 units, so a lone surrogate is written as the escape it was read from.
    void write_string(const QString &text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        const std::size_t start = out_.size();
        out_.resize(start + 2 + 6 * std::size_t(text.size()));
        char *w = out_.data() + start;
        *w++ = '"';
        for (const QChar ch : text) {
            const char16_t unit = ch.unicode();
            if (unit >= 0x20 && unit < 0x7F) {
                if (unit == '"' || unit == '\\')
                    *w++ = '\\';
                *w++ = char(unit);
                continue;
            }
            *w++ = '\\';
            switch (unit) {
            case u'\b': *w++ = 'b'; break;
            case u'\f': *w++ = 'f'; break;
            case u'\n': *w++ = 'n'; break;
            case u'\r': *w++ = 'r'; break;
            case u'\t': *w++ = 't'; break;
            default:
                *w++ = 'u';
                *w++ = hex[(unit >> 12) & 0xF];
                *w++ = hex[(unit >> 8) & 0xF];
                *w++ = hex[(unit >> 4) & 0xF];
                *w++ = hex[unit & 0xF];
            }
        }
        *w++ = '"';
        out_.resize(std::size_t(w - out_.data()));
    }

    std::string &out_;
    const std::string_view line_ending_;
};

std::string_view line_ending_text(LineEnding line_ending) noexcept
{
    return line_ending == LineEnding::CrLf ? std::string_view("\r\n") : std::string_view("\n");
}

} // namespace

void append_json(const JsonValue &value, LineEnding line_ending, std::string &out)
{
    Writer(out, line_ending_text(line_ending)).write(value, 0);
}

void append_json_object(const JsonObject &members, LineEnding line_ending, std::string &out)
{
    Writer(out, line_ending_text(line_ending)).write_object(members, 0);
}

QByteArray serialise_json(const JsonValue &value, LineEnding line_ending)
{
    std::string out;
    append_json(value, line_ending, out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QString compact_json_text(const JsonValue &value)
{
    std::string out;
    Writer(out, {}).write(value, 0);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace recipe
