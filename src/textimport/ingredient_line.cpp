#include "ingredient_line.h"

#include "amount_pattern.h"
#include "amounts.h"
#include "text_scan.h"
#include "unicode_text.h"
#include "unit_words.h"
#include "vulgar_fractions.h"

namespace recipe {

namespace {

bool is_list_marker(QChar c) noexcept
{
    return c == u'-' || c == u'*' || c == u'•';
}

bool is_name_edge(QChar c) noexcept
{
    return c == u' ' || c == u'-';
}

// The trimmed line without its leading list markers and the whitespace behind them.
QStringView without_markers(QStringView line) noexcept
{
    line = trimmed_view(line);
    qsizetype markers = 0;
    while (markers < line.size() && is_list_marker(line[markers]))
        ++markers;
    return trimmed_view(line.sliced(markers));
}

// Whether collapsing whitespace would change the text. Most lines already use single spaces, and
// checking first spares them a copy.
bool needs_collapse(QStringView text) noexcept
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ' ? i + 1 < text.size() && is_whitespace(text[i + 1].unicode()) : is_whitespace(c))
            return true;
    }
    return false;
}

QStringView strip_name_edges(QStringView name) noexcept
{
    while (!name.isEmpty() && is_name_edge(name.front()))
        name = name.sliced(1);
    while (!name.isEmpty() && is_name_edge(name.back()))
        name.chop(1);
    return name;
}

// The line as the reader reads it: without list markers, each whitespace run one space. `storage`
// holds the text when it had to change.
QStringView cleaned(QStringView line, QString &storage)
{
    QStringView text = without_markers(line);
    if (needs_collapse(text)) {
        storage = collapse_whitespace(text);
        text = storage;
    }
    return text;
}

bool is_range_dash(QChar c) noexcept
{
    return c == u'-' || c == u'\u2013' || c == u'\u2014';
}

// Whether a second amount follows the amount that ends at amount_end in a cleaned line: a dash or
// the word 'to', then a digit.
bool range_follows(QStringView text, qsizetype amount_end) noexcept
{
    // In a cleaned line one space follows the amount.
    qsizetype i = amount_end + 1;
    if (i < text.size() && is_range_dash(text[i])) {
        ++i;
    } else {
        const qsizetype word_end = caseless_word_end(text, i, u"to");
        if (word_end < 0 || !is_whitespace_at(text, word_end))
            return false;
        i = word_end;
    }
    i = whitespace_run_end(text, i);
    return digit_run_end(text, i) > i;
}

// The ingredient of a line, cleaned once for every check; with refuse_ranges, a line that starts
// with a range of amounts is none.
std::optional<Ingredient> read_line(QStringView line, bool refuse_ranges)
{
    QString collapsed;
    const QStringView text = cleaned(line, collapsed);

    // In a cleaned line the whitespace behind the amount and the unit is one space.
    const std::optional<qsizetype> amount_end = amount_end_before_whitespace(text);
    if (!amount_end || (refuse_ranges && range_follows(text, *amount_end)))
        return std::nullopt;
    const qsizetype unit_start = *amount_end + 1;
    const qsizetype unit_end = unit_word_end(text, unit_start);
    const qsizetype name_start = unit_end >= 0 ? unit_end + 1 : unit_start;

    const QStringView name = strip_name_edges(text.sliced(name_start));
    if (name.isEmpty())
        return std::nullopt;
    // The amount text is never blank or padded, so the amount reader is used without
    // parse_fraction_text's trimming and blank check. It fails only on a zero denominator or a
    // value beyond the double range; the line is then no ingredient.
    const std::optional<double> amount = amount_text_value(text.first(*amount_end));
    if (!amount)
        return std::nullopt;

    const QStringView unit = unit_end >= 0 ? text.sliced(unit_start, unit_end - unit_start) : QStringView();
    return Ingredient{name.toString(), NumberValue::floating(*amount), unit.toString()};
}

} // namespace

std::optional<Ingredient> parse_ingredient_line(QStringView line)
{
    return read_line(line, false);
}

bool starts_with_amount_range(QStringView line)
{
    QString storage;
    const QStringView text = cleaned(line, storage);
    const std::optional<qsizetype> amount_end = amount_end_before_whitespace(text);
    return amount_end && range_follows(text, *amount_end);
}

std::optional<Ingredient> read_recipe_ingredient(QStringView line)
{
    if (!has_fraction_characters(line))
        return read_line(line, true);
    return read_line(spell_out_fractions(line), true);
}

std::optional<Ingredient> read_spelt_out_ingredient(QStringView line)
{
    return read_line(line, true);
}

bool starts_like_an_ingredient(QStringView line)
{
    // Most lines that are no ingredient start with a letter: they need no cleaning.
    const QStringView bare = without_markers(line);
    if (bare.isEmpty() || (digit_run_end(bare, 0) == 0 && !has_fraction_characters(bare.first(1))))
        return false;
    QString spelt_out;
    if (has_fraction_characters(line)) {
        spelt_out = spell_out_fractions(line);
        line = spelt_out;
    }
    QString collapsed;
    const QStringView text = cleaned(line, collapsed);
    if (amount_end_before_whitespace(text))
        return true;
    // '2-3 cloves': a range written without spaces.
    const qsizetype dash = digit_run_end(text, 0);
    if (dash == 0 || dash >= text.size() || !is_range_dash(text[dash]))
        return false;
    const qsizetype second = digit_run_end(text, dash + 1);
    return second > dash + 1 && is_whitespace_at(text, second);
}

} // namespace recipe
