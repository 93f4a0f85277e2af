#pragma once

#include <gmpxx.h>

#include <variant>

namespace recipe {

// A number of integer kind (any width, held exactly) or of floating kind (IEEE double). The kind is
// part of the value: it decides the text form and the form written to the store.
class NumberValue {
public:
    NumberValue()
        : value_(0.0)
    { }

    static NumberValue integer(const mpz_class &value) { return NumberValue(value); }
    static NumberValue integer(long value) { return NumberValue(mpz_class(value)); }
    static NumberValue floating(double value) { return NumberValue(value); }

    bool is_integer() const noexcept { return std::holds_alternative<mpz_class>(value_); }
    bool is_floating() const noexcept { return std::holds_alternative<double>(value_); }

    // Precondition: is_integer().
    const mpz_class &as_integer() const { return std::get<mpz_class>(value_); }
    // Precondition: is_floating().
    double as_floating() const { return std::get<double>(value_); }

    // The nearest double (ties to even); an integer beyond the double range gives an infinity.
    double to_double() const;

    // Same kind and same value; floating values compare bit for bit, so NaN equals NaN and
    // 0.0 differs from -0.0.
    friend bool operator==(const NumberValue &a, const NumberValue &b);

private:
    explicit NumberValue(mpz_class value)
        : value_(std::move(value))
    { }
    explicit NumberValue(double value)
        : value_(value)
    { }

    std::variant<mpz_class, double> value_;
};

} // namespace recipe
