#pragma once

#include "number_value.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <iterator>
#include <variant>
#include <vector>

namespace recipe {

class JsonValue;
struct JsonMember;

using JsonArray = std::vector<JsonValue>;
// Members in file order. Keys are distinct in everything the reader produces.
using JsonObject = std::vector<JsonMember>;

// An integer of integer kind that does not fit 64 bits, or one written "-0": kept as its digit text
// (optional '-', then digits) so it is written back exactly as read.
struct JsonLongInteger {
    QByteArray digits;

    friend bool operator==(const JsonLongInteger &, const JsonLongInteger &) = default;
};

// Any value a store file can hold, without loss. Nesting is bounded by the reader (max_json_depth);
// copying, comparing, writing and destroying recurse, so do not build much deeper values by hand.
class JsonValue {
public:
    enum class Type : std::uint8_t { Null, Bool, Integer, Double, String, Array, Object };

    // The members that build a value are defined below JsonMember: the variant needs every
    // alternative complete there, and clang checks that where the body stands.
    JsonValue() noexcept; // null

    static JsonValue null() noexcept;
    static JsonValue boolean(bool value);
    static JsonValue integer(qint64 value);
    static JsonValue integer(const mpz_class &value);
    // Digits as the reader accepts them: optional '-', then "0" or digits without a leading zero.
    static JsonValue integer_from_digits(QByteArrayView digits);
    static JsonValue floating(double value);
    static JsonValue number(const NumberValue &value);
    static JsonValue string(QString value);
    static JsonValue array(JsonArray elements);
    static JsonValue object(JsonObject members);

    Type type() const noexcept
    {
        // Both integer alternatives are of integer kind.
        constexpr Type types[] = {Type::Null,   Type::Bool,   Type::Integer, Type::Integer,
                                  Type::Double, Type::String, Type::Array,   Type::Object};
        const std::size_t index = value_.index();
        return index < std::size(types) ? types[index] : Type::Null; // valueless after a failed copy
    }
    bool is_null() const noexcept { return type() == Type::Null; }
    bool is_bool() const noexcept { return type() == Type::Bool; }
    bool is_integer() const noexcept { return type() == Type::Integer; }
    bool is_double() const noexcept { return type() == Type::Double; }
    bool is_number() const noexcept { return is_integer() || is_double(); }
    bool is_string() const noexcept { return type() == Type::String; }
    bool is_array() const noexcept { return type() == Type::Array; }
    bool is_object() const noexcept { return type() == Type::Object; }

    // Each accessor requires the matching type.
    bool as_bool() const { return std::get<bool>(value_); }
    double as_double() const { return std::get<double>(value_); }
    NumberValue to_number() const; // integer or double
    const QString &as_string() const { return std::get<QString>(value_); }
    const JsonArray &as_array() const { return std::get<JsonArray>(value_); }
    JsonArray &as_array() { return std::get<JsonArray>(value_); }
    const JsonObject &as_object() const { return std::get<JsonObject>(value_); }
    JsonObject &as_object() { return std::get<JsonObject>(value_); }

    // Integer kind is held inline when it fits 64 bits, otherwise as digit text; exactly one of
    // these is non-null for an integer.
    const qint64 *if_int64() const noexcept { return std::get_if<qint64>(&value_); }
    const JsonLongInteger *if_long_integer() const noexcept { return std::get_if<JsonLongInteger>(&value_); }

    // The member named key of an object; nullptr when this is no object or lacks it.
    const JsonValue *member(QStringView key) const noexcept;

    // null, false, zero (of either kind), empty text, an empty array and an empty object.
    bool counts_as_empty() const noexcept;

    // Structural; doubles compare bit for bit (NaN equals NaN, 0.0 differs from -0.0) and "-0"
    // differs from 0, so equal values are written identically.
    friend bool operator==(const JsonValue &a, const JsonValue &b);

private:
    using Storage = std::variant<std::monostate, bool, qint64, JsonLongInteger, double, QString, JsonArray, JsonObject>;

    explicit JsonValue(Storage value) noexcept;

    Storage value_;
};

struct JsonMember {
    QString key;
    JsonValue value;

    friend bool operator==(const JsonMember &, const JsonMember &) = default;
};

inline JsonValue::JsonValue() noexcept = default;
inline JsonValue::JsonValue(Storage value) noexcept
    : value_(std::move(value))
{ }
inline JsonValue JsonValue::null() noexcept
{
    return {};
}
inline JsonValue JsonValue::boolean(bool value)
{
    return JsonValue(Storage(value));
}
inline JsonValue JsonValue::integer(qint64 value)
{
    return JsonValue(Storage(value));
}
inline JsonValue JsonValue::floating(double value)
{
    return JsonValue(Storage(value));
}
inline JsonValue JsonValue::string(QString value)
{
    return JsonValue(Storage(std::move(value)));
}
inline JsonValue JsonValue::array(JsonArray elements)
{
    return JsonValue(Storage(std::move(elements)));
}
inline JsonValue JsonValue::object(JsonObject members)
{
    return JsonValue(Storage(std::move(members)));
}

} // namespace recipe
