#include "json_reader.h"

#include "short_text_cache.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

namespace recipe {

namespace {

bool is_space(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

int hex_value(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether any of the 8 bytes at p ends a plain ASCII run in a string: a quotation mark, a
// backslash, a control character or a byte beyond ASCII. Word-at-a-time zero-byte tests; only the
// yes/no answer is exact, which is all the caller needs before it looks byte by byte.
bool has_special_byte(const char *p) noexcept
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t quote = word ^ (ones * '"');
    const std::uint64_t backslash = word ^ (ones * '\\');
    const std::uint64_t below_space = (word - ones * 0x20) & ~word;
    return ((below_space | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)) & high) != 0
        || (word & high) != 0;
}

// Decimal exponent of the leading non-zero digit of a number text that passed the grammar, used
// only to tell overflow from underflow when from_chars reports the value out of range.
long long leading_decimal_exponent(std::string_view text)
{
    std::size_t i = text[0] == '-' ? 1 : 0;
    long long integer_digits = 0;
    long long leading = 0;
    bool seen_non_zero = false;
    for (; i < text.size() && is_digit(text[i]); ++i, ++integer_digits) {
        if (!seen_non_zero && text[i] != '0') {
            seen_non_zero = true;
            leading = integer_digits;
        }
    }
    long long exponent_of_leading = 0;
    if (seen_non_zero) {
        exponent_of_leading = integer_digits - 1 - leading;
    } else if (i < text.size() && text[i] == '.') {
        long long position = 0;
        for (++i; i < text.size() && is_digit(text[i]); ++i) {
            --position;
            if (text[i] != '0') {
                exponent_of_leading = position;
                break;
            }
        }
    }
    const std::size_t e = text.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negative = text[j] == '-';
        if (text[j] == '-' || text[j] == '+')
            ++j;
        // Saturate: any exponent this large is out of range whatever the digits.
        for (; j < text.size() && exponent < 1'000'000'000; ++j)
            exponent = exponent * 10 + (text[j] - '0');
        if (negative)
            exponent = -exponent;
    }
    return exponent_of_leading + exponent;
}

class Reader {
public:
    Reader(const char *begin, const char *end) : p_(begin), end_(end) {}

    std::optional<JsonValue> read_document()
    {
        skip_space();
        JsonValue value;
        if (!read_value(value))
            return std::nullopt;
        skip_space();
        if (p_ != end_)
            return std::nullopt;
        return value;
    }

private:
    void skip_space() noexcept
    {
        while (p_ != end_ && is_space(*p_))
            ++p_;
    }

    bool read_word(std::string_view word) noexcept
    {
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool read_value(JsonValue &out)
    {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return read_object(out);
        case '[':
            return read_array(out);
        case '"': {
            QString text;
            if (!read_string(text))
                return false;
            out = JsonValue::string(std::move(text));
            return true;
        }
        case 't':
            out = JsonValue::boolean(true);
            return read_word("true");
        case 'f':
            out = JsonValue::boolean(false);
            return read_word("false");
        case 'n':
            out = JsonValue::null();
            return read_word("null");
        case 'N':
            out = JsonValue::floating(std::numeric_limits<double>::quiet_NaN());
            return read_word("NaN");
        case 'I':
            out = JsonValue::floating(std::numeric_limits<double>::infinity());
            return read_word("Infinity");
        default:
            return read_number(out);
        }
    }

    bool read_array(JsonValue &out)
    {
        if (++depth_ > max_json_depth)
            return false;
        ++p_;
        skip_space();
        const std::size_t base = elements_.size();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                // Read into a local: the nested call may reallocate elements_.
                JsonValue element;
                if (!read_value(element))
                    return false;
                elements_.push_back(std::move(element));
                skip_space();
                if (p_ == end_)
                    return false;
                if (*p_ == ']') {
                    ++p_;
                    break;
                }
                if (*p_ != ',')
                    return false;
                ++p_;
                skip_space();
            }
        }
        const auto first = elements_.begin() + std::ptrdiff_t(base);
        out = JsonValue::array(JsonArray(std::make_move_iterator(first), std::make_move_iterator(elements_.end())));
        elements_.erase(first, elements_.end());
        --depth_;
        return true;
    }

