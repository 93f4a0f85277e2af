#pragma once

// The store's JSON dialect as tokens and grammar, shared by the readers in this library: the one
// that builds values (json_reader.cpp), the one that only checks text and notes whether it is in
// the writer's form, and the one that finds the strings at a path while it checks
// (json_value_check.cpp). Internal to the store library.
#include "direct_mapped_cache.h"
#include "json_number.h"
#include "json_reader.h"
#include "json_scan.h"
#include "number_text.h"
#include "short_text_cache.h"
#include "utf8.h"

#include <QByteArrayView>
#include <QString>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recipe::json_grammar {

using namespace json_scan;

// The blanks the writer puts at a place: none, exactly one space, or a line ending followed by the
// indentation of a nesting level.
struct Blanks {
    enum class Kind { None, OneSpace, Line };
    Kind kind;
    int level = 0;

    static Blanks none() noexcept { return {Kind::None}; }
    static Blanks one_space() noexcept { return {Kind::OneSpace}; }
    static Blanks line(int level) noexcept { return {Kind::Line, level}; }
};

enum class NumberKind {
    Integer, // digits only, with an optional minus
    Double, // with a fraction or an exponent
    MinusInfinity, // the word -Infinity
};

enum class Literal { True, False, Null, NaN, Infinity };

// The tokens of the store's dialect, each also judged by whether the writer spells it that way.
// Knows nothing of values: both the reader that builds them and the one that only checks the text
// read through it.
class Scanner {
public:
    explicit Scanner(QByteArrayView bytes)
        : begin_(bytes.data())
        , p_(begin_)
        , end_(begin_ + bytes.size())
    { }

    // Goes on with other bytes, keeping what it learnt of short texts.
    void restart(QByteArrayView bytes) noexcept
    {
        begin_ = bytes.data();
        p_ = begin_;
        end_ = begin_ + bytes.size();
    }

    bool at_end() const noexcept { return p_ == end_; }
    // Not at the end.
    char peek() const noexcept { return *p_; }
    bool at(char c) const noexcept { return p_ != end_ && *p_ == c; }
    bool take(char c) noexcept
    {
        if (!at(c))
            return false;
        ++p_;
        return true;
    }
    void advance() noexcept { ++p_; }
    const char *position() const noexcept { return p_; }
    const char *end() const noexcept { return end_; }
    // For a reader that found the end of a token by other means; p lies between here and the end.
    void jump_to(const char *p) noexcept { p_ = p; }
    qsizetype offset() const noexcept { return p_ - begin_; }

    void skip_blanks() noexcept
    {
        while (p_ != end_ && is_space(*p_))
            ++p_;
    }

    // Skips the blanks too, and tells whether they were exactly the expected ones; crlf: the writer
    // ends lines with CR LF. Most of a store is indentation, so the expected case is tested first
    // and directly.
    bool skip_blanks_as(Blanks expected, bool crlf) noexcept
    {
        switch (expected.kind) {
        case Blanks::Kind::None:
            if (p_ != end_ && !is_space(*p_))
                return true;
            break;
        case Blanks::Kind::OneSpace:
            if (end_ - p_ >= 2 && p_[0] == ' ' && !is_space(p_[1])) {
                ++p_;
                return true;
            }
            break;
        case Blanks::Kind::Line: {
            const char *q = p_;
            if (crlf && q != end_ && *q == '\r')
                ++q;
            if (q != end_ && *q == '\n' && (!crlf || q != p_)) {
                const char *const indent = ++q;
                q = skip_indentation(q, end_);
                if (q - indent == 2 * qsizetype(expected.level) && q != end_ && !is_space(*q)) {
                    p_ = q;
                    return true;
                }
            }
            break;
        }
        }
        skip_blanks();
        return false;
    }

    bool read_word(std::string_view word) noexcept
    {
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // At the opening quotation mark: reads the string, decoding its text into out when given.
    // written_form is cleared when the writer would spell the text differently, and never set.
    bool read_string(QString *out, bool &written_form)
    {
        const char *const start = ++p_;
        skip_plain_text();
        if (p_ != end_ && *p_ == '"') {
            if (out)
                *out = cache_.text(start, std::size_t(p_ - start));
            ++p_;
            return true;
        }
        if (out)
            text_.assign(start, p_);
        if (!read_rest_of_string(out != nullptr, written_form))
            return false;
        if (out)
            *out = QString(reinterpret_cast<const QChar *>(text_.data()), qsizetype(text_.size()));
        return true;
    }

    // The same, leaving the text as UTF-16 units in string_units() instead of a QString.
    bool read_string_units(bool &written_form)
    {
        const char *const start = ++p_;
        skip_plain_text();
        text_.assign(start, p_);
        return read_rest_of_string(true, written_form);
    }
    std::u16string_view string_units() const noexcept { return text_; }

    struct Number {
        std::string_view text; // empty for MinusInfinity
        NumberKind kind;
    };

    // At a character that starts no other token.
    std::optional<Number> read_number() noexcept
    {
        const char *const start = p_;
        if (*p_ == '-') {
            ++p_;
            if (p_ != end_ && *p_ == 'I') {
                if (!read_word("Infinity"))
                    return std::nullopt;
                return Number{{}, NumberKind::MinusInfinity};
            }
        }
        if (p_ == end_)
            return std::nullopt;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && is_digit(*p_))
                ++p_;
        } else {
            return std::nullopt;
        }
        NumberKind kind = NumberKind::Integer;
        if (p_ != end_ && *p_ == '.') {
            kind = NumberKind::Double;
            if (!skip_digits())
                return std::nullopt;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            kind = NumberKind::Double;
            if (p_ + 1 != end_ && (p_[1] == '+' || p_[1] == '-'))
                ++p_;
            if (!skip_digits())
                return std::nullopt;
        }
        return Number{std::string_view(start, std::size_t(p_ - start)), kind};
    }

