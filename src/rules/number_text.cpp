#include "number_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace recipe {

namespace {

QString latin1(const std::string &s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

std::string integer_digits(const mpz_class &value)
{
    return value.get_str(10);
}

// Exact rational value of a finite double (mpq_set_d is exact).
mpq_class exact_value(double value)
{
    mpq_class q;
    mpq_set_d(q.get_mpq_t(), value);
    return q;
}

std::string whole_and_fraction(const mpz_class &numerator, const mpz_class &denominator)
{
    mpz_class whole;
    mpz_class remainder;
    mpz_fdiv_qr(whole.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    if (remainder == 0)
        return integer_digits(whole);
    std::string fraction = integer_digits(remainder) + '/' + integer_digits(denominator);
    if (whole == 0)
        return fraction;
    return integer_digits(whole) + ' ' + fraction;
}

// The hundredths nearest to value (ties to even), with a minus sign when negative is set or the
// rounded value is below zero.
QString two_decimals_of(const mpq_class &value, bool negative_sign)
{
    const mpq_class hundredfold = value * 100;
    mpz_class rounded;
    mpz_class remainder;
    mpz_fdiv_qr(rounded.get_mpz_t(), remainder.get_mpz_t(), hundredfold.get_num_mpz_t(), hundredfold.get_den_mpz_t());
    // Compare twice the remainder with the denominator: above half rounds up, exactly half goes
    // to the even neighbour.
    const int half = cmp(mpz_class(remainder * 2), hundredfold.get_den());
    if (half > 0 || (half == 0 && mpz_odd_p(rounded.get_mpz_t())))
        ++rounded;
    const bool negative = rounded < 0 || (rounded == 0 && negative_sign);
    std::string digits = integer_digits(abs(rounded));
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, 1, '.');
    return latin1(negative ? '-' + digits : digits);
}

// The nearest fraction with a denominator of at most 16 to an exact value in lowest terms.
QString pretty_fraction_of(const mpq_class &exact)
{
    const mpz_class &n = exact.get_num();
    const mpz_class &d = exact.get_den();
    if (d <= 16)
        return latin1(whole_and_fraction(n, d));
    // Best approximation with a denominator of at most 16 by continued fractions.
    mpz_class p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    mpz_class a_num = n, a_den = d;
    for (;;) {
        mpz_class a;
        mpz_fdiv_q(a.get_mpz_t(), a_num.get_mpz_t(), a_den.get_mpz_t());
        const mpz_class q2 = q0 + a * q1;
        if (q2 > 16)
            break;
        const mpz_class p2 = p0 + a * p1;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const mpz_class next_den = a_num - a * a_den;
        a_num = a_den;
        a_den = next_den;
    }
    const mpz_class k = (16 - q0) / q1; // both non-negative, so truncation is floor
    const mpz_class semi_q = q0 + k * q1;
    if (2 * a_den * semi_q <= d)
        return latin1(whole_and_fraction(p1, q1));
    const mpz_class semi_p = p0 + k * p1;
    return latin1(whole_and_fraction(semi_p, semi_q));
}

} // namespace

void append_number_text(double value, std::string &out)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    // Scientific to_chars gives the shortest round-trip digits, the nearest of them to the exact
    // value, as d[.ddd]e±XX; only the layout is ours.
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view sci(buf, std::size_t(result.ptr - buf));
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    digits.reserve(17);
    for (const char c : sci.substr(0, e_pos))
        if (c != '.')
            digits += c;
    int exponent10 = 0;
    std::from_chars(sci.data() + e_pos + 1 + (sci[e_pos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent10);

    if (std::signbit(value))
        out += '-';
    const int n = int(digits.size());
    const int p = exponent10 + 1; // value = 0.d1...dn × 10^p
    if (p > -4 && p <= 16) {
        if (p <= 0) {
            out += "0.";
            out.append(std::size_t(-p), '0');
            out += digits;
        } else if (p < n) {
            out.append(digits, 0, std::size_t(p));
            out += '.';
            out.append(digits, std::size_t(p));
        } else {
            out += digits;
            out.append(std::size_t(p - n), '0');
            out += ".0";
        }
        return;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits, 1);
    }
    const int shown = p - 1;
    out += shown < 0 ? "e-" : "e+";
    const int magnitude = shown < 0 ? -shown : shown;
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
}

QString number_text(double value)
{
    std::string out;
    append_number_text(value, out);
    return latin1(out);
}

QString number_text(const mpz_class &value)
{
    return latin1(integer_digits(value));
}

QString number_text(const NumberValue &value)
{
    return value.is_integer() ? number_text(value.as_integer()) : number_text(value.as_floating());
}

QString two_decimals_text(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("two_decimals_text needs a finite value");
    return two_decimals_of(exact_value(value), std::signbit(value));
}

QString two_decimals_text(const mpq_class &value)
{
    return two_decimals_of(value, sgn(value) < 0);
}

QString to_pretty_fraction(const mpz_class &value)
{
    return latin1(integer_digits(value));
}

QString to_pretty_fraction(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("to_pretty_fraction needs a finite value");
    if (value >= 0 && value <= 1.0 / 32)
        return QStringLiteral("0");
    if (value == std::floor(value))
        return latin1(integer_digits(mpz_class(value))); // exact: the value is whole

    return pretty_fraction_of(exact_value(value)); // canonical: lowest terms, positive denominator
}

QString to_pretty_fraction(const NumberValue &value)
{
    return value.is_integer() ? to_pretty_fraction(value.as_integer()) : to_pretty_fraction(value.as_floating());
}

QString to_pretty_fraction(const mpq_class &value)
{
    if (value.get_den() == 1)
        return latin1(integer_digits(value.get_num()));
    mpq_class exact = value;
    exact.canonicalize();
    return pretty_fraction_of(exact);
}

} // namespace recipe
