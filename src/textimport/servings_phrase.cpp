#include "servings_phrase.h"

#include "amounts.h"
#include "text_scan.h"

#include <limits>

namespace recipe {

namespace {

// End of 'serves', 'servings' or 'serving' at i, or -1. Whether 'servings' or 'serving' is taken
// makes no difference: a trailing 's' could never be followed by the number directly.
qsizetype servings_word_end(QStringView line, qsizetype i) noexcept
{
    i = caseless_word_end(line, i, u"serv");
    if (i < 0)
        return -1;
    if (const qsizetype es = caseless_word_end(line, i, u"es"); es >= 0)
        return es;
    const qsizetype ing = caseless_word_end(line, i, u"ing");
    if (ing < 0)
        return -1;
    const qsizetype ings = caseless_word_end(line, ing, u"s");
    return ings >= 0 ? ings : ing;
}

// The number of a phrase whose word ends at i, or nullopt. Each whitespace run is taken whole;
// a regex would try every split of it, which is quadratic on long runs without changing the
// result. The scan stops at the first character that is neither whitespace nor the one separator,
// so the scans of different phrases never overlap and a whole line costs linear time.
std::optional<QStringView> number_after_word(QStringView line, qsizetype i) noexcept
{
    i = whitespace_run_end(line, i);
    if (i < line.size() && (line[i] == u':' || line[i] == u'-'))
        i = whitespace_run_end(line, i + 1);
    const qsizetype start = i;
    i = digit_run_end(line, i);
    if (i == start)
        return std::nullopt;
    if (i < line.size() && line[i] == u'.') {
        const qsizetype decimals = digit_run_end(line, i + 1);
        if (decimals > i + 1)
            i = decimals;
    }
    return line.sliced(start, i - start);
}

} // namespace

std::optional<QStringView> servings_number_text(QStringView line) noexcept
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (case_folded(line[i].unicode()) != u's')
            continue;
        const qsizetype word_end = servings_word_end(line, i);
        if (word_end < 0)
            continue;
        if (const std::optional<QStringView> number = number_after_word(line, word_end))
            return number;
    }
    return std::nullopt;
}

double servings_number_value(QStringView number)
{
    // The text is a plain decimal by construction, so the only failure is a value beyond range.
    return decimal_number_value(number).value_or(std::numeric_limits<double>::infinity());
}

std::optional<double> first_servings_number(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype end = digit_run_end(text, i);
        if (end == i)
            continue;
        if (end < text.size() && text[end] == u'.') {
            const qsizetype decimals = digit_run_end(text, end + 1);
            if (decimals > end + 1)
                end = decimals;
        }
        return servings_number_value(text.sliced(i, end - i));
    }
    return std::nullopt;
}

} // namespace recipe
