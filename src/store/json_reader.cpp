/*
 * Turns the store's JSON bytes either into a built value or into a list of a top-level object's
 * members with where each value's text lies. For building, the shared Grammar drives a Scanner
 * through the text and calls back into ValueBuilder, which collects the children of every
 * container still open on two stacks and takes them off when the container closes. read_top_level
 * walks one object's members in order and leaves two choices to its caller: how each key is read,
 * and whether each value is checked (skim_json_object, through FormCheck) or only passed over
 * (scan_json_object, through skip_value_unread).
 */
#include "json_reader.h"

#include "json_grammar.h"
#include "json_skip.h"

#include <QHash>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recipe {

using namespace json_grammar;

namespace {

// Builds the value the text holds.
class ValueBuilder {
public:
    using Value = JsonValue;
    using Member = JsonMember;

    // The builder records nothing about blanks or departures, so blanks are just skipped whatever
    // their kind.
    void blanks(Scanner &scanner, Blanks) noexcept { scanner.skip_blanks(); }
    void departure() noexcept { }

    bool string(Scanner &scanner, JsonValue &out)
    {
        QString text;
        if (!scanner.read_string(&text, any_spelling_))
            return false;
        out = JsonValue::string(std::move(text));
        return true;
    }

    bool key(Scanner &scanner, JsonMember &member, std::size_t)
    {
        return scanner.read_string(&member.key, any_spelling_);
    }

    void literal(JsonValue &out, Literal which)
    {
        switch (which) {
        case Literal::True:
            out = JsonValue::boolean(true);
            return;
        case Literal::False:
            out = JsonValue::boolean(false);
            return;
        case Literal::Null:
            out = JsonValue::null();
            return;
        case Literal::NaN:
            out = JsonValue::floating(std::numeric_limits<double>::quiet_NaN());
            return;
        case Literal::Infinity:
            out = JsonValue::floating(std::numeric_limits<double>::infinity());
            return;
        }
    }

    // Integer kind keeps its digits.
    void number(JsonValue &out, const Scanner::Number &number)
    {
        switch (number.kind) {
        case NumberKind::Integer:
            // The digits go over unconverted, so the builder turns no integer into a double.
            out = JsonValue::integer_from_digits(QByteArrayView(number.text.data(), qsizetype(number.text.size())));
            return;
        case NumberKind::Double:
            // For example, "1e400" is out of range with its leading digit at decimal exponent 400,
            // so it becomes infinity, while "1e-400" becomes zero.
            out = JsonValue::floating(nearest_double(number.text));
            return;
        case NumberKind::MinusInfinity:
            out = JsonValue::floating(-std::numeric_limits<double>::infinity());
            return;
        }
    }

    // The base is the stack size when the array opens. Nested containers take their own children
    // off when they close, so by close_array every element from base on belongs to this array.
    std::size_t open_array() const noexcept { return elements_.size(); }
    void add_element(JsonValue &&element) { elements_.push_back(std::move(element)); }
    void close_array(JsonValue &out, std::size_t base)
    {
        const auto first = elements_.begin() + std::ptrdiff_t(base);
        out = JsonValue::array(JsonArray(std::make_move_iterator(first), std::make_move_iterator(elements_.end())));
        // Erasing the moved-from tail puts the stack back to the size it had at open, as the
        // enclosing container expects.
        elements_.erase(first, elements_.end());
    }

