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

QStringView strip_name_edges(QStringView name) noexcept
{
    while (!name.isEmpty() && is_name_edge(name.front()))
        name = name.sliced(1);
    while (!name.isEmpty() && is_name_edge(name.back()))
        name.chop(1);
    return name;
}

} // namespace

QString clean_ingredient_line(QStringView line)
{
    line = trimmed_view(line);
    qsizetype markers = 0;
    while (markers < line.size() && is_list_marker(line[markers]))
        ++markers;
    return collapse_whitespace(trimmed_view(line.sliced(markers)));
}

std::optional<Ingredient> parse_ingredient_line(QStringView line)
{
    const QString cleaned = clean_ingredient_line(line);
    const QStringView text(cleaned);

    // In a cleaned line the whitespace behind the amount and the unit is one space.
    const std::optional<qsizetype> amount_end = amount_end_before_whitespace(text);
    if (!amount_end)
        return std::nullopt;
    const qsizetype unit_end = unit_word_end(text, *amount_end + 1);
    const qsizetype unit_start = *amount_end + 1;
    const qsizetype name_start = unit_end >= 0 ? unit_end + 1 : unit_start;

    const QStringView name = strip_name_edges(text.sliced(name_start));
    if (name.isEmpty())
        return std::nullopt;
    // The amount is plain digits, points, a solidus and one space, so reading it fails only on a
    // zero denominator or a value beyond the double range; the line is then no ingredient.
    const std::optional<double> amount = amount_text_value(text.first(*amount_end));
    if (!amount)
        return std::nullopt;

    const QStringView unit = unit_end >= 0 ? text.sliced(unit_start, unit_end - unit_start) : QStringView();
    return Ingredient{name.toString(), NumberValue::floating(*amount), unit.toString()};
}

} // namespace recipe
