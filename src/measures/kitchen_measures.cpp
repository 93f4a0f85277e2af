#include "kitchen_measures.h"

#include "exact_numbers.h"
#include "measures_messages.h"
#include "number_text.h"
#include "scaled_recipe.h"
#include "units.h"

#include <QStringList>

#include <array>
#include <optional>
#include <span>

namespace recipe {

namespace {

// A measure a cook owns, counted in the quanta of its ladder: every amount of every measure of a
// ladder is a whole number of quanta, so candidates compare as integers.
struct KitchenMeasure {
    long size; // quanta in one unit
    std::span<const long> parts; // the quanta allowed after the whole units, 0 first
    long least; // the smallest amount, in quanta
    long most; // the largest amount, in quanta; 0 for no limit
    ShownUnit singular; // for amounts up to 1
    ShownUnit plural;
};

// US volume in eighths of a teaspoon: a cup is 384, its thirds 128, a tablespoon 24.
constexpr long QUANTA_PER_CUP = 384;
constexpr long CUP_PARTS[] = {0, 96, 128, 192, 256, 288}; // 1/4, 1/3, 1/2, 2/3, 3/4
constexpr long TABLESPOON_PARTS[] = {0, 12}; // 1/2
constexpr long TEASPOON_PARTS[] = {0, 1, 2, 4, 6}; // 1/8, 1/4, 1/2, 3/4
constexpr KitchenMeasure US_VOLUME[] = {
    {384, CUP_PARTS, 96, 0, ShownUnit::cup, ShownUnit::cups},
    {24, TABLESPOON_PARTS, 24, 180, ShownUnit::tbsp, ShownUnit::tbsp},
    {8, TEASPOON_PARTS, 1, 22, ShownUnit::tsp, ShownUnit::tsp},
};

// US weight in half ounces: a pound is 32, its quarters 8.
constexpr long QUANTA_PER_POUND = 32;
constexpr long POUND_PARTS[] = {0, 8, 16, 24}; // 1/4, 1/2, 3/4
constexpr long OUNCE_PARTS[] = {0, 1}; // 1/2
constexpr KitchenMeasure US_WEIGHT[] = {
    {32, POUND_PARTS, 8, 0, ShownUnit::lb, ShownUnit::lb},
    {2, OUNCE_PARTS, 1, 31, ShownUnit::oz_wt, ShownUnit::oz_wt},
};

constexpr std::size_t MOST_MEASURES = 3; // in one ladder

// The amounts of a measure worth considering for target quanta: every amount of a measure with a
// limit, else those around the target (any farther one is farther off than these).
std::vector<mpz_class> amounts_near(const KitchenMeasure &measure, const mpq_class &target)
{
    std::vector<mpz_class> amounts;
    auto keep = [&](const mpz_class &amount) {
        if (amount >= measure.least && (measure.most == 0 || amount <= measure.most))
            amounts.push_back(amount);
    };
    if (measure.most != 0) {
        for (long whole = 0; whole * measure.size <= measure.most; ++whole)
            for (const long part : measure.parts)
                keep(mpz_class(whole * measure.size + part));
        return amounts;
    }
    mpz_class whole;
    const mpz_class unit_denominator = target.get_den() * measure.size;
    mpz_fdiv_q(whole.get_mpz_t(), target.get_num_mpz_t(), unit_denominator.get_mpz_t());
    for (mpz_class w = whole - 1; w <= whole + 1; ++w)
        if (w >= 0)
            for (const long part : measure.parts)
                keep(mpz_class(w * measure.size + part));
    return amounts;
}

// One or two measures of a ladder, as quanta per measure (0 for a measure not used).
struct Choice {
    std::array<mpz_class, MOST_MEASURES> quanta;
    mpz_class miss; // |total - target| times the target's denominator
};

// Whether a is preferred to b when both use as many measures: closer, then more in the larger units.
bool preferred(const Choice &a, const Choice &b)
{
    if (const int closer = cmp(a.miss, b.miss); closer != 0)
        return closer < 0;
    for (std::size_t i = 0; i < MOST_MEASURES; ++i)
        if (const int larger = cmp(a.quanta[i], b.quanta[i]); larger != 0)
            return larger > 0;
    return false;
}

QString choice_text(std::span<const KitchenMeasure> ladder, const Choice &choice)
{
    QStringList terms;
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        if (choice.quanta[i] == 0)
            continue;
        mpq_class amount(choice.quanta[i], ladder[i].size);
        amount.canonicalize();
        terms << to_pretty_fraction(amount) + u' ' +
                shown_unit_word(amount > 1 ? ladder[i].plural : ladder[i].singular);
    }
    return terms.join(QStringLiteral(" + "));
}

// The measures of the ladder for target quanta (> 0) under the rule in the header, or nullopt when
// nothing is within 10%.
std::optional<QString> ladder_text(std::span<const KitchenMeasure> ladder, const mpq_class &target)
{
    const mpz_class &numerator = target.get_num();
    const mpz_class &denominator = target.get_den();
    std::optional<Choice> best;
    auto consider = [&](Choice choice) {
        mpz_class total = 0;
        for (const mpz_class &quanta : choice.quanta)
            total += quanta;
        choice.miss = abs(total * denominator - numerator);
        if (choice.miss * 10 > numerator)
            return; // more than 10% off
        if (!best || preferred(choice, *best))
            best = std::move(choice);
    };
    for (std::size_t i = 0; i < ladder.size(); ++i)
        for (mpz_class &amount : amounts_near(ladder[i], target)) {
            Choice choice;
            choice.quanta[i] = std::move(amount);
            consider(std::move(choice));
        }
    if (best)
        return choice_text(ladder, *best);
    // A second measure only when no single one will do; then every pair competes.
    for (std::size_t j = 1; j < ladder.size(); ++j)
        for (const mpz_class &smaller : amounts_near(ladder[j], target))
            for (std::size_t i = 0; i < j; ++i)
                for (mpz_class &larger : amounts_near(ladder[i], target - smaller)) {
                    Choice choice;
                    choice.quanta[i] = std::move(larger);
                    choice.quanta[j] = smaller;
                    consider(std::move(choice));
                }
    if (!best)
        return std::nullopt;
    return choice_text(ladder, *best);
}

// Hundredths as a decimal without trailing zeros: 125 gives '1.25', 150 '1.5', 200 '2'.
QString hundredths_text(const mpz_class &hundredths)
{
    mpz_class whole;
    mpz_class rest;
    mpz_fdiv_qr_ui(whole.get_mpz_t(), rest.get_mpz_t(), hundredths.get_mpz_t(), 100);
    QString text = QString::fromStdString(whole.get_str());
    if (rest == 0)
        return text;
    const long cents = rest.get_si();
    text += u'.' + QString::number(cents / 10);
    if (cents % 10 != 0)
        text += QString::number(cents % 10);
    return text;
}

// Whole millilitres (grams) below 1000, else litres (kilograms) to the hundredth; nullopt when that
// is more than 10% off. amount is in ml (g) and above 0.
std::optional<QString> metric_text(const mpq_class &amount, ShownUnit small, ShownUnit large)
{
    const mpz_class whole = nearest_integer(amount);
    mpq_class shown;
    QString text;
    if (whole < 1000) {
        shown = whole;
        text = QString::fromStdString(whole.get_str()) + u' ' + shown_unit_word(small);
    } else {
        const mpz_class hundredths = nearest_integer(amount / 10);
        shown = hundredths * 10;
        text = hundredths_text(hundredths) + u' ' + shown_unit_word(large);
    }
    if (abs(shown - amount) * 10 > amount)
        return std::nullopt;
    return text;
}

// The nearest half, halfway to the whole number, never 0 for an amount above 0.
QString count_text(const mpq_class &amount, const QString &unit)
{
    mpz_class halves = nearest_integer(amount * 2);
    if (halves == 0)
        halves = 1;
    mpq_class shown(halves, 2);
    shown.canonicalize();
    return amount_with_unit_text(to_pretty_fraction(shown), unit);
}

// The system an amount of the given size is shown in.
UnitSystem shown_system(const ExactSize &size, Measures measures)
{
    switch (measures) {
    case Measures::metric:
        return size.is_volume() ? UnitSystem::metric_volume : UnitSystem::metric_weight;
    case Measures::us:
        return size.is_volume() ? UnitSystem::us_volume : UnitSystem::us_weight;
    case Measures::as_written:
    case Measures::kitchen:
        break;
    }
    return size.system;
}

} // namespace

