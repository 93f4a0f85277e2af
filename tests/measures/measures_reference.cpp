/*
 * Computes the expected texts for the tests a second way, in exact GMP rationals. A unit word maps
 * to an exact size in ml or g, the amount is converted to that base, and measured_text chooses US
 * or metric wording from the measures setting and the unit's us flag. The US path builds a ladder
 * of allowed amounts for each measure around the value, and best_of scores every single measure
 * and, failing that, pairs of measures. The metric path rounds to whole small units or to
 * hundredths of the large unit. Each path gives nullopt beyond 10%, and measured_text then falls
 * back to the amount as written.
 */
#include "measures_reference.h"

#include "reference_arithmetic.h"

#include <mpfr.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace measures_reference {

mpq_class fraction(const mpz_class &num, const mpz_class &den)
{
    mpq_class value(num, den);
    // mpq_class(num, den) stores the pair as given, and GMP's rational functions expect lowest
    // terms with a positive denominator. canonicalize turns fraction(2, 4) into 1/2 and
    // fraction(1, -2) into -1/2, so comparisons such as best_of's keys behave.
    value.canonicalize();
    return value;
}

mpq_class cup_ml()
{
    // The string constructor keeps the ten-digit numerator exact, because it need not fit in a
    // 32-bit long.
    return fraction(mpz_class("2365882365"), mpz_class("10000000"));
}

mpq_class pound_g()
{
    return fraction(45359237, 100000);
}

std::optional<Size> size_of(const std::string &unit)
{
    const mpq_class cup = cup_ml();
    // Each entry is {size in ml or g, is a volume, counts as a US measure}, and the map is rebuilt
    // on every call. Lookup is exact and case-sensitive, so 'Cup', 'ounces' and the empty unit all
    // give nullopt. 'T' holds a teaspoon's size, cup/48, and 'oz' is a fluid ounce, cup/8; weight
    // ounces need 'oz wt'.
    const std::map<std::string, Size> sizes{
        {"cup", {cup, true, true}},
        {"cups", {cup, true, true}},
        {"C", {cup, true, true}},
        {"tbsp", {cup / 16, true, true}},
        {"Tbsp.", {cup / 16, true, true}},
        {"tsp", {cup / 48, true, true}},
        {"T", {cup / 48, true, true}},
        {"fl oz", {cup / 8, true, true}},
        {"oz", {cup / 8, true, true}},
        {"pint", {cup * 2, true, true}},
        {"quarts", {cup * 4, true, true}},
        {"gal", {cup * 16, true, true}},
        {"ml", {1, true, false}},
        {"l", {1000, true, false}},
        {"liters", {1000, true, false}},
        {"g", {1, false, false}},
        {"kg", {1000, false, false}},
        {"lb", {pound_g(), false, true}},
        {"pounds", {pound_g(), false, true}},
        {"oz wt", {pound_g() / 16, false, true}},
    };
    const auto found = sizes.find(unit);
    if (found == sizes.end())
        return std::nullopt;
    return found->second;
}

std::string fraction_text(const mpq_class &amount)
{
    return reference::nearest_sixteenth_text(amount);
}

