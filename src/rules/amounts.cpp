#include "amounts.h"

#include "input_error.h"
#include "rule_messages.h"
#include "unicode_text.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace recipe {

namespace {

// ±mantissa × 10^exponent, mantissa > 0 and not divisible by 10 (trailing zeros moved into the
// exponent), digits = decimal digits of the mantissa.
struct DecimalTerm {
    bool negative = false;
    mpz_class mantissa;
    mpz_class exponent;
    long digits = 0;
};

// The pieces of an amount text. Decimal pieces stay apart because their exponents may be huge;
// fractions only hold digits that stand in the text and are summed at once.
struct Terms {
    std::vector<DecimalTerm> decimals;
    std::vector<mpq_class> fractions;
};

class PieceReader {
public:
    explicit PieceReader(QStringView piece)
        : text_(piece)
    { }

    bool at_end() const { return pos_ >= text_.size(); }

    char16_t peek() const { return at_end() ? u'\0' : text_[pos_].unicode(); }

    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // A digit run of any script, single underscores allowed between two digits; appends ASCII.
    bool read_digit_run(std::string &out)
    {
        bool any = false;
        while (!at_end()) {
            qsizetype next = pos_;
            const int value = digit_value(next_code_point(text_, next));
            if (value >= 0) {
                out += char('0' + value);
                pos_ = next;
                any = true;
                continue;
            }
            if (any && text_[pos_] == u'_' && next < text_.size()) {
                qsizetype after = next;
                if (digit_value(next_code_point(text_, after)) >= 0) {
                    pos_ = next;
                    continue;
                }
            }
            break;
        }
        return any;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

mpz_class integer_from_digits(const std::string &digits)
{
    return digits.empty() ? mpz_class(0) : mpz_class(digits, 10);
}

DecimalTerm decimal_term(bool negative, std::string digits, std::size_t fraction_digits, const mpz_class &exponent)
{
    DecimalTerm term;
    term.negative = negative;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return term; // zero: mantissa stays 0
    const std::size_t last = digits.find_last_not_of('0');
    const std::size_t trailing = digits.size() - 1 - last;
    digits = digits.substr(first, last + 1 - first);
    term.digits = long(digits.size());
    term.mantissa = mpz_class(digits, 10);
    term.exponent = exponent - mpz_class(static_cast<unsigned long>(fraction_digits)) +
        mpz_class(static_cast<unsigned long>(trailing));
    return term;
}

enum class PieceForms { AmountText, DecimalOnly };

// Parses one whitespace-free piece into terms; false when it is invalid.
bool read_piece(QStringView piece, PieceForms forms, Terms &terms)
{
    PieceReader reader(piece);
    bool negative = false;
    if (!reader.take(u'+'))
        negative = reader.take(u'-');

    std::string whole_digits;
    const bool has_whole = reader.read_digit_run(whole_digits);
    if (forms == PieceForms::AmountText && has_whole && reader.take(u'/')) {
        std::string denominator_digits;
        if (!reader.read_digit_run(denominator_digits) || !reader.at_end())
            return false;
        const mpz_class denominator = integer_from_digits(denominator_digits);
        if (denominator == 0)
            return false;
        mpq_class fraction(integer_from_digits(whole_digits), denominator);
        fraction.canonicalize();
        terms.fractions.push_back(negative ? mpq_class(-fraction) : fraction);
        return true;
    }

    std::string fraction_digits;
    bool has_fraction = false;
    if (reader.take(u'.'))
        has_fraction = reader.read_digit_run(fraction_digits);
    if (!has_whole && !has_fraction)
        return false;

    mpz_class exponent = 0;
    if (reader.take(u'e') || reader.take(u'E')) {
        bool exponent_negative = false;
        if (!reader.take(u'+'))
            exponent_negative = reader.take(u'-');
        std::string exponent_digits;
        if (!reader.read_digit_run(exponent_digits))
            return false;
        exponent = integer_from_digits(exponent_digits);
        if (exponent_negative)
            exponent = -exponent;
    }
    if (!reader.at_end())
        return false;

    DecimalTerm term = decimal_term(negative, whole_digits + fraction_digits, fraction_digits.size(), exponent);
    if (term.mantissa != 0)
        terms.decimals.push_back(std::move(term));
    return true;
}

unsigned long to_ulong(const mpz_class &value)
{
    // Exponent differences inside one cluster are bounded by the length of the text.
    return value.get_ui();
}

mpz_class power_of_ten(const mpz_class &exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, to_ulong(exponent));
    return result;
}

// Sum of ±mantissa × 10^(exponent - base) over terms sorted by ascending exponent, where base is
// the exponent of the first term. Balanced halves keep the cost near one multiplication of the
// final size.
mpz_class sum_decimals(std::span<const DecimalTerm *const> terms)
{
    if (terms.size() == 1)
        return terms[0]->negative ? mpz_class(-terms[0]->mantissa) : terms[0]->mantissa;
    const std::size_t mid = terms.size() / 2;
    const mpz_class low = sum_decimals(terms.first(mid));
    const mpz_class high = sum_decimals(terms.subspan(mid));
    return low + high * power_of_ten(terms[mid]->exponent - terms[0]->exponent);
}

mpq_class sum_fractions(std::span<const mpq_class> fractions)
{
    if (fractions.empty())
        return 0;
    if (fractions.size() == 1)
        return fractions[0];
    const std::size_t mid = fractions.size() / 2;
    return sum_fractions(fractions.first(mid)) + sum_fractions(fractions.subspan(mid));
}

long decimal_size(const mpz_class &value)
{
    return long(mpz_sizeinbase(value.get_mpz_t(), 10)); // exact or one too many
}

// Rounds an exact rational to the nearest double, ties to even, subnormals included; an infinity
// when it is beyond the double range. The exponent range is restored before returning.
double nearest_double(const mpq_class &value)
{
    struct DoubleExponentRange {
        mpfr_exp_t emin = mpfr_get_emin();
        mpfr_exp_t emax = mpfr_get_emax();
        DoubleExponentRange()
        {
            mpfr_set_emin(-1073);
            mpfr_set_emax(1024);
        }
        ~DoubleExponentRange()
        {
            mpfr_set_emin(emin);
            mpfr_set_emax(emax);
        }
    } range;
    mpfr_t x;
    mpfr_init2(x, 53);
    int ternary = mpfr_set_q(x, value.get_mpq_t(), MPFR_RNDN);
    ternary = mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const double result = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    return result;
}

// The exact sum is rounded without ever being formed as one rational: exponents can be huge
// ('1e999999999'). The terms are grouped into clusters separated by wide gaps of decimal places. A
// cluster that is not zero outweighs everything below it by so much that the rest only matters
// through its sign: it moves the sum by less than the distance from the cluster's value to any
// rounding boundary of a double. So the result is the rounding of the highest non-zero cluster plus
// a tiny stand-in with the sign of the next non-zero cluster. The bounds, in decimal places:

// Every finite double is below 10^309.
constexpr long finite_double_places = 309;
// Every rounding boundary of a double (a midpoint between neighbours, the overflow threshold
// 2^1024 - 2^970 among them) is a multiple of 2^-1075 > 10^-324. So a cluster value that is a
// multiple of 10^floor and lies on no boundary is more than 10^(min(floor, 0) - 324) away from each.
constexpr long boundary_places = 324;
// What lies below a cluster is less than 10^(floor - gap), with gap this plus the digits of the
// item count (so that all items together stay below too). A top cluster that can round to a finite
// double is a non-zero multiple of 10^floor below 10^309, so floor < 309, and 309 + 324 places keep
// the rest below the distance above. The other 127 are margin: a wider gap only merges clusters,
// which costs time, never exactness.
constexpr long cluster_gap_places = 760;
static_assert(cluster_gap_places >= finite_double_places + boundary_places);
// A top cluster of 10^400 and more overflows and one below 10^-400 rounds to zero, whatever lies
// below it: both are beyond the double range on either side (10^309; half the smallest subnormal,
// 2^-1075 > 10^-324). Deciding these first keeps the powers of ten built afterwards small.
constexpr long magnitude_cutoff_places = 400;
static_assert(magnitude_cutoff_places >= finite_double_places && magnitude_cutoff_places > boundary_places);
// The stand-in for the rest, 10^(min(floor, 0) - 330), is itself below the distance to a boundary.
constexpr long stand_in_places = 330;
static_assert(stand_in_places > boundary_places);

// An item of the sum: |value| < 10^hi, and the value is a multiple of a unit >= 10^floor.
struct Item {
    mpz_class hi;
    mpz_class floor;
    const DecimalTerm *decimal = nullptr; // nullptr: the sum of all fractions
};

struct Cluster {
    std::vector<const DecimalTerm *> decimals;
    bool has_fractions = false;
    mpz_class floor; // the value is a multiple of a unit >= 10^floor
};

// Exact value of a cluster: integer × 10^base, plus the fractions when it holds them.
struct ClusterSum {
    mpz_class integer;
    mpz_class base;
    bool has_fractions = false;
    int sign = 0;
};

enum class SumKind { Zero, Overflow, Value };
struct RoundedSum {
    SumKind kind;
    double value = 0; // for Value: the nearest double, possibly a signed zero
};

// Grouping: the items from the largest down, a new cluster wherever the next item lies more than
// the gap below the floor of the cluster before.
std::vector<Cluster> group_into_clusters(const Terms &terms, const mpq_class &fractions)
{
    std::vector<Item> items;
    items.reserve(terms.decimals.size() + 1);
    for (const DecimalTerm &term : terms.decimals)
        items.push_back({term.exponent + term.digits, term.exponent, &term});
    const long denominator_size = decimal_size(fractions.get_den());
    if (fractions != 0) {
        const long numerator_size = decimal_size(abs(fractions.get_num()));
        items.push_back({mpz_class(numerator_size - denominator_size + 2), mpz_class(-denominator_size), nullptr});
    }
    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.hi > b.hi; });
    const long gap = cluster_gap_places + decimal_size(mpz_class(static_cast<unsigned long>(items.size())));

