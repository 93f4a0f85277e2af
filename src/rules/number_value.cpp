#include "number_value.h"

#include <mpfr.h>

#include <bit>
#include <cstdint>

namespace recipe {

double NumberValue::to_double() const
{
    if (const double *d = std::get_if<double>(&value_))
        return *d;
    // mpz_get_d truncates; MPFR rounds to nearest with ties to even. The default exponent range
    // is far wider than the double's, and a 53-bit value above DBL_MAX becomes infinity in
    // mpfr_get_d. Integers are never subnormal, so no subnormalisation is needed.
    mpfr_t x;
    mpfr_init2(x, 53);
    mpfr_set_z(x, as_integer().get_mpz_t(), MPFR_RNDN);
    const double result = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    return result;
}

bool operator==(const NumberValue &a, const NumberValue &b)
{
    if (a.is_integer() != b.is_integer())
        return false;
    if (a.is_integer())
        return a.as_integer() == b.as_integer();
    return std::bit_cast<std::uint64_t>(a.as_floating()) == std::bit_cast<std::uint64_t>(b.as_floating());
}

} // namespace recipe