private:
    // Passes printable ASCII other than the quotation mark and the backslash, eight bytes at a time.
    void skip_plain_text() noexcept
    {
        while (end_ - p_ >= 8 && !has_special_byte(p_))
            p_ += 8;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F)
                return;
            ++p_;
        }
    }

    // From the first character that is not plain text to past the closing quotation mark,
    // decoding onto text_ when keep.
    bool read_rest_of_string(bool keep, bool &written_form)
    {
        for (;;) {
            if (p_ == end_)
                return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!read_escape(keep, written_form))
                    return false;
            } else if (c < 0x80) {
                if (c == 0x7F)
                    written_form = false; // the writer escapes DEL
                if (keep)
                    text_.push_back(char16_t(c));
                ++p_;
            } else {
                written_form = false; // the writer escapes everything beyond ASCII
                if (!read_utf8_sequence(keep))
                    return false;
            }
        }
    }

    bool read_escape(bool keep, bool &written_form)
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
            written_form = false;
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
                    written_form = false;
                unit = char16_t(unit * 16 + digit);
            }
            p_ += 4;
            // The writer spells printable ASCII and the short escapes out.
            if ((unit >= 0x20 && unit < 0x7F) || unit == u'\b' || unit == u'\f' || unit == u'\n' || unit == u'\r' ||
                unit == u'\t')
                written_form = false;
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

    const char *begin_;
    const char *p_;
    const char *end_;
    std::u16string text_; // a string's text while it is decoded
    ShortTextCache cache_;
};

// The grammar of values, arrays and objects, walked once; Job decides what the walk makes of it.
// Job is ValueBuilder, which builds the value, or FormCheck, which keeps nothing and notes whether
// the text is in the writer's form. Job provides:
//  - Value and Member (with key and value): what a value and an object member become;
//  - blanks(scanner, expected) to pass blanks, and departure() where the text departs from the
//    writer's form in a way only the grammar sees (blanks before a comma or in an empty container);
//  - string, key, literal and number to read or take the tokens;
//  - open_, add_ and close_ for arrays and objects; open_ returns what close_ is given back.
template<class Job>
class Grammar {
public:
    using Value = typename Job::Value;
    using Member = typename Job::Member;

    // depth: how many containers are already open around the text.
    Grammar(Scanner &scanner, Job &job, int depth)
        : scan_(scanner)
        , job_(job)
        , depth_(depth)
    { }

    bool value(Value &out)
    {
        if (scan_.at_end())
            return false;
        switch (scan_.peek()) {
        case '{':
            return object(out);
        case '[':
            return array(out);
        case '"':
            return job_.string(scan_, out);
        case 't':
            return literal("true", Literal::True, out);
        case 'f':
            return literal("false", Literal::False, out);
        case 'n':
            return literal("null", Literal::Null, out);
        case 'N':
            return literal("NaN", Literal::NaN, out);
        case 'I':
            return literal("Infinity", Literal::Infinity, out);
        default: {
            const std::optional<Scanner::Number> number = scan_.read_number();
            if (!number)
                return false;
            job_.number(out, *number);
            return true;
        }
        }
    }

private:
    bool literal(std::string_view spelling, Literal which, Value &out)
    {
        if (!scan_.read_word(spelling))
            return false;
        job_.literal(out, which);
        return true;
    }

    bool array(Value &out)
    {
        const std::size_t base = job_.open_array();
        const bool read = container(']', [&] {
            Value element; // a local: the nested call may move what the job holds
            if (!value(element))
                return false;
            job_.add_element(std::move(element));
            return true;
        });
        if (read)
            job_.close_array(out, base);
        return read;
    }

    bool object(Value &out)
    {
        const std::size_t base = job_.open_object();
        const bool read = container('}', [&] {
            Member member;
            if (!read_member(member, base))
                return false;
            job_.add_member(std::move(member));
            return true;
        });
        if (read)
            job_.close_object(out, base);
        return read;
    }