    std::vector<Cluster> clusters;
    mpz_class decimal_floor;
    for (const Item &item : items) {
        if (clusters.empty() || item.hi < clusters.back().floor - gap) {
            clusters.emplace_back();
            decimal_floor = item.hi;
        }
        Cluster &cluster = clusters.back();
        if (item.decimal) {
            cluster.decimals.push_back(item.decimal);
            decimal_floor = std::min(decimal_floor, item.floor);
        } else {
            cluster.has_fractions = true;
        }
        // A cluster holding the fractions is a multiple of 10^min(floor, 0) / denominator.
        cluster.floor =
            cluster.has_fractions ? mpz_class(std::min(decimal_floor, mpz_class(0)) - denominator_size) : decimal_floor;
    }
    return clusters;
}

mpq_class exact_value(const ClusterSum &sum, const mpq_class &fractions)
{
    mpq_class exact = sum.integer;
    if (sum.base >= 0)
        exact *= power_of_ten(sum.base);
    else
        exact /= power_of_ten(-sum.base);
    if (sum.has_fractions)
        exact += fractions;
    return exact;
}

// Summing: the decimals of a cluster over their lowest exponent; its sign, for which a cluster
// with the fractions needs its exact value. Fractions join only clusters whose decimal exponents
// stay near the digits of the text.
ClusterSum sum_cluster(Cluster &cluster, const mpq_class &fractions)
{
    ClusterSum sum{0, 0, cluster.has_fractions, 0};
    if (!cluster.decimals.empty()) {
        std::sort(cluster.decimals.begin(), cluster.decimals.end(),
                  [](const DecimalTerm *a, const DecimalTerm *b) { return a->exponent < b->exponent; });
        sum.integer = sum_decimals(cluster.decimals);
        sum.base = cluster.decimals.front()->exponent;
    }
    sum.sign = sum.has_fractions ? sgn(exact_value(sum, fractions)) : sgn(sum.integer);
    return sum;
}

