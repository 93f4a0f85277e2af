/*
 * Turns a JsonValue, or a top-level object supplied member by member, into the store's written
 * text. Writer walks the value recursively and emits into Output. Output either grows one buffer
 * that take() returns whole, or hands each full piece to a sink and reuses its buffer. Writers
 * reserve worst-case room, write through a raw pointer and then commit with advance_to. room must
 * be asked for before each write, because it may move the buffer. Double texts come from a small
 * cache keyed by bit pattern.
 */
#include "json_writer.h"

#include "direct_mapped_cache.h"
#include "number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace recipe {

namespace {

// Either grows to hold the whole text or, with a sink, hands it over whenever a piece is full.
// Bytes are written through raw pointers into uninitialised room: no zero-filling, no per-byte
// size bookkeeping.
class Output {
public:
    // 262,144 bytes: the size at which a sink is handed a piece.
    static constexpr qsizetype piece_size = qsizetype(1) << 18;

    explicit Output(const JsonSink *sink)
        : sink_(sink)
    {
        // With a sink the buffer starts at a whole piece and is reused; without one it starts at
        // 4096 bytes and doubles.
        buffer_.resize(sink ? piece_size : 4096);
        begin_ = buffer_.data();
    }

    // Room for at least n bytes at cursor(); invalidates earlier cursors.
    char *room(qsizetype n)
    {
        if (used_ + n > buffer_.size())
            make_room(n);
        return begin_ + used_;
    }
    void advance_to(const char *end) noexcept { used_ = end - begin_; }

    void append(std::string_view text)
    {
        std::memcpy(room(qsizetype(text.size())), text.data(), text.size());
        used_ += qsizetype(text.size());
    }
    void append(char c)
    {
        *room(1) = c;
        ++used_;
    }

    // Trims the unused room; the Output holds no text afterwards.
    QByteArray take()
    {
        buffer_.resize(used_);
        return std::move(buffer_);
    }
    void drain()
    {
        // An empty buffer is not handed to the sink, so a sink never receives an empty piece.
        if (used_ > 0)
            (*sink_)(QByteArrayView(begin_, used_));
        used_ = 0;
    }

private:
    // With a sink the pending bytes go out first, and the buffer grows only for a single request
    // larger than it. For example, a 100,000-unit string asks for 600,002 bytes, which is more
    // than 262,144, so the buffer becomes max(524,288, 0 + 600,002) = 600,002.
    void make_room(qsizetype n)
    {
        if (sink_) {
            drain();
            if (n <= buffer_.size())
                return;
        }
        // Doubling keeps repeated growth amortised linear when no sink takes the text.
        buffer_.resize(std::max(buffer_.size() * 2, used_ + n)); // realloc: large blocks move by remapping
        begin_ = buffer_.data();
    }

    const JsonSink *sink_;
    QByteArray buffer_;
    char *begin_ = nullptr;
    qsizetype used_ = 0;
};

// Amounts and servings repeat a lot (0.5, 2.0, 4.0), so their number_text is remembered per bit
// pattern.
class NumberTextCache {
public:
    // Keyed on the bits, so 0.0 and -0.0 get separate entries. A text longer than 31 bytes is not
    // cached and is returned from scratch_, which the next call clears, so the caller must copy
    // the view at once.
    std::string_view text(double value)
    {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        if (const Text *known = texts_.find(bits))
            return known->view();
        scratch_.clear();
        append_number_text(value, scratch_);
        if (!Text::fits(scratch_))
            return scratch_;
        return (texts_.insert(bits) = scratch_).view();
    }

private:
    using Text = ShortBytes<31>;
    DirectMappedCache<std::uint64_t, Text, 256> texts_;
    std::string scratch_;
};

class Writer {
public:
    // An empty line_ending writes the compact one-line form.
    Writer(Output &out, std::string_view line_ending)
        : out_(out)
        , line_ending_(line_ending)
    { }

    // depth is the nesting level of value and sets the indentation of its members or elements.
    void write(const JsonValue &value, int depth)
    {
        switch (value.type()) {
        case JsonValue::Type::Null:
            out_.append("null");
            return;
        case JsonValue::Type::Bool:
            out_.append(value.as_bool() ? "true" : "false");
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
        write_members(qsizetype(members.size()), depth, [&](qsizetype i) {
            const JsonMember &member = members[std::size_t(i)];
            return JsonMemberSource{&member.key, &member.value, {}};
        });
    }

    // Shared by whole values and by top-level objects built from a JsonMemberAt. A member whose
    // value is nullptr has its written bytes copied verbatim.
    template<class MemberAt>
    void write_members(qsizetype count, int depth, const MemberAt &member_at)
    {
        if (count == 0) {
            out_.append("{}");
            return;
        }
        out_.append('{');
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0)
                out_.append(',');
            start_line(depth + 1);
            const JsonMemberSource member = member_at(i);
            write_string(*member.key);
            out_.append(pretty() ? std::string_view(": ") : std::string_view(":"));
            if (member.value)
                write(*member.value, depth + 1);
            else
                out_.append(std::string_view(member.written.data(), std::size_t(member.written.size())));
        }
        // In pretty form the closing brace sits on its own line at the parent's indent: {"a":1} at
        // depth 0 with "\n" becomes {, then a line "  "a": 1", then }.
        start_line(depth);
        out_.append('}');
    }

private:
    bool pretty() const noexcept { return !line_ending_.empty(); }