    // The brackets and commas of an array or object; read_item reads one element or member.
    template<class ReadItem>
    bool container(char closing, const ReadItem &read_item)
    {
        if (++depth_ > max_json_depth)
            return false;
        if (!open_container(closing)) {
            for (bool done = false; !done;) {
                if (!read_item() || !next_element(closing, done))
                    return false;
            }
        }
        --depth_;
        return true;
    }

    // Key, colon and value; base is what open_object returned for the object.
    bool read_member(Member &member, std::size_t base)
    {
        if (!scan_.at('"') || !job_.key(scan_, member, base))
            return false;
        job_.blanks(scan_, Blanks::none());
        if (!scan_.take(':'))
            return false;
        job_.blanks(scan_, Blanks::one_space());
        return value(member.value);
    }

    // After the opening bracket: true when the container is empty. The writer puts nothing between
    // the brackets of an empty one.
    bool open_container(char closing)
    {
        scan_.advance();
        if (scan_.take(closing))
            return true;
        job_.blanks(scan_, Blanks::line(depth_));
        if (scan_.take(closing)) {
            job_.departure();
            return true;
        }
        return false;
    }

    // After an element: at a comma or the closing bracket, and past the blanks that follow a comma.
    bool next_element(char closing, bool &done)
    {
        if (scan_.take(',')) {
            job_.blanks(scan_, Blanks::line(depth_));
            return true;
        }
        job_.blanks(scan_, Blanks::line(depth_ - 1));
        if (scan_.take(closing)) {
            done = true;
            return true;
        }
        if (!scan_.take(','))
            return false;
        job_.departure(); // blanks before the comma
        job_.blanks(scan_, Blanks::line(depth_));
        return true;
    }

    Scanner &scan_;
    Job &job_;
    int depth_;
};

// Keeps no value; notes whether the text is exactly what the writer would write for the value at
// its depth, so that a save can copy the text instead of reading and writing it again.
class FormCheck {
public:
    struct Value { };
    struct Member {
        Value key;
        Value value;
    };

    explicit FormCheck(LineEnding line_ending)
        : crlf_(line_ending == LineEnding::CrLf)
    { }

    // Starts over for the next value.
    void start() noexcept { written_form_ = true; }
    bool in_written_form() const noexcept { return written_form_; }

    void blanks(Scanner &scanner, Blanks expected) noexcept
    {
        if (!scanner.skip_blanks_as(expected, crlf_))
            written_form_ = false;
    }
    void departure() noexcept { written_form_ = false; }

    bool string(Scanner &scanner, Value &) { return scanner.read_string(nullptr, written_form_); }

    bool key(Scanner &scanner, Member &, std::size_t base)
    {
        const char *const begin = scanner.position();
        if (!scanner.read_string(nullptr, written_form_))
            return false;
        note_key(std::string_view(begin, std::size_t(scanner.position() - begin)), base);
        return true;
    }

    void literal(Value &, Literal) noexcept { }

    // Integer kind keeps its digits, which the grammar makes the written form already; a word is
    // the writer's word.
    void number(Value &, const Scanner::Number &number)
    {
        if (number.kind == NumberKind::Double && written_form_ && !is_written_number(number.text))
            written_form_ = false;
    }

    std::size_t open_array() const noexcept { return 0; }
    void add_element(Value &&) noexcept { }
    void close_array(Value &, std::size_t) noexcept { }

    std::size_t open_object() const noexcept { return keys_.size(); }
    void add_member(Member &&) noexcept { }
    void close_object(Value &, std::size_t base) { keys_.resize(base); }

protected:
    // A repeated key is merged when the value is built, so the text is not in written form. Keys in
    // written form are equal exactly when their texts are; once the text is known not to be in
    // written form, keys need no tracking.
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

    // Whether the writer would write the number's value as text: number_text, or a word beyond the
    // finite range. Amounts repeat a lot, so answers are remembered per text.
    bool is_written_number(std::string_view text)
    {
        const bool cacheable = NumberText::fits(text);
        if (cacheable) {
            if (const bool *known = number_forms_.find(text))
                return *known;
        }
        const double value = nearest_double(text);
        if (!std::isfinite(value))
            return false; // the writer writes a word, and text is digits
        number_.clear();
        append_number_text(value, number_);
        const bool written = text == number_;
        if (cacheable)
            number_forms_.insert(text) = written;
        return written;
    }

    using NumberText = ShortBytes<23>;

    bool written_form_ = true;
    bool crlf_ = false; // the line ending the writer uses
    std::vector<std::string_view> keys_; // keys of the objects still open
    std::string number_;
    DirectMappedCache<NumberText, bool, 1024> number_forms_;
};

} // namespace recipe::json_grammar