// Rounding, part one: a top cluster beyond the double range on either side, decided from its
// decimal size alone, without building powers of ten for it.
std::optional<RoundedSum> beyond_double_range(const ClusterSum &top)
{
    if (top.has_fractions)
        return std::nullopt; // the fractions hold only digits that stand in the text
    const mpz_class upper = top.base + decimal_size(abs(top.integer)); // |top| < 10^upper
    if (upper - 2 > magnitude_cutoff_places) // |top| >= 10^(upper - 2)
        return RoundedSum{SumKind::Overflow};
    if (upper < -magnitude_cutoff_places)
        return RoundedSum{SumKind::Value, top.sign < 0 ? -0.0 : 0.0};
    return std::nullopt;
}

// Rounding, part two: the top cluster's exact value with the stand-in for the rest (of sign
// rest_sign, 0 when the rest is zero), rounded once.
RoundedSum round_cluster(const ClusterSum &top, const mpz_class &top_floor, int rest_sign, const mpq_class &fractions)
{
    mpq_class exact = exact_value(top, fractions);
    if (rest_sign != 0) {
        const mpz_class places = stand_in_places - std::min(top_floor, mpz_class(0));
        const mpq_class stand_in(1, power_of_ten(places));
        exact += rest_sign > 0 ? stand_in : mpq_class(-stand_in);
    }
    const double value = nearest_double(exact);
    if (std::isinf(value))
        return {SumKind::Overflow};
    return {SumKind::Value, value};
}

