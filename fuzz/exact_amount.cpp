/*
 * Reads amount text exactly with GMP rationals, as a reference the fuzzers compare the program's
 * readers against. exact_amount skips any text holding a character outside a small alphabet, then
 * splits the rest on spaces and tabs. It hands each piece to piece_value, which walks it with a
 * Cursor: a sign, digits, then a solidus or a point and an exponent. The first piece that is not a
 * Value ends the reading with its kind; otherwise the exact values are added.
 */
#include "exact_amount.h"

#include <string>

namespace fuzz_reference {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool take(char c)
    {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    std::string digits()
    {
        const std::size_t start = pos;
        while (pos < text.size() && is_digit(text[pos]))
            ++pos;
        return std::string(text.substr(start, pos - start));
    }
    bool at_end() const { return pos == text.size(); }
};

mpz_class integer(const std::string &digits)
{
    // No digits, as in ".5", read as zero.
    return digits.empty() ? mpz_class(0) : mpz_class(digits, 10);
}

mpq_class power_of_ten(long exponent)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? mpq_class(1, p) : mpq_class(p);
}

ExactAmount piece_value(std::string_view piece, bool fractions_allowed)
{
    Cursor c{piece};
    bool negative = false;
    if (!c.take('+'))
        negative = c.take('-');
    const std::string whole = c.digits();
    mpq_class value;
    // A solidus counts only after whole digits: "/2" falls through to the decimal branch and is
    // Invalid there.
    if (!whole.empty() && c.take('/')) {
        if (!fractions_allowed)
            return {ExactAmount::Invalid, {}};
        const std::string den = c.digits();
        // A zero denominator ("3/0") or trailing text ("1/2/3") is Invalid.
        if (den.empty() || !c.at_end() || integer(den) == 0)
            return {ExactAmount::Invalid, {}};
        value = mpq_class(integer(whole), integer(den));
        value.canonicalize();
    } else {
        std::string fraction;
        if (c.take('.'))
            fraction = c.digits();
        if (whole.empty() && fraction.empty())
            return {ExactAmount::Invalid, {}};
        long exponent = 0;
        if (c.take('e') || c.take('E')) {
            bool exponent_negative = false;
            if (!c.take('+'))
                exponent_negative = c.take('-');
            std::string digits = c.digits();
            if (digits.empty())
                return {ExactAmount::Invalid, {}};
            // Leading zeros go but one digit stays: "0007" becomes "7" and "000" becomes "0".
            digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
            // Beyond four digits gives Skip, which keeps the exponent within ±9999 for std::stol.
            if (digits.size() > 4)
                return {ExactAmount::Skip, {}};
            exponent = std::stol(digits) * (exponent_negative ? -1 : 1);
        }
        if (!c.at_end())
            return {ExactAmount::Invalid, {}};
        // For example "1.25e2": whole "1", fraction "25", exponent 2, so 125 × 10^(2−2) = 125.
        value = mpq_class(integer(whole + fraction)) * power_of_ten(exponent - long(fraction.size()));
    }
    // Negating a zero gives zero, so "-0" loses its sign here.
    return {ExactAmount::Value, negative ? mpq_class(-value) : value};
}

} // namespace

ExactAmount exact_amount(std::string_view text, bool fractions_allowed)
{
    for (const char c : text)
        if (!is_digit(c) && std::string_view("+-./eE \t").find(c) == std::string_view::npos)
            return {ExactAmount::Skip, {}};

    ExactAmount result{ExactAmount::Value, 0};
    int pieces = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        const ExactAmount piece = piece_value(text.substr(i, end - i), fractions_allowed);
        if (piece.kind != ExactAmount::Value)
            return piece;
        result.sum += piece.sum;
        ++pieces;
        i = end;
    }
    // Blank text has no pieces: Invalid as decimal text, but Value zero when fractions are
    // allowed.
    if (!fractions_allowed && pieces != 1)
        return {ExactAmount::Invalid, {}};
    return result;
}

} // namespace fuzz_reference
