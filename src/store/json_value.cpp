/*
 * Builds JsonValue integers from big integers or digit text, using the inline 64-bit alternative
 * when the value fits and digit text otherwise. It also turns values back into NumberValue, looks
 * up object members, and tests for emptiness and equality. Numbers keep their written form: "-0"
 * stays as text, and doubles compare by their bits.
 */
#include "json_value.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>

namespace recipe {

JsonValue JsonValue::integer(const mpz_class &value)
{
    // get_si yields a long, so the inline qint64 is used only where long is as wide as qint64 and
    // the value fits it; in every other case the value is stored as its base-10 digit text.
    if (mpz_fits_slong_p(value.get_mpz_t()) && sizeof(long) == sizeof(qint64))
        return integer(qint64(value.get_si()));
    return JsonValue(Storage(JsonLongInteger{QByteArray::fromStdString(value.get_str(10))}));
}

JsonValue JsonValue::integer_from_digits(QByteArrayView digits)
{
    // 18 digits always fit; "-0" must keep its sign, which an int64 cannot.
    const qsizetype magnitude_digits = digits.size() - (digits.startsWith('-') ? 1 : 0);
    if (magnitude_digits <= 18 && digits != QByteArrayView("-0")) {
        qint64 value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return integer(value);
    }
    // Nineteen digits may or may not fit: 9223372036854775807 and -9223372036854775808 do, while
    // 9999999999999999999 makes from_chars report an error and falls through to digit text.
    if (magnitude_digits == 19) {
        qint64 value = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec == std::errc())
            return integer(value);
    }
    // Reached for twenty or more digits, for a nineteen-digit value beyond 64 bits, and for "-0".
    return JsonValue(Storage(JsonLongInteger{digits.toByteArray()}));
}

JsonValue JsonValue::number(const NumberValue &value)
{
    return value.is_integer() ? integer(value.as_integer()) : floating(value.as_floating());
}

NumberValue JsonValue::to_number() const
{
    // An inline value goes to NumberValue's long form when it fits a long; where long is narrower,
    // it passes through its decimal text into an mpz_class.
    if (const qint64 *small = if_int64()) {
        if (*small >= LONG_MIN && *small <= LONG_MAX)
            return NumberValue::integer(long(*small));
        return NumberValue::integer(mpz_class(std::to_string(*small), 10));
    }
    if (const JsonLongInteger *big = if_long_integer())
        return NumberValue::integer(mpz_class(big->digits.toStdString(), 10));
    return NumberValue::floating(as_double());
}

const JsonValue *JsonValue::member(QStringView key) const noexcept
{
    // A linear search that returns the first member with the key.
    const JsonObject *members = std::get_if<JsonObject>(&value_);
    if (!members)
        return nullptr;
    for (const JsonMember &m : *members)
        if (m.key == key)
            return &m.value;
    return nullptr;
}

bool JsonValue::counts_as_empty() const noexcept
{
    // get_if, not get: a variant left valueless by a failed copy must not throw out of noexcept.
    if (const auto *flag = std::get_if<bool>(&value_))
        return !*flag;
    if (const auto *number = std::get_if<qint64>(&value_))
        return *number == 0;
    if (const auto *long_integer = std::get_if<JsonLongInteger>(&value_))
        return long_integer->digits == QByteArrayView("-0");
    if (const auto *number = std::get_if<double>(&value_))
        return *number == 0.0; // NaN is not empty
    if (const auto *text = std::get_if<QString>(&value_))
        return text->isEmpty();
    if (const auto *elements = std::get_if<JsonArray>(&value_))
        return elements->empty();
    if (const auto *members = std::get_if<JsonObject>(&value_))
        return members->empty();
    return true; // null, as type() reports a valueless variant
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    if (a.is_double() && b.is_double())
        return std::bit_cast<std::uint64_t>(a.as_double()) == std::bit_cast<std::uint64_t>(b.as_double());
    // Variant comparison: values of different alternatives are never equal, so an integer 2 and a
    // double 2.0 differ.
    return a.value_ == b.value_;
}

} // namespace recipe
