/*
 * Converts doubles, NumberValues and unit-table sizes to exact GMP rationals, and rounds and
 * range-checks them.
 */
#include "exact_numbers.h"

#include "unicode_text.h"

#include <limits>

namespace recipe {

mpq_class exact_value(double value)
{
    mpq_class exact;
    mpq_set_d(exact.get_mpq_t(), value); // exact for every finite double
    return exact;
}

mpq_class exact_value(const NumberValue &value)
{
    // Integers use the integer constructor and are never passed through a double.
    return value.is_integer() ? mpq_class(value.as_integer()) : exact_value(value.as_floating());
}

mpq_class exact_value(const ExactSize &size)
{
    mpq_class exact{mpz_class(static_cast<long>(size.numerator)), mpz_class(static_cast<long>(size.denominator))};
    // canonicalize removes common factors and leaves the denominator positive.
    exact.canonicalize();
    return exact;
}

bool beyond_double_range(const mpq_class &value)
{
    static const mpq_class largest = exact_value(std::numeric_limits<double>::max());
    return abs(value) > largest;
}

mpz_class nearest_integer(const mpq_class &value)
{
    mpz_class floor;
    mpz_class remainder;
    mpz_fdiv_qr(floor.get_mpz_t(), remainder.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    // Floor division leaves a remainder in [0, den), so twice it against den tells below, at or
    // above half. Example: 5/2 gives floor 2, remainder 1, a tie with even floor, so 2; 7/2 gives
    // 3, odd, so 4.
    const int half = cmp(mpz_class(remainder * 2), value.get_den());
    if (half > 0 || (half == 0 && mpz_odd_p(floor.get_mpz_t())))
        ++floor;
    return floor;
}

QString typed_text(QStringView text)
{
    return collapse_whitespace(trimmed_view(text));
}

} // namespace recipe
