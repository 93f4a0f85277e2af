#include "json_number.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace recipe {

namespace {

bool is_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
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

} // namespace

double nearest_double(std::string_view text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool overflow = leading_decimal_exponent(text) >= 0;
        value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        if (text[0] == '-')
            value = -value;
    }
    return value;
}

} // namespace recipe
