/*
 * Builds the reference patterns from shared pieces. AMOUNT, UNIT and the whitespace class are
 * placed into each full pattern through arg(), and each pattern is compiled once, as a
 * function-local static, by pattern(). parse_ingredient_line() cleans the line before matching,
 * then turns the captured amount text into a number through recipe::amount_text_value().
 */
#include "regex_reference.h"

#include "amounts.h"
#include "unicode_text.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace regex_reference {

namespace {

const QString WS = QString::fromUtf16(recipe::WHITESPACE_CLASS);
// This is a decimal, optionally followed by whitespace and a fraction, or a bare fraction.
const QString AMOUNT = uR"(\d+(?:\.\d+)?(?:%1+\d+/\d+)?|\d+/\d+)"_s.arg(WS);
// Alternatives are tried in order, but the whitespace required after the unit makes the engine
// back off to a longer form: for '2 lbs beef', 'lb' fails on 's' and 'lbs' matches.
const QString UNIT =
    uR"(cups|cup|c|tbsp|tablespoons|tablespoon|tbs|tsp|teaspoons|teaspoon|t|oz|fl\.?%1*oz|fluid%1*ounces|)"
    uR"(fluid%1*ounce|pt|pints|pint|qt|quarts|quart|gal|gallons|gallon|lb|lbs|pounds|pound|g|grams|gram|kg|)"
    uR"(ml|milliliters|milliliter|l|liters|liter|pinch|pinches|clove|cloves|can|cans|package|packages|)"
    uR"(stick|sticks)"_s.arg(WS);

QRegularExpression pattern(const QString &text)
{
    // Unicode properties let \d match any decimal digit, such as Arabic-Indic ones, and
    // case-insensitive matching lets units match in any case.
    return QRegularExpression(
        text, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

bool is_amount_line(const QString &trimmed_line)
{
    // Anchored only at the start: an amount, whitespace, then at least one more character of any
    // kind.
    static const QRegularExpression amount_line = pattern(u"^(?:%1)%2+.+"_s.arg(AMOUNT, WS));
    return amount_line.match(trimmed_line).hasMatch();
}

std::optional<recipe::Ingredient> parse_ingredient_line(const QString &line)
{
    static const QRegularExpression markers = pattern(u"^[\\-*•]+"_s);
    static const QRegularExpression leading_space = pattern(u"^%1+"_s.arg(WS));
    static const QRegularExpression space_run = pattern(u"%1+"_s.arg(WS));
    // The optional unit group is tried first; if taking a unit leaves no name, the engine drops
    // it, so '2 cups' gives no unit and the name 'cups'.
    static const QRegularExpression ingredient = pattern(u"^(%1)(?:%2+(%3))?%2+(.+)$"_s.arg(AMOUNT, WS, UNIT));
    static const QRegularExpression name_edges = pattern(u"^[ \\-]+|[ \\-]+$"_s);

    QString cleaned = recipe::trimmed(line);
    // Markers are removed once and only at the very start, so '- - 2 cups' keeps its second hyphen
    // and does not match.
    cleaned.remove(markers);
    cleaned.remove(leading_space);
    // From here on every whitespace run is one space, so the whitespace runs in the pattern meet a
    // single space.
    cleaned.replace(space_run, u" "_s);

    const QRegularExpressionMatch match = ingredient.match(cleaned);
    if (!match.hasMatch())
        return std::nullopt;
    QString name = match.captured(3);
    name.remove(name_edges);
    const std::optional<double> amount = recipe::amount_text_value(match.captured(1));
    // An amount text such as '1/0' matches the pattern but has no value, so no ingredient is
    // returned.
    if (name.isEmpty() || !amount)
        return std::nullopt;
    return recipe::Ingredient{name, recipe::NumberValue::floating(*amount), match.captured(2)};
}

std::optional<QString> servings_number_text(const QString &line)
{
    // Not anchored: this finds the first 'serves', 'serving' or 'servings' anywhere in the line,
    // followed by an optional ':' or '-', then the number.
    static const QRegularExpression servings = pattern(u"serv(?:es|ings?)%1*[:\\-]?%1*(\\d+(?:\\.\\d+)?)"_s.arg(WS));
    const QRegularExpressionMatch match = servings.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace regex_reference
