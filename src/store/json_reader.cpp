#include "json_reader.h"

#include "json_number.h"
#include "json_scan.h"
#include "number_text.h"
#include "short_text_cache.h"
#include "utf8.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace recipe {

using namespace json_scan;

namespace {

// One grammar, two uses. Building produces the value. Skimming only checks the text and keeps no
// value; it also tracks whether the text is exactly what the writer would write for the value at
// its depth (written_form_), so a save can copy it instead of reading and writing it again.
template<bool Build>
class Reader {
public:
    // depth: how many containers are already open around the text.
    Reader(const char *begin, const char *end, int depth = 0, LineEnding line_ending = native_line_ending)
        : begin_(begin)
        , p_(begin)
        , end_(end)
        , depth_(depth)
        , crlf_(line_ending == LineEnding::CrLf)
    { }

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

    // The top-level object with each member's value skimmed.
    std::optional<std::vector<SkimmedMember>> skim_object() requires(!Build)
    {
        skip_space();
        if (p_ == end_ || *p_ != '{')
            return std::nullopt;
        ++p_;
        ++depth_;
        skip_space();
        std::vector<SkimmedMember> members;
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                SkimmedMember member;
                if (p_ == end_ || *p_ != '"' || !read_string(&member.key))
                    return std::nullopt;
                skip_space();
                if (p_ == end_ || *p_ != ':')
                    return std::nullopt;
                ++p_;
                skip_space();
                member.begin = p_ - begin_;
                written_form_ = true;
                JsonValue unused;
                if (!read_value(unused))
                    return std::nullopt;
                member.end = p_ - begin_;
                member.in_written_form = written_form_;
                members.push_back(std::move(member));
                skip_space();
                if (p_ == end_)
                    return std::nullopt;
                if (*p_ == '}') {
                    ++p_;
                    break;
                }
                if (*p_ != ',')
                    return std::nullopt;
                ++p_;
                skip_space();
            }
        }
        skip_space();
        if (p_ != end_)
            return std::nullopt;
        return members;
    }

