#include "amount_pattern.h"

#include "text_scan.h"

#include <array>

namespace recipe {

namespace {

constexpr qsizetype NO_MATCH = -1;

// '/' and digits starting at i.
qsizetype solidus_digits_end(QStringView line, qsizetype i) noexcept
{
    if (i >= line.size() || line[i] != u'/')
        return NO_MATCH;
    const qsizetype end = digit_run_end(line, i + 1);
    return end > i + 1 ? end : NO_MATCH;
}

// Whitespace, digits, '/' and digits starting at i: the fraction of a mixed number.
qsizetype mixed_fraction_end(QStringView line, qsizetype i) noexcept
{
    const qsizetype digits = whitespace_run_end(line, i);
    if (digits == i)
        return NO_MATCH;
    const qsizetype solidus = digit_run_end(line, digits);
    if (solidus == digits)
        return NO_MATCH;
    return solidus_digits_end(line, solidus);
}

} // namespace

std::optional<qsizetype> amount_end_before_whitespace(QStringView line) noexcept
{
    const qsizetype whole = digit_run_end(line, 0);
    if (whole == 0)
        return std::nullopt;

    // Candidate ends in the order the alternatives are tried. A shorter digit run never helps:
    // it would leave a digit where the pattern needs a point, a solidus or whitespace.
    std::array<qsizetype, 5> candidates;
    candidates.fill(NO_MATCH);
    if (whole < line.size() && line[whole] == u'.') {
        const qsizetype decimals = digit_run_end(line, whole + 1);
        if (decimals > whole + 1) {
            candidates[0] = mixed_fraction_end(line, decimals);
            candidates[1] = decimals;
        }
    }
    candidates[2] = mixed_fraction_end(line, whole);
    candidates[3] = whole;
    candidates[4] = solidus_digits_end(line, whole);

    for (const qsizetype end : candidates)
        if (end != NO_MATCH && is_whitespace_at(line, end))
            return end;
    return std::nullopt;
}

bool is_amount_line(QStringView line) noexcept
{
    // A trimmed line never ends in whitespace, so whitespace after the amount always has a
    // character behind it.
    return amount_end_before_whitespace(line).has_value();
}

} // namespace recipe