    // Writes nothing in compact form, so items there are separated by commas alone.
    void start_line(int depth)
    {
        if (!pretty())
            return;
        // Two spaces per level: depth 3 gives six spaces after the line ending.
        const std::size_t indent = std::size_t(depth) * 2;
        char *w = out_.room(qsizetype(line_ending_.size()) + qsizetype(indent));
        w = std::copy(line_ending_.begin(), line_ending_.end(), w);
        w = std::fill_n(w, indent, ' ');
        out_.advance_to(w);
    }

    void write_array(const JsonArray &elements, int depth)
    {
        if (elements.empty()) {
            out_.append("[]");
            return;
        }
        out_.append('[');
        bool first = true;
        for (const JsonValue &element : elements) {
            if (!first)
                out_.append(',');
            first = false;
            start_line(depth + 1);
            write(element, depth + 1);
        }
        start_line(depth);
        out_.append(']');
    }

    void write_integer(const JsonValue &value)
    {
        if (const qint64 *small = value.if_int64()) {
            // Twenty bytes hold any qint64; "-9223372036854775808" is exactly twenty.
            char *w = out_.room(20);
            out_.advance_to(std::to_chars(w, w + 20, *small).ptr);
        } else {
            const QByteArray &digits = value.if_long_integer()->digits;
            out_.append(std::string_view(digits.constData(), std::size_t(digits.size())));
        }
    }

    void write_double(double value)
    {
        if (std::isnan(value)) {
            out_.append("NaN");
        } else if (std::isinf(value)) {
            out_.append(value < 0 ? "-Infinity" : "Infinity");
        } else {
            out_.append(number_texts_.text(value));
        }
    }

    // Works on UTF-16 units, so a lone surrogate is written as the escape it was read from.
    void write_string(const QString &text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        char *w = out_.room(2 + 6 * text.size());
        *w++ = '"';
        const auto *unit_ptr = reinterpret_cast<const char16_t *>(text.constData());
        const char16_t *const end = unit_ptr + text.size();
        for (; unit_ptr != end; ++unit_ptr) {
            const char16_t unit = *unit_ptr;
            if (unit >= 0x20 && unit < 0x7F) {
                if (unit == '"' || unit == '\\')
                    *w++ = '\\';
                *w++ = char(unit);
                continue;
            }
            *w++ = '\\';
            switch (unit) {
            case u'\b':
                *w++ = 'b';
                break;
            case u'\f':
                *w++ = 'f';
                break;
            case u'\n':
                *w++ = 'n';
                break;
            case u'\r':
                *w++ = 'r';
                break;
            case u'\t':
                *w++ = 't';
                break;
            default:
                *w++ = 'u';
                *w++ = hex[(unit >> 12) & 0xF];
                *w++ = hex[(unit >> 8) & 0xF];
                *w++ = hex[(unit >> 4) & 0xF];
                *w++ = hex[unit & 0xF];
            }
        }
        *w++ = '"';
        out_.advance_to(w);
    }

    Output &out_;
    const std::string_view line_ending_;
    NumberTextCache number_texts_;
};

std::string_view line_ending_text(LineEnding line_ending) noexcept
{
    return line_ending == LineEnding::CrLf ? std::string_view("\r\n") : std::string_view("\n");
}

} // namespace

QByteArray serialise_json(const JsonValue &value, LineEnding line_ending)
{
    Output out(nullptr);
    Writer(out, line_ending_text(line_ending)).write(value, 0);
    return out.take();
}

QByteArray serialise_json_object(qsizetype count, const JsonMemberAt &member_at, LineEnding line_ending)
{
    Output out(nullptr);
    Writer(out, line_ending_text(line_ending)).write_members(count, 0, member_at);
    return out.take();
}

void write_json_object(qsizetype count, const JsonMemberAt &member_at, LineEnding line_ending, const JsonSink &sink)
{
    Output out(&sink);
    Writer(out, line_ending_text(line_ending)).write_members(count, 0, member_at);
    // Hands over the last, partly filled piece, which make_room never drained.
    out.drain();
}

QString compact_json_text(const JsonValue &value)
{
    Output out(nullptr);
    Writer(out, {}).write(value, 0);
    // The written form is ASCII only, so Latin-1 decoding yields the same characters.
    return QString::fromLatin1(out.take());
}

} // namespace recipe
