#pragma once

#include "json_value.h"
#include "line_ending.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace recipe {

namespace json_grammar {
class Scanner;
}

// Containers nested deeper than this make the text unreadable; everything that walks a value
// recurses, so the limit is what keeps a hostile file from overflowing the stack.
inline constexpr int max_json_depth = 512;

// Reads exactly one value of the store's dialect: standard JSON in strict UTF-8 plus the bare words
// NaN, Infinity and -Infinity, surrounded by nothing but spaces, tabs, CR and LF. A number without
// fraction or exponent is of integer kind with every digit; any other is the nearest double, an
// infinity beyond the double range and a zero below it. A repeated key keeps the position of its
// first occurrence and takes the last value. nullopt for anything else.
std::optional<JsonValue> parse_json(QByteArrayView bytes);

// A member of a top-level object as skim_json_object finds it: the key, and where the value's text
// lies in the bytes. in_written_form: that text is exactly what the writer writes for the value
// as a member of a top-level object, so it can be copied instead of read and written again.
struct SkimmedMember {
    QString key;
    qsizetype begin = 0;
    qsizetype end = 0;
    bool in_written_form = false;
};

// Reads a top-level object without building its values: the same checks as parse_json, but only
// keys are kept. Repeated keys are left for the caller to merge. nullopt unless the bytes hold one
// object in the dialect.
std::optional<std::vector<SkimmedMember>> skim_json_object(QByteArrayView bytes,
                                                           LineEnding line_ending = native_line_ending);

// Reads only the top level of an object, for its keys: the same checks as skim_json_object up to
// the start of each value, which is then passed without being read. A container ends at the
// bracket that closes it, counted outside strings (json_skip.h); a string at its closing quotation
// mark; anything else where a blank or a character of structure begins. So it costs little more
// than looking at every byte once. in_written_form stays false. nullopt when the top level is no
// object in the dialect or a value does not end; otherwise the bytes are in the dialect exactly
// when every value found passes MemberValueCheck, and then the members are those
// skim_json_object finds.
std::optional<std::vector<SkimmedMember>> scan_json_object(QByteArrayView bytes);

// The same, handing each member to `found` as it is read instead of keeping them: the key as
// UTF-16 units (valid only during the call) and where the value's text lies. False where the other
// gives nullopt; `found` may have been called for members before the fault.
struct ScannedMember {
    std::u16string_view key;
    qsizetype begin = 0;
    qsizetype end = 0;
};
bool scan_json_object(QByteArrayView bytes, const std::function<void(const ScannedMember &)> &found);

// Builds the value of a member that skim_json_object found (text from begin to end).
std::optional<JsonValue> parse_json_member_value(QByteArrayView text);

// A place inside a value, outermost first: the key of a member, or nullopt for each element of an
// array. {"ingredients", nullopt, "name"} is the name of every ingredient of a recipe.
using JsonPath = std::vector<std::optional<QString>>;

struct MemberCheck {
    bool readable = false; // the text is one value in the dialect
    bool in_written_form = false;
};

// Checks the texts of top-level members' values that scan_json_object found, one after another,
// exactly as skim_json_object checks them, and notes whether each is in written form. With a path,
// it also keeps the strings found there in the value last checked, in text order (a repeated key
// is not merged here: the strings of each of its values are kept). Reuses what it learnt of short
// texts and numbers from one check to the next.
class MemberValueCheck {
public:
    explicit MemberValueCheck(LineEnding line_ending = native_line_ending, std::optional<JsonPath> strings_at = {});
    ~MemberValueCheck();
    MemberValueCheck(const MemberValueCheck &) = delete;
    MemberValueCheck &operator=(const MemberValueCheck &) = delete;

    MemberCheck check(QByteArrayView text);
    // The strings at the path in the text last checked; meaningful only when it was readable.
    const std::vector<QString> &strings() const noexcept;

private:
    class Job;
    std::unique_ptr<Job> job_;
    std::unique_ptr<json_grammar::Scanner> scanner_;
};

} // namespace recipe