    std::size_t open_object() const noexcept { return members_.size(); }
    void add_member(JsonMember &&member) { members_.push_back(std::move(member)); }
    void close_object(JsonValue &out, std::size_t base)
    {
        // Merging first means the object is built from members that are already unique.
        merge_repeated_keys(base);
        const auto first = members_.begin() + std::ptrdiff_t(base);
        out = JsonValue::object(JsonObject(std::make_move_iterator(first), std::make_move_iterator(members_.end())));
        members_.erase(first, members_.end());
    }

private:
    // A repeated key keeps the position of its first occurrence and takes the last value.
    void merge_repeated_keys(std::size_t base)
    {
        const std::size_t count = members_.size() - base;
        if (count < 2)
            return;
        std::size_t kept = base;
        // Sixteen or fewer members are searched linearly among the members kept so far. Larger
        // objects use a hash of key views to avoid quadratic work.
        if (count <= 16) {
            for (std::size_t i = base; i < members_.size(); ++i) {
                std::size_t earlier = base;
                while (earlier < kept && members_[earlier].key != members_[i].key)
                    ++earlier;
                // For example, keys a, b, a, c with values 1, 2, 3, 4 leave a:3, b:2, c:4. The
                // second a writes its value into slot base and is then erased with the tail.
                keep_or_merge(i, earlier, kept);
            }
        } else {
            QHash<QStringView, std::size_t> positions;
            positions.reserve(qsizetype(count));
            for (std::size_t i = base; i < members_.size(); ++i) {
                // Views stay valid: moving a QString keeps its character buffer.
                const auto found = positions.constFind(members_[i].key);
                // A key not yet seen gets kept as its slot, which is the place keep_or_merge is
                // about to move it to.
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
        // A duplicate only hands over its value. Its emptied member stays beyond kept and is
        // erased by the caller.
        if (earlier < kept) {
            members_[earlier].value = std::move(members_[i].value);
            return;
        }
        if (kept != i)
            members_[kept] = std::move(members_[i]);
        ++kept;
    }

    std::vector<JsonValue> elements_; // elements of the arrays still open
    std::vector<JsonMember> members_; // members of the objects still open
    bool any_spelling_ = true; // the builder takes every spelling
};

std::optional<JsonValue> build_document(QByteArrayView bytes, int depth)
{
    Scanner scanner(bytes);
    ValueBuilder builder;
    Grammar<ValueBuilder> grammar(scanner, builder, depth);
    // Blanks are allowed before and after the value. Any other byte after it makes the whole text
    // unreadable.
    scanner.skip_blanks();
    JsonValue value;
    if (!grammar.value(value))
        return std::nullopt;
    scanner.skip_blanks();
    if (!scanner.at_end())
        return std::nullopt;
    return value;
}

// Passes one value without reading it (see scan_json_object). A number or a word ends where a
// blank or a character of structure begins.
bool skip_value_unread(Scanner &scanner)
{
    if (scanner.at_end())
        return false;
    switch (scanner.peek()) {
    case '{':
    case '[':
        // container_end gives the byte just past the closing bracket, or nullptr when the brackets
        // never balance before the end.
        if (const char *end = json_skip::container_end(scanner.position(), scanner.end())) {
            scanner.jump_to(end);
            return true;
        }
        return false;
    case '"': {
        bool any_spelling = true;
        // The string is passed up to its closing quotation mark and no text is kept.
        return scanner.read_string(nullptr, any_spelling);
    }
    default: {
        const char *p = scanner.position();
        const char *const end = scanner.end();
        // For example, "12.5}" stops at the '}' after four bytes. Whether those bytes form a valid
        // number is not checked here.
        while (p != end && !is_space(*p) && *p != ',' && *p != '}' && *p != ']' && *p != '{' && *p != '[' &&
               *p != '"' && *p != ':')
            ++p;
        // A run of zero bytes means a ',', ':' or similar stands where a value should be.
        if (p == scanner.position())
            return false;
        scanner.jump_to(p);
        return true;
    }
    }
}

// The top level of an object, in order: for each member, read_key reads the key at its opening
// quotation mark, pass_value passes the value (checking it or not) and member_end is told where
// the value's text lies. false unless the bytes hold one object, as far as pass_value checks.
template<class ReadKey, class PassValue, class MemberEnd>
bool read_top_level(QByteArrayView bytes, const ReadKey &read_key, const PassValue &pass_value,
                    const MemberEnd &member_end)
{
    Scanner scanner(bytes);
    scanner.skip_blanks();
    if (!scanner.take('{'))
        return false;
    scanner.skip_blanks();
    if (!scanner.take('}')) {
        for (;;) {
            if (!scanner.at('"') || !read_key(scanner))
                return false;
            scanner.skip_blanks();
            if (!scanner.take(':'))
                return false;
            scanner.skip_blanks();
            // begin is taken after the blanks and end before the next skip, so begin..end is
            // exactly the value's text.
            const qsizetype begin = scanner.offset();
            if (!pass_value(scanner))
                return false;
            member_end(scanner, begin, scanner.offset());
            scanner.skip_blanks();
            if (scanner.take('}'))
                break;
            if (!scanner.take(','))
                return false;
            scanner.skip_blanks();
        }
    }
    // Only blanks may follow the closing brace.
    scanner.skip_blanks();
    return scanner.at_end();
}

} // namespace

std::optional<JsonValue> parse_json(QByteArrayView bytes)
{
    return build_document(bytes, 0);
}

std::optional<JsonValue> parse_json_member_value(QByteArrayView text)
{
    // Depth 1 is the same depth skim_json_object's check gives each member value.
    return build_document(text, 1);
}

std::optional<std::vector<SkimmedMember>> skim_json_object(QByteArrayView bytes, LineEnding line_ending)
{
    FormCheck check(line_ending);
    std::vector<SkimmedMember> members;
    QString key;
    // key is filled by read_key and moved out by member_end. This relies on read_top_level calling
    // the two in that order for each member.
    const bool read = read_top_level(
        bytes,
        [&key](Scanner &scanner) {
            bool any_spelling = true; // the top-level keys are read whatever their spelling
            return scanner.read_string(&key, any_spelling);
        },
        [&check](Scanner &scanner) {
            Grammar<FormCheck> grammar(scanner, check, 1);
            // One FormCheck serves every member; start is called before each value's grammar run.
            check.start();
            FormCheck::Value unused;
            return grammar.value(unused);
        },
        [&](Scanner &, qsizetype begin, qsizetype end) {
            // in_written_form is read after the grammar has finished the value, so it describes
            // this member alone.
            members.push_back({std::move(key), begin, end, check.in_written_form()});
        });
    if (!read)
        return std::nullopt;
    return members;
}

bool scan_json_object(QByteArrayView bytes, const std::function<void(const ScannedMember &)> &found)
{
    return read_top_level(
        bytes,
        [](Scanner &scanner) {
            bool any_spelling = true;
            return scanner.read_string_units(any_spelling);
        },
        [](Scanner &scanner) { return skip_value_unread(scanner); },
        [&found](Scanner &scanner, qsizetype begin, qsizetype end) {
            // Passing a value decodes no text, so the key's units are still there.
            found({scanner.string_units(), begin, end});
        });
}

std::optional<std::vector<SkimmedMember>> scan_json_object(QByteArrayView bytes)
{
    std::vector<SkimmedMember> members;
    const bool read = scan_json_object(bytes, [&members](const ScannedMember &member) {
        // The key view is valid only during this call, so its UTF-16 units are copied into a
        // QString. Skimming nothing, in_written_form stays false.
        members.push_back({QString(reinterpret_cast<const QChar *>(member.key.data()), qsizetype(member.key.size())),
                           member.begin, member.end, false});
    });
    if (!read)
        return std::nullopt;
    return members;
}

} // namespace recipe