// The exact sum of the terms, rounded once to the nearest double.
RoundedSum round_exact_sum(const Terms &terms)
{
    const mpq_class fractions = sum_fractions(terms.fractions);
    std::vector<Cluster> clusters = group_into_clusters(terms, fractions);

    std::size_t top = 0;
    ClusterSum top_sum;
    for (; top < clusters.size(); ++top) {
        top_sum = sum_cluster(clusters[top], fractions);
        if (top_sum.sign != 0)
            break;
    }
    if (top == clusters.size())
        return {SumKind::Zero};
    if (const std::optional<RoundedSum> beyond = beyond_double_range(top_sum))
        return *beyond;

    int rest_sign = 0;
    for (std::size_t i = top + 1; i < clusters.size() && rest_sign == 0; ++i)
        rest_sign = sum_cluster(clusters[i], fractions).sign;
    return round_cluster(top_sum, clusters[top].floor, rest_sign, fractions);
}

// Most amounts are a few plain ASCII pieces ('2', '1 1/2', '0.75'). Their exact sum is a fraction
// N/D with both parts below 2^53, and then one IEEE division is already the correctly rounded
// result. Returns nullopt whenever that does not hold, and the exact path decides.
std::optional<double> small_exact_sum(QStringView text, PieceForms forms)
{
    constexpr std::int64_t limit = std::int64_t(1) << 53;
    std::int64_t sum_num = 0;
    std::int64_t sum_den = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digit_at = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    auto read_digits = [&](std::int64_t &value, int &count) {
        for (; digit_at(i); ++i, ++count) {
            if (count >= 15)
                return false;
            value = value * 10 + (text[i].unicode() - u'0');
        }
        return true;
    };
    for (;;) {
        while (i < n && is_whitespace(text[i].unicode()))
            ++i;
        if (i == n)
            break;
        bool negative = false;
        if (text[i] == u'+' || text[i] == u'-')
            negative = text[i++] == u'-';
        std::int64_t num = 0;
        std::int64_t den = 1;
        int whole_digits = 0;
        if (!read_digits(num, whole_digits))
            return std::nullopt;
        if (i < n && text[i] == u'/') {
            if (forms != PieceForms::AmountText || whole_digits == 0)
                return std::nullopt;
            ++i;
            den = 0;
            int den_digits = 0;
            if (!read_digits(den, den_digits) || den == 0)
                return std::nullopt;
        } else if (i < n && text[i] == u'.') {
            ++i;
            int all_digits = whole_digits;
            const int before = all_digits;
            if (!read_digits(num, all_digits))
                return std::nullopt;
            if (all_digits == 0)
                return std::nullopt;
            for (int k = before; k < all_digits; ++k)
                den *= 10;
        } else if (whole_digits == 0) {
            return std::nullopt;
        }
        if (i < n && !is_whitespace(text[i].unicode()))
            return std::nullopt; // exponent, underscore, other scripts: the exact path reads them
        if (negative)
            num = -num;
        const std::int64_t common = std::gcd(sum_den, den);
        std::int64_t scaled_sum = 0;
        std::int64_t scaled_piece = 0;
        std::int64_t new_den = 0;
        if (__builtin_mul_overflow(sum_num, den / common, &scaled_sum) ||
            __builtin_mul_overflow(num, sum_den / common, &scaled_piece) ||
            __builtin_mul_overflow(sum_den / common, den, &new_den) ||
            __builtin_add_overflow(scaled_sum, scaled_piece, &sum_num))
            return std::nullopt;
        const std::int64_t divisor = std::gcd(sum_num, new_den);
        sum_num /= divisor;
        sum_den = new_den / divisor;
        if (sum_num >= limit || sum_num <= -limit || sum_den >= limit)
            return std::nullopt;
    }
    return double(sum_num) / double(sum_den);
}

} // namespace

