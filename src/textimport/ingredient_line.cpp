#include "ingredient_line.h"

#include "amount_pattern.h"
#include "amounts.h"
#include "unicode_text.h"
#include "unit_words.h"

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

} // namespace

std::optional<Ingredient> parse_ingredient_line(QStringView line)
{
    QStringView text = without_markers(line);
    QString collapsed;
    if (needs_collapse(text)) {
        collapsed = collapse_whitespace(text);
        text = collapsed;
    }

    // In a cleaned line the whitespace behind the amount and the unit is one space.
    const std::optional<qsizetype> amount_end = amount_end_before_whitespace(text);
    if (!amount_end)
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

} // namespace recipe
