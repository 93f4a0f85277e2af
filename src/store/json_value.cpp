#include "json_value.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>

namespace recipe {

JsonValue JsonValue::integer(const mpz_class &value)
{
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
    if (magnitude_digits == 19) {
        qint64 value = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec == std::errc())
            return integer(value);
    }
    return JsonValue(Storage(JsonLongInteger{digits.toByteArray()}));
}

JsonValue JsonValue::number(const NumberValue &value)
{
    return value.is_integer() ? integer(value.as_integer()) : floating(value.as_floating());
}

NumberValue JsonValue::to_number() const
{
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
    switch (value_.index()) {
    case 0: return true;
    case 1: return !std::get<bool>(value_);
    case 2: return std::get<qint64>(value_) == 0;
    case 3: return std::get<JsonLongInteger>(value_).digits == "-0";
    case 4: return std::get<double>(value_) == 0.0; // NaN is not empty
    case 5: return std::get<QString>(value_).isEmpty();
    case 6: return std::get<JsonArray>(value_).empty();
    default: return std::get<JsonObject>(value_).empty();
    }
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    if (a.is_double() && b.is_double())
        return std::bit_cast<std::uint64_t>(a.as_double()) == std::bit_cast<std::uint64_t>(b.as_double());
    return a.value_ == b.value_;
}

} // namespace recipe