std::optional<double> amount_text_value(QStringView text)
{
    if (const std::optional<double> small = small_exact_sum(text, PieceForms::AmountText))
        return small;
    Terms terms;
    for (const QString &piece : split_on_whitespace(text))
        if (!read_piece(piece, PieceForms::AmountText, terms))
            return std::nullopt;
    const RoundedSum sum = round_exact_sum(terms);
    switch (sum.kind) {
    case SumKind::Zero:
        return 0.0;
    case SumKind::Overflow:
        return std::nullopt;
    case SumKind::Value:
        break;
    }
    return sum.value;
}

std::optional<mpq_class> amount_text_exact(QStringView text)
{
    // The double reading settles validity and range at a cost bounded for any exponent.
    if (!amount_text_value(text))
        return std::nullopt;
    Terms terms;
    for (const QString &piece : split_on_whitespace(text))
        if (!read_piece(piece, PieceForms::AmountText, terms))
            return std::nullopt;
    const mpq_class fractions = sum_fractions(terms.fractions);
    if (terms.decimals.empty())
        return fractions;
    std::vector<const DecimalTerm *> decimals;
    decimals.reserve(terms.decimals.size());
    for (const DecimalTerm &term : terms.decimals) {
        if (abs(term.exponent) > EXACT_AMOUNT_EXPONENT_LIMIT)
            return std::nullopt;
        decimals.push_back(&term);
    }
    std::sort(decimals.begin(), decimals.end(),
              [](const DecimalTerm *a, const DecimalTerm *b) { return a->exponent < b->exponent; });
    const ClusterSum all{sum_decimals(decimals), decimals.front()->exponent, true, 0};
    return exact_value(all, fractions);
}

std::optional<double> decimal_number_value(QStringView text)
{
    const QStringView number = trimmed_view(text);
    if (number.isEmpty())
        return std::nullopt;
    for (const QChar ch : number)
        if (is_whitespace(ch.unicode()))
            return std::nullopt;
    if (const std::optional<double> small = small_exact_sum(number, PieceForms::DecimalOnly))
        return *small == 0 && number.front() == u'-' ? -0.0 : *small;
    Terms terms;
    if (!read_piece(number, PieceForms::DecimalOnly, terms))
        return std::nullopt;
    const RoundedSum sum = round_exact_sum(terms);
    switch (sum.kind) {
    case SumKind::Zero:
        return number.front() == u'-' ? -0.0 : 0.0;
    case SumKind::Overflow:
        return std::nullopt;
    case SumKind::Value:
        break;
    }
    return sum.value;
}

double parse_fraction_text(QStringView text)
{
    const QStringView amount = trimmed_view(text);
    if (amount.isEmpty())
        throw InputError(rule_messages::amount_blank());
    const std::optional<double> value = amount_text_value(amount);
    if (!value)
        throw AmountTextError(rule_messages::amount_not_a_number(amount));
    return *value;
}

double parse_positive_float(QStringView value, const QString &field_name)
{
    const std::optional<double> number = decimal_number_value(value);
    if (!number || !(*number > 0))
        throw InputError(rule_messages::must_be_positive(field_name));
    return *number;
}

double parse_amount_cell(QStringView text)
{
    const std::optional<double> number = decimal_number_value(text);
    if (!number)
        throw AmountCellError(rule_messages::amount_cell_not_a_number(text));
    return *number;
}

} // namespace recipe