private:
    void skip_space() noexcept
    {
        while (p_ != end_ && is_space(*p_))
            ++p_;
    }

    // The blanks the writer puts at each place, checked while skipping them when skimming. Most of
    // a store is indentation, so the expected case is tested first and directly.

    // None.
    void no_space() noexcept
    {
        if (p_ != end_ && !is_space(*p_))
            return;
        skip_space();
        if constexpr (!Build)
            written_form_ = false;
    }

    // Exactly one space.
    void one_space() noexcept
    {
        if constexpr (!Build) {
            if (end_ - p_ >= 2 && p_[0] == ' ' && !is_space(p_[1])) {
                ++p_;
                return;
            }
            written_form_ = false;
        }
        skip_space();
    }

    // A line ending, then the indentation of nesting level `level`.
    void line_space(int level) noexcept
    {
        if constexpr (!Build) {
            const char *q = p_;
            if (crlf_ && q != end_ && *q == '\r')
                ++q;
            if (q != end_ && *q == '\n' && (!crlf_ || q != p_)) {
                const char *const indent = ++q;
                q = skip_indentation(q, end_);
                if (q - indent == 2 * qsizetype(level) && q != end_ && !is_space(*q)) {
                    p_ = q;
                    return;
                }
            }
            written_form_ = false;
        }
        skip_space();
    }

    bool read_word(std::string_view word) noexcept
    {
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool read_value([[maybe_unused]] JsonValue &out)
    {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return read_object(out);
        case '[':
            return read_array(out);
        case '"':
            if constexpr (Build) {
                QString text;
                if (!read_string(&text))
                    return false;
                out = JsonValue::string(std::move(text));
                return true;
            } else {
                return read_string(nullptr);
            }
        case 't':
            if constexpr (Build)
                out = JsonValue::boolean(true);
            return read_word("true");
        case 'f':
            if constexpr (Build)
                out = JsonValue::boolean(false);
            return read_word("false");
        case 'n':
            if constexpr (Build)
                out = JsonValue::null();
            return read_word("null");
        case 'N':
            if constexpr (Build)
                out = JsonValue::floating(std::numeric_limits<double>::quiet_NaN());
            return read_word("NaN");
        case 'I':
            if constexpr (Build)
                out = JsonValue::floating(std::numeric_limits<double>::infinity());
            return read_word("Infinity");
        default:
            return read_number(out);
        }
    }

    // After an element: at a comma or the closing bracket, and past the blanks that follow a comma.
    bool next_element(char closing, bool &done)
    {
        if (p_ != end_ && *p_ == ',') {
            ++p_;
            line_space(depth_);
            return true;
        }
        line_space(depth_ - 1);
        if (p_ == end_)
            return false;
        if (*p_ == closing) {
            ++p_;
            done = true;
            return true;
        }
        if (*p_ != ',')
            return false;
        if constexpr (!Build)
            written_form_ = false; // blanks before the comma
        ++p_;
        line_space(depth_);
        return true;
    }

    // After the opening bracket: true when the container is empty. The writer puts nothing
    // between the brackets of an empty one.
    bool open_container(char closing) noexcept
    {
        ++p_;
        if (p_ != end_ && *p_ == closing) {
            ++p_;
            return true;
        }
        line_space(depth_);
        if (p_ != end_ && *p_ == closing) {
            if constexpr (!Build)
                written_form_ = false;
            ++p_;
            return true;
        }
        return false;
    }

    bool read_array([[maybe_unused]] JsonValue &out)
    {
        if (++depth_ > max_json_depth)
            return false;
        const std::size_t base = elements_.size();
        if (!open_container(']')) {
            for (bool done = false; !done;) {
                if constexpr (Build) {
                    // Read into a local: the nested call may reallocate elements_.
                    JsonValue element;
                    if (!read_value(element))
                        return false;
                    elements_.push_back(std::move(element));
                } else if (!read_value(unused_)) {
                    return false;
                }
                if (!next_element(']', done))
                    return false;
            }
        }
        if constexpr (Build) {
            const auto first = elements_.begin() + std::ptrdiff_t(base);
            out = JsonValue::array(JsonArray(std::make_move_iterator(first), std::make_move_iterator(elements_.end())));
            elements_.erase(first, elements_.end());
        }
        --depth_;
        return true;
    }

    bool read_object([[maybe_unused]] JsonValue &out)
    {
        if (++depth_ > max_json_depth)
            return false;
        const std::size_t base = Build ? members_.size() : keys_.size();
        if (!open_container('}')) {
            for (bool done = false; !done;) {
                if constexpr (Build) {
                    JsonMember member;
                    if (!read_member(&member.key, member.value, base))
                        return false;
                    members_.push_back(std::move(member));
                } else if (!read_member(nullptr, unused_, base)) {
                    return false;
                }
                if (!next_element('}', done))
                    return false;
            }
        }
        if constexpr (Build) {
            merge_repeated_keys(base);
            const auto first = members_.begin() + std::ptrdiff_t(base);
            out =
                JsonValue::object(JsonObject(std::make_move_iterator(first), std::make_move_iterator(members_.end())));
            members_.erase(first, members_.end());
        } else {
            keys_.resize(base);
        }
        --depth_;
        return true;
    }

    // Key, colon and value; base is where the keys of this object start when skimming.
    bool read_member(QString *key, JsonValue &value, [[maybe_unused]] std::size_t base)
    {
        const char *const key_begin = p_;
        if (p_ == end_ || *p_ != '"' || !read_string(key))
            return false;
        if constexpr (!Build)
            note_key(std::string_view(key_begin, std::size_t(p_ - key_begin)), base);
        no_space();
        if (p_ == end_ || *p_ != ':')
            return false;
        ++p_;
        one_space();
        return read_value(value);
    }

    // Skimming: a repeated key is merged when the value is built, so the text is not in written
    // form. Keys in written form are equal exactly when their texts are; once the text is known
    // not to be in written form, keys need no tracking.
    void note_key(std::string_view key, std::size_t base)
    {
        if (!written_form_)
            return;
        if (keys_.size() - base >= 32) { // not worth the quadratic search: let the writer decide
            written_form_ = false;
            return;
        }
        for (std::size_t i = base; i < keys_.size(); ++i) {
            if (keys_[i] == key) {
                written_form_ = false;
                return;
            }
        }
        keys_.push_back(key);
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

    // p_ is at the opening quotation mark. With out, the text is decoded into it; without, it is
    // only checked.
    bool read_string(QString *out)
    {
        const char *const start = ++p_;
        while (end_ - p_ >= 8 && !has_special_byte(p_))
            p_ += 8;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (out)
                    *out = cache_.text(start, std::size_t(p_ - start));
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x7F)
                break;
            ++p_;
        }
        if (out)
            text_.assign(start, p_);
        for (;;) {
            if (p_ == end_)
                return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                if (out)
                    *out = QString(reinterpret_cast<const QChar *>(text_.data()), qsizetype(text_.size()));
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!read_escape(out != nullptr))
                    return false;
            } else if (c < 0x80) {
                if (c == 0x7F)
                    written_form_ = false; // the writer escapes DEL
                if (out)
                    text_.push_back(char16_t(c));
                ++p_;
            } else {
                written_form_ = false; // the writer escapes everything beyond ASCII
                if (!read_utf8_sequence(out != nullptr))
                    return false;
            }
        }
    }

    bool read_escape(bool keep)
    {
        if (end_ - p_ < 2)
            return false;
        const char kind = p_[1];
        p_ += 2;
        char16_t unit = 0;
        switch (kind) {
        case '"':
            unit = u'"';
            break;
        case '\\':
            unit = u'\\';
            break;
        case '/':
            unit = u'/';
            written_form_ = false;
            break;
        case 'b':
            unit = u'\b';
            break;
        case 'f':
            unit = u'\f';
            break;
        case 'n':
            unit = u'\n';
            break;
        case 'r':
            unit = u'\r';
            break;
        case 't':
            unit = u'\t';
            break;
        case 'u': {
            if (end_ - p_ < 4)
                return false;
            for (int i = 0; i < 4; ++i) {
                const int digit = hex_value(p_[i]);
                if (digit < 0)
                    return false;
                if (p_[i] >= 'A' && p_[i] <= 'F')
                    written_form_ = false;
                unit = char16_t(unit * 16 + digit);
            }
            p_ += 4;
            // The writer spells printable ASCII and the short escapes out.
            if ((unit >= 0x20 && unit < 0x7F) || unit == u'\b' || unit == u'\f' || unit == u'\n' || unit == u'\r' ||
                unit == u'\t')
                written_form_ = false;
            break;
        }
        default:
            return false;
        }
        // Kept unit by unit, so a lone surrogate survives and a pair forms its character.
        if (keep)
            text_.push_back(unit);
        return true;
    }

    // One strictly well-formed UTF-8 character, kept as its UTF-16 units.
    bool read_utf8_sequence(bool keep)
    {
        const utf8::Sequence sequence = utf8::decode_multibyte(p_, end_);
        if (sequence.length == 0)
            return false;
        p_ += sequence.length;
        if (!keep)
            return true;
        char32_t code_point = sequence.code_point;
        if (code_point > 0xFFFF) {
            code_point -= 0x10000;
            text_.push_back(char16_t(0xD800 + (code_point >> 10)));
            text_.push_back(char16_t(0xDC00 + (code_point & 0x3FF)));
        } else {
            text_.push_back(char16_t(code_point));
        }
        return true;
    }

    bool read_number([[maybe_unused]] JsonValue &out)
    {
        const char *const start = p_;
        if (*p_ == '-') {
            ++p_;
            if (p_ != end_ && *p_ == 'I') {
                if constexpr (Build)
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
        const std::string_view text(start, std::size_t(p_ - start));
        // Integer kind keeps its digits, which the grammar makes the written form already.
        if (integral) {
            if constexpr (Build)
                out = JsonValue::integer_from_digits(QByteArrayView(text.data(), qsizetype(text.size())));
            return true;
        }
        if constexpr (!Build) {
            if (!written_form_)
                return true;
        }
        const double value = nearest_double(text);
        if constexpr (Build) {
            out = JsonValue::floating(value);
        } else if (!is_written_form(text, value)) {
            written_form_ = false;
        }
        return true;
    }

    // Whether the writer would write value as text: number_text, or a word beyond the finite range.
    // Amounts repeat a lot, so answers are remembered per text (direct-mapped; a collision only
    // costs the check again).
    bool is_written_form(std::string_view text, double value)
    {
        if (!std::isfinite(value))
            return false; // the writer writes a word, and text is digits
        NumberForm *slot = nullptr;
        if (text.size() <= sizeof(NumberForm::text)) {
            if (!number_forms_)
                number_forms_ = std::make_unique<std::array<NumberForm, 1024>>();
            std::uint64_t head = 0;
            std::memcpy(&head, text.data(), std::min<std::size_t>(text.size(), 8));
            slot = &(*number_forms_)[std::size_t(((head ^ text.size()) * 0x9E3779B97F4A7C15u) >> 54)];
            if (slot->size == text.size() && std::memcmp(slot->text, text.data(), text.size()) == 0)
                return slot->written;
        }
        number_.clear();
        append_number_text(value, number_);
        const bool written = text == number_;
        if (slot) {
            slot->size = std::uint8_t(text.size());
            std::memcpy(slot->text, text.data(), text.size());
            slot->written = written;
        }
        return written;
    }

    struct NumberForm {
        std::uint8_t size = 0;
        char text[23];
        bool written = false;
    };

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

    const char *const begin_;
    const char *p_;
    const char *const end_;
    int depth_;
    bool written_form_ = true;
    std::vector<JsonValue> elements_; // elements of the arrays still open
    std::vector<JsonMember> members_; // members of the objects still open
    std::vector<std::string_view> keys_; // skimming: keys of the objects still open
    std::u16string text_;
    ShortTextCache cache_;
    bool crlf_ = false; // skimming: the line ending the writer uses
    JsonValue unused_; // skimming: stands for the values that are not built
    std::string number_;
    std::unique_ptr<std::array<NumberForm, 1024>> number_forms_;
};

} // namespace

std::optional<JsonValue> parse_json(QByteArrayView bytes)
{
    return Reader<true>(bytes.data(), bytes.data() + bytes.size()).read_document();
}

std::optional<std::vector<SkimmedMember>> skim_json_object(QByteArrayView bytes, LineEnding line_ending)
{
    return Reader<false>(bytes.data(), bytes.data() + bytes.size(), 0, line_ending).skim_object();
}

std::optional<JsonValue> parse_json_member_value(QByteArrayView text)
{
    return Reader<true>(text.data(), text.data() + text.size(), 1).read_document();
}

} // namespace recipe
