/*
 * Converts between doubles, exact GMP rationals and fraction text using integer operations, so
 * library results can be checked against values reached another way. exact() maps a double to its
 * exact rational. nearest_double() rounds a rational back to a double, and
 * nearest_sixteenth_text() picks the closest fraction with a denominator up to 16.
 */
#include "reference_arithmetic.h"

#include <cmath>
#include <limits>

namespace reference {

mpq_class exact(double value)
{
    int exponent = 0;
    // frexp splits the value into a mantissa in [0.5, 1) and an exponent; for example, 3.0 gives
    // 0.75 and 2, then scaled is 3·2^51, shift is -51 and the result is 3.
    const double mantissa = std::frexp(value, &exponent);
    // 53 significant bits as an integer, then scale by the power of two.
    const mpz_class scaled(std::ldexp(mantissa, 53));
    mpq_class result(scaled);
    const int shift = exponent - 53;
    if (shift >= 0)
        result *= mpq_class(mpz_class(1) << shift);
    else
        result /= mpq_class(mpz_class(1) << -shift);
    result.canonicalize();
    return result;
}

double nearest_double(const mpq_class &value)
{
    if (value == 0)
        return 0.0;
    const bool negative = value < 0;
    const mpz_class num = abs(value.get_num());
    const mpz_class &den = value.get_den();
    // Find e with 2^e <= num/den < 2^(e+1).
    long e = long(mpz_sizeinbase(num.get_mpz_t(), 2)) - long(mpz_sizeinbase(den.get_mpz_t(), 2));
    auto at_least_power = [&](long k) { // num/den >= 2^k
        return k >= 0 ? num >= (den << k) : (num << -k) >= den;
    };
    while (!at_least_power(e))
        --e;
    while (at_least_power(e + 1))
        ++e;
    // Keep 53 bits, fewer in the subnormal range (quantum 2^-1074).
    const long quantum = std::max(e - 52, -1074L);
    mpz_class q, r;
    if (quantum >= 0) {
        const mpz_class scaled_den = den << quantum;
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), scaled_den.get_mpz_t());
        const int c = cmp(mpz_class(r * 2), scaled_den);
        // The remainder is compared with half a step: above half rounds up, and exactly half
        // rounds to the even q.
        if (c > 0 || (c == 0 && mpz_odd_p(q.get_mpz_t())))
            ++q;
    } else {
        const mpz_class scaled_num = num << -quantum;
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled_num.get_mpz_t(), den.get_mpz_t());
        const int c = cmp(mpz_class(r * 2), den);
        if (c > 0 || (c == 0 && mpz_odd_p(q.get_mpz_t())))
            ++q;
    }
    // Past the largest double: quantum 971 is the top binade, and a round-up that carries q to
    // 2^53 there overflows too.
    if (quantum > 1023 - 52 || (quantum == 1023 - 52 && q >= (mpz_class(1) << 53)))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    const double magnitude = std::ldexp(q.get_d(), int(quantum)); // q < 2^54: exact
    return negative ? -magnitude : magnitude;
}

std::string nearest_sixteenth_text(const mpq_class &value)
{
    mpq_class best;
    mpq_class best_distance = -1;
    // The strict '<' keeps the first best: smaller denominators come first, and within one
    // denominator the lower candidate comes first; 1/2 found at d=2 is kept over the equal 2/4.
    for (int d = 1; d <= 16; ++d) {
        mpz_class below;
        const mpz_class scaled_num = value.get_num() * d;
        // The floor of value·d and one above it bracket value·d, so the nearest numerator over d
        // is one of the two.
        mpz_fdiv_q(below.get_mpz_t(), scaled_num.get_mpz_t(), value.get_den().get_mpz_t());
        for (const mpz_class &n : {below, mpz_class(below + 1)}) {
            const mpq_class candidate(n, d);
            const mpq_class distance = abs(candidate - value);
            if (best_distance < 0 || distance < best_distance) {
                best = candidate;
                best_distance = distance;
            }
        }
    }
    best.canonicalize();
    mpz_class whole, remainder;
    // Floor division splits off the whole part: 7/4 gives '1 3/4', 3/4 gives '3/4' and 2 gives
    // '2'.
    mpz_fdiv_qr(whole.get_mpz_t(), remainder.get_mpz_t(), best.get_num_mpz_t(), best.get_den_mpz_t());
    if (remainder == 0)
        return whole.get_str();
    const std::string fraction = remainder.get_str() + "/" + best.get_den().get_str();
    return whole == 0 ? fraction : whole.get_str() + " " + fraction;
}

} // namespace reference