QString measured_amount_text(const mpq_class &amount, const QString &unit, Measures measures)
{
    mpq_class exact = amount;
    exact.canonicalize();
    QString as_written = amount_with_unit_text(to_pretty_fraction(exact), unit);
    if (measures == Measures::as_written || sgn(exact) <= 0)
        return as_written;
    const std::optional<ExactSize> size = exact_unit_size(normalize_unit(unit));
    if (!size)
        return count_text(exact, unit);

    const mpq_class base = exact * exact_value(*size); // ml or g
    std::optional<QString> shown;
    // The system's smallest measure, for an amount that would read 0 as written.
    mpq_class in_smallest;
    ShownUnit smallest = ShownUnit::tsp;
    switch (shown_system(*size, measures)) {
    case UnitSystem::us_volume:
        shown = ladder_text(US_VOLUME, base / exact_value(US_CUP) * QUANTA_PER_CUP);
        in_smallest = base / exact_value(US_TEASPOON);
        break;
    case UnitSystem::metric_volume:
        shown = metric_text(base, ShownUnit::ml, ShownUnit::l);
        in_smallest = base;
        smallest = ShownUnit::ml;
        break;
    case UnitSystem::us_weight:
        shown = ladder_text(US_WEIGHT, base / exact_value(POUND) * QUANTA_PER_POUND);
        in_smallest = base / exact_value(OUNCE_WEIGHT);
        smallest = ShownUnit::oz_wt;
        break;
    case UnitSystem::metric_weight:
        shown = metric_text(base, ShownUnit::g, ShownUnit::kg);
        in_smallest = base;
        smallest = ShownUnit::g;
        break;
    case UnitSystem::none:
        break;
    }
    if (shown)
        return *shown;
    // A kitchen fraction reads 0 for amounts up to 1/32; then the smallest unit says more.
    if (exact <= mpq_class(1, 32) && in_smallest > mpq_class(1, 32))
        return to_pretty_fraction(in_smallest) + u' ' + shown_unit_word(smallest);
    return as_written;
}

} // namespace recipe