namespace {

// One measure of a ladder: its size in the ladder's unit and every amount a cook can measure.
struct Measure {
    // Expressed in the ladder's base measure: 1 for cups or pounds, 1/16 for tablespoons and
    // weight ounces, 1/48 for teaspoons.
    mpq_class size;
    std::vector<mpq_class> amounts;
    // Used when the chosen amount is 1 or less, as in '3/4 cup' or '1 cup'.
    std::string singular;
    std::string plural;
};

// Whole numbers first_whole..last_whole with the given parts, kept within [least, most] (most 0:
// no limit).
std::vector<mpq_class> amounts_of(long first_whole, long last_whole, const std::vector<mpq_class> &parts,
                                  const mpq_class &least, const mpq_class &most)
{
    std::vector<mpq_class> amounts;
    // Starting at max(first_whole, 0) keeps negative wholes out when the value is under two units.
    // For example, amounts_of(0, 7, {0, 1/2}, 1, 15/2) gives 1, 1 1/2, ..., 7 1/2, fourteen
    // amounts, because 0 and 1/2 fall below least.
    for (long whole = std::max(first_whole, 0L); whole <= last_whole; ++whole)
        for (const mpq_class &part : parts) {
            const mpq_class amount = whole + part;
            // most == 0 stands for no upper limit, so an upper limit of exactly 0 cannot be
            // expressed.
            if (amount >= least && (most == 0 || amount <= most))
                amounts.push_back(amount);
        }
    return amounts;
}

// Tries every single measure, then (only when none is within 10%) every pair of two different
// measures, the larger first, and keeps the best by (closest, most in the larger units).
std::optional<std::string> best_of(const std::vector<Measure> &ladder, const mpq_class &value)
{
    using Terms = std::vector<std::pair<std::size_t, mpq_class>>;
    using Key = std::tuple<mpq_class, std::vector<mpq_class>>; // miss, then the amounts negated
    std::optional<Key> best_key;
    Terms best_terms;
    // The tolerance is relative to the value itself, so a 1/2 cup target allows a miss of up to
    // 1/20 cup.
    const mpq_class allowed = value / 10;
    // Scores one combination: the miss is |total - value| in ladder units. Anything beyond the
    // tolerance, or worse than the best miss so far, is dropped before the tie-break vector is
    // built.
    auto consider = [&](const Terms &terms) {
        mpq_class total = 0;
        for (const auto &[index, amount] : terms)
            total += amount * ladder[index].size;
        mpq_class miss = abs(total - value);
        if (miss > allowed || (best_key && miss > std::get<0>(*best_key)))
            return;
        std::vector<mpq_class> negated(ladder.size(), mpq_class(0));
        for (const auto &[index, amount] : terms)
            negated[index] = -amount;
        Key key{std::move(miss), std::move(negated)};
        // Tuples compare element by element, so the smaller miss wins. On an equal miss the
        // negated vector decides, and a larger amount at a lower index is more negative. For a
        // value of 1/4 cup, both 1/4 cup (key (0, [-1/4, 0, 0])) and 4 tbsp (key (0, [0, -4, 0]))
        // miss by 0, and the cup wins.
        if (!best_key || key < *best_key) {
            best_key = std::move(key);
            best_terms = terms;
        }
    };
    for (std::size_t i = 0; i < ladder.size(); ++i)
        for (const mpq_class &amount : ladder[i].amounts)
            consider({{i, amount}});
    // The !best_key test runs before each larger measure i. Pairs are therefore tried only while
    // no single measure, and no pair led by an earlier measure, has come within 10%.
    for (std::size_t i = 0; !best_key && i < ladder.size(); ++i)
        for (std::size_t j = i + 1; j < ladder.size(); ++j)
            for (const mpq_class &larger : ladder[i].amounts)
                for (const mpq_class &smaller : ladder[j].amounts)
                    consider({{i, larger}, {j, smaller}});
    if (!best_key)
        return std::nullopt;
    std::string text;
    for (const auto &[index, amount] : best_terms) {
        if (!text.empty())
            text += " + ";
        // The plural is used only above 1: '1 cup', '3/4 cup', '1 1/4 cups'. tbsp and oz wt read
        // the same either way.
        text += fraction_text(amount) + " " + (amount > 1 ? ladder[index].plural : ladder[index].singular);
    }
    return text;
}

long whole_part(const mpq_class &value)
{
    mpz_class whole;
    // mpz_fdiv_q floors rather than truncates: 7/3 gives 2 and -1/2 gives -1.
    mpz_fdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    return whole.get_si();
}

// The integer nearest to value, halfway to the even one, found by comparing both neighbours.
mpz_class nearest(const mpq_class &value)
{
    mpz_class below;
    mpz_fdiv_q(below.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    mpz_class above = below + 1;
    const mpq_class to_below = value - below;
    const mpq_class to_above = above - value;
    if (to_below < to_above)
        return below;
    if (to_above < to_below)
        return above;
    // On an exact tie the even neighbour wins, so 5/2 gives 2 and 7/2 gives 4. An integer value
    // returns itself, because to_below is 0.
    return mpz_even_p(below.get_mpz_t()) ? below : above;
}

} // namespace

std::optional<std::string> us_volume_text(const mpq_class &cups)
{
    const std::vector<mpq_class> cup_parts{
        0, fraction(1, 4), fraction(1, 3), fraction(1, 2), fraction(2, 3), fraction(3, 4)};
    const std::vector<mpq_class> teaspoon_parts{0, fraction(1, 8), fraction(1, 4), fraction(1, 2), fraction(3, 4)};
    // Whole cups from two below the amount to two above: with tablespoons and teaspoons under half a
    // cup, any farther cup amount is more than 10% off, or farther than a nearer single cup amount.
    const long cups_whole = whole_part(cups);
    // The ladder order (cups, then tbsp, then tsp) is what best_of's tie-break and its
    // larger-first pairs depend on. Tablespoons run from 1 to 7 1/2 in halves and teaspoons from
    // 1/8 to 2 3/4, fourteen amounts each. For 15/32 cup, 1/2 cup misses by 1/32, inside the
    // allowed 3/64, but 7 1/2 tbsp is exact and wins.
    const std::vector<Measure> ladder{
        {1, amounts_of(cups_whole - 2, cups_whole + 2, cup_parts, fraction(1, 4), 0), "cup", "cups"},
        {fraction(1, 16), amounts_of(0, 7, {0, fraction(1, 2)}, 1, fraction(15, 2)), "tbsp", "tbsp"},
        {fraction(1, 48), amounts_of(0, 2, teaspoon_parts, fraction(1, 8), fraction(11, 4)), "tsp", "tsp"},
    };
    return best_of(ladder, cups);
}

std::optional<std::string> us_weight_text(const mpq_class &pounds)
{
    const std::vector<mpq_class> quarters{0, fraction(1, 4), fraction(1, 2), fraction(3, 4)};
    // Likewise whole pounds near the amount: the ounces stay under a pound.
    const long pounds_whole = whole_part(pounds);
    // Ounces run from 1/2 to 15 1/2 in halves. For 500 g, about 1.1023 lb, 1 lb misses by about
    // 0.102, inside the 0.110 allowed. 15 1/2 oz wt, about 0.969 lb, misses by more, so the text
    // is '1 lb'.
    const std::vector<Measure> ladder{
        {1, amounts_of(pounds_whole - 2, pounds_whole + 2, quarters, fraction(1, 4), 0), "lb", "lb"},
        {fraction(1, 16), amounts_of(0, 15, {0, fraction(1, 2)}, fraction(1, 2), fraction(31, 2)), "oz wt", "oz wt"},
    };
    return best_of(ladder, pounds);
}

std::optional<std::string> metric_text(const mpq_class &amount, const std::string &small, const std::string &large)
{
    const mpz_class whole = nearest(amount);
    mpq_class shown;
    std::string text;
    // The unit is chosen from the amount after rounding to a whole small unit, so 999.6 ml becomes
    // 1000 and is shown in litres as '1 l'.
    if (whole < 1000) {
        shown = whole;
        text = whole.get_str() + " " + small;
    } else {
        // amount / 10 counts hundredths of the large unit, which holds 1000 small units. For 1234
        // ml this gives 123 hundredths, the text '1.23 l' and a shown value of 1230 ml.
        const mpz_class hundredths = nearest(amount / 10);
        shown = fraction(hundredths, 100) * 1000;
        const mpz_class units = hundredths / 100;
        const long cents = mpz_class(hundredths % 100).get_si();
        text = units.get_str();
        // Two decimals are written when the last digit is non-zero, one when only the tenths are,
        // and none for a whole number. So 150 hundredths reads '1.5' and 200 reads '2'.
        if (cents % 10 != 0)
            text += "." + std::to_string(cents / 10) + std::to_string(cents % 10);
        else if (cents != 0)
            text += "." + std::to_string(cents / 10);
        text += " " + large;
    }
    // The check uses the rounded value, not the text. 0.4 g rounds to 0, misses by 0.4, which is
    // more than 0.04, and so gives nullopt.
    if (abs(shown - amount) > amount / 10)
        return std::nullopt;
    return text;
}

std::string nearest_half_text(const mpq_class &amount)
{
    // Rounding halves with ties to even sends ties to whole numbers. 1.25 is 2.5 halves, which
    // rounds to 2 halves, '1'; 1.75 rounds to 4 halves, '2'.
    mpz_class halves = nearest(amount * 2);
    // Zero halves becomes one, so any positive amount up to 1/4, such as 0.2, reads '1/2' rather
    // than 0.
    if (halves == 0)
        halves = 1;
    return fraction_text(fraction(halves, 2));
}

std::string measured_text(const mpq_class &amount, const std::string &unit, const std::string &measures)
{
    std::string as_written = fraction_text(amount) + (unit.empty() ? "" : " " + unit);
    const std::optional<Size> size = size_of(unit);
    // Unknown units and the empty unit are treated as counts: rounded to a half, with the unit
    // kept as written, as in '2 pinch'.
    if (!size)
        return nearest_half_text(amount) + (unit.empty() ? "" : " " + unit);
    const mpq_class base = amount * size->base;
    // 'us' forces US measures. 'kitchen' follows the unit's own system, so grams stay metric. Any
    // other setting, including 'metric', goes metric.
    const bool us = measures == "us" || (measures == "kitchen" && size->us);
    std::optional<std::string> shown;
    mpq_class in_smallest;
    std::string smallest;
    if (size->volume) {
        shown = us ? us_volume_text(base / cup_ml()) : metric_text(base, "ml", "l");
        // The amount counted in the smallest measure of the chosen system: teaspoons are cup/48
        // and weight ounces are pound/16.
        in_smallest = us ? mpq_class(base / (cup_ml() / 48)) : base;
        smallest = us ? "tsp" : "ml";
    } else {
        shown = us ? us_weight_text(base / pound_g()) : metric_text(base, "g", "kg");
        in_smallest = us ? mpq_class(base / (pound_g() / 16)) : base;
        smallest = us ? "oz wt" : "g";
    }
    if (shown)
        return *shown;
    // The smallest measure replaces the written amount only when the written amount itself would
    // read '0'. Otherwise the amount is left as written, such as 5/8 tsp when no ladder amount
    // comes within 10%.
    if (fraction_text(amount) == "0" && fraction_text(in_smallest) != "0")
        return fraction_text(in_smallest) + " " + smallest;
    return as_written;
}

mpq_class pi_reference()
{
    mpfr_t pi;
    mpfr_init2(pi, 2000);
    mpfr_const_pi(pi, MPFR_RNDN);
    mpq_class value;
    // mpfr_get_q gives the exact rational of the 2000-bit value rounded to nearest, so all later
    // arithmetic on it is exact.
    mpfr_get_q(value.get_mpq_t(), pi);
    // The mpfr_t owns its storage and must be cleared before returning.
    mpfr_clear(pi);
    return value;
}

} // namespace measures_reference