    bool read_object(JsonValue &out)
    {
        if (++depth_ > max_json_depth)
            return false;
        ++p_;
        skip_space();
        const std::size_t base = members_.size();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                JsonMember member;
                if (p_ == end_ || *p_ != '"' || !read_string(member.key))
                    return false;
                skip_space();
                if (p_ == end_ || *p_ != ':')
                    return false;
                ++p_;
                skip_space();
                if (!read_value(member.value))
                    return false;
                members_.push_back(std::move(member));
                skip_space();
                if (p_ == end_)
                    return false;
                if (*p_ == '}') {
                    ++p_;
                    break;
                }
                if (*p_ != ',')
                    return false;
                ++p_;
                skip_space();
            }
        }
        merge_repeated_keys(base);
        const auto first = members_.begin() + std::ptrdiff_t(base);
        out = JsonValue::object(JsonObject(std::make_move_iterator(first), std::make_move_iterator(members_.end())));
        members_.erase(first, members_.end());
        --depth_;
        return true;
    }

    // A repeated key keeps the position of its first occurrence and takes the last value.
    void merge_repeated_keys(std::size_t base)
    {
        const std::size_t count = members_.size() - base;
        if (count < 2)
            return;
        std::size_t kept = base;
        if (count <= 16) {
            for (std::size_t i = base; i < members_.size(); ++i) {
                std::size_t earlier = base;
                while (earlier < kept && members_[earlier].key != members_[i].key)
                    ++earlier;
                keep_or_merge(i, earlier, kept);
            }
        } else {
            QHash<QStringView, std::size_t> positions;
            positions.reserve(qsizetype(count));
            for (std::size_t i = base; i < members_.size(); ++i) {
                // Views stay valid: moving a QString keeps its character buffer.
                const auto found = positions.constFind(members_[i].key);
                const std::size_t earlier = found == positions.cend() ? kept : *found;
                if (earlier == kept)
                    positions.insert(members_[i].key, kept);
                keep_or_merge(i, earlier, kept);
            }
        }
        members_.erase(members_.begin() + std::ptrdiff_t(kept), members_.end());
    }

    void keep_or_merge(std::size_t i, std::size_t earlier, std::size_t &kept)
    {
        if (earlier < kept) {
            members_[earlier].value = std::move(members_[i].value);
            return;
        }
        if (kept != i)
            members_[kept] = std::move(members_[i]);
        ++kept;
    }

    // p_ is at the opening quotation mark.
    bool read_string(QString &out)
    {
        const char *const start = ++p_;
        while (end_ - p_ >= 8 && !has_special_byte(p_))
            p_ += 8;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = cache_.text(start, std::size_t(p_ - start));
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++p_;
        }
        text_.assign(start, p_);
        return read_string_rest(out);
    }

    // Escapes and characters beyond ASCII go through text_, which already holds the plain prefix.
    bool read_string_rest(QString &out)
    {
        for (;;) {
            if (p_ == end_)
                return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                out = QString(reinterpret_cast<const QChar *>(text_.data()), qsizetype(text_.size()));
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!read_escape())
                    return false;
            } else if (c < 0x80) {
                text_.push_back(char16_t(c));
                ++p_;
            } else if (!read_utf8_sequence()) {
                return false;
            }
        }
    }

    bool read_escape()
    {
        if (end_ - p_ < 2)
            return false;
        const char kind = p_[1];
        p_ += 2;
        switch (kind) {
        case '"': text_.push_back(u'"'); return true;
        case '\\': text_.push_back(u'\\'); return true;
        case '/': text_.push_back(u'/'); return true;
        case 'b': text_.push_back(u'\b'); return true;
        case 'f': text_.push_back(u'\f'); return true;
        case 'n': text_.push_back(u'\n'); return true;
        case 'r': text_.push_back(u'\r'); return true;
        case 't': text_.push_back(u'\t'); return true;
        case 'u': {
            if (end_ - p_ < 4)
                return false;
            int unit = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hex_value(p_[i]);
                if (digit < 0)
                    return false;
                unit = unit * 16 + digit;
            }
            p_ += 4;
            // Kept unit by unit, so a lone surrogate survives and a pair forms its character.
            text_.push_back(char16_t(unit));
            return true;
        }
        default:
            return false;
        }
    }

    // Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
    bool read_utf8_sequence()
    {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t code_point = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code_point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code_point = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code_point = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end_ - p_ < length)
            return false;
        for (int i = 1; i < length; ++i) {
            const unsigned char next = byte(i);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return false;
            code_point = (code_point << 6) | (next & 0x3F);
        }
        p_ += length;
        if (code_point > 0xFFFF) {
            code_point -= 0x10000;
            text_.push_back(char16_t(0xD800 + (code_point >> 10)));
            text_.push_back(char16_t(0xDC00 + (code_point & 0x3FF)));
        } else {
            text_.push_back(char16_t(code_point));
        }
        return true;
    }

    bool read_number(JsonValue &out)
    {
        const char *const start = p_;
        if (*p_ == '-') {
            ++p_;
            if (p_ != end_ && *p_ == 'I') {
                out = JsonValue::floating(-std::numeric_limits<double>::infinity());
                return read_word("Infinity");
            }
        }
        if (p_ == end_)
            return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && is_digit(*p_))
                ++p_;
        } else {
            return false;
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            if (!skip_digits())
                return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            if (p_ + 1 != end_ && (p_[1] == '+' || p_[1] == '-'))
                ++p_;
            if (!skip_digits())
                return false;
        }
        if (integral) {
            out = JsonValue::integer_from_digits(QByteArrayView(start, p_ - start));
            return true;
        }
        double value = 0;
        const auto result = std::from_chars(start, p_, value);
        if (result.ec == std::errc::result_out_of_range) {
            const bool overflow = leading_decimal_exponent(std::string_view(start, std::size_t(p_ - start))) >= 0;
            value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
            if (*start == '-')
                value = -value;
        } else if (result.ec != std::errc() || result.ptr != p_) {
            return false;
        }
        out = JsonValue::floating(value);
        return true;
    }

    // Skips the character at p_ and then one or more digits.
    bool skip_digits() noexcept
    {
        ++p_;
        if (p_ == end_ || !is_digit(*p_))
            return false;
        while (p_ != end_ && is_digit(*p_))
            ++p_;
        return true;
    }

    const char *p_;
    const char *const end_;
    int depth_ = 0;
    std::vector<JsonValue> elements_; // elements of the arrays still open
    std::vector<JsonMember> members_; // members of the objects still open
    std::u16string text_;
    ShortTextCache cache_;
};

} // namespace

std::optional<JsonValue> parse_json(QByteArrayView bytes)
{
    return Reader(bytes.data(), bytes.data() + bytes.size()).read_document();
}

} // namespace recipe
