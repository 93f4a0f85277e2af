/*
 * Table tests for the plain-text ingredient reader. Four parts are covered:
 * parse_ingredient_line(), is_amount_line(), spell_out_fractions(), and read_recipe_ingredient()
 * with starts_like_an_ingredient(). Each '_data' slot lists rows, and the matching slot fetches
 * one row and compares. Ingredients are compared through describe(), so a single string checks the
 * amount's kind and value, the unit text as written, and the name.
 */
#include "textimport_test.h"

#include "amount_pattern.h"
#include "ingredient_description.h"
#include "ingredient_line.h"
#include "vulgar_fractions.h"

#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;

void TextImportTest::ingredient_line_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // describe() of the ingredient; empty for none

    // Amounts read from lines are floating, so whole numbers show as '2.0'.
    QTest::newRow("unit and name") << u"2 cups flour"_s << u"2.0|cups|flour"_s;
    QTest::newRow("mixed number") << u"1 1/2 cups milk"_s << u"1.5|cups|milk"_s;
    // The decimal and the fraction are added: 1.5 + 1/2 gives 2.0.
    QTest::newRow("decimal plus fraction") << u"1.5 1/2 cups flour"_s << u"2.0|cups|flour"_s;
    QTest::newRow("fraction") << u"1/2 cup sugar"_s << u"0.5|cup|sugar"_s;
    QTest::newRow("capital T") << u"1 T salt"_s << u"1.0|T|salt"_s;
    QTest::newRow("fl. oz") << u"2 fl. oz vanilla"_s << u"2.0|fl. oz|vanilla"_s;
    QTest::newRow("fl.oz") << u"2 fl.oz vanilla"_s << u"2.0|fl.oz|vanilla"_s;
    QTest::newRow("floz") << u"2 floz vanilla"_s << u"2.0|floz|vanilla"_s;
    // The unit keeps its case as written, but the run of spaces inside it collapses to one.
    QTest::newRow("fluid ounces") << u"2 Fluid  Ounces milk"_s << u"2.0|Fluid Ounces|milk"_s;
    // The space between the two words of a unit may be absent.
    QTest::newRow("fluidounces") << u"2 fluidounces milk"_s << u"2.0|fluidounces|milk"_s;
    QTest::newRow("fluid ounce") << u"1 fluid ounce milk"_s << u"1.0|fluid ounce|milk"_s;
    QTest::newRow("cans") << u"2 cans tomatoes"_s << u"2.0|cans|tomatoes"_s;
    QTest::newRow("lbs after lb") << u"2 lbs beef"_s << u"2.0|lbs|beef"_s;
    QTest::newRow("upper case") << u"2 CUPS FLOUR"_s << u"2.0|CUPS|FLOUR"_s;
    QTest::newRow("no unit") << u"1 large egg"_s << u"1.0||large egg"_s;
    // A unit must be followed by whitespace, so 'g' does not split off from 'garlic'.
    QTest::newRow("g before a letter") << u"3 garlic cloves"_s << u"3.0||garlic cloves"_s;
    // 'c.' is not a unit, because the unit must be followed by whitespace, not '.'; the whole 'c.
    // flour' becomes the name.
    QTest::newRow("c. belongs to the name") << u"2 c. flour"_s << u"2.0||c. flour"_s;
    QTest::newRow("tsp. belongs to the name") << u"1 tsp. salt"_s << u"1.0||tsp. salt"_s;
    // The amount takes its longest form '1 1/2'; 'cups' is then needed as the name, so no unit is
    // read.
    QTest::newRow("longer amount beats unit") << u"1 1/2 cups"_s << u"1.5||cups"_s;
    QTest::newRow("unit needs a rest") << u"2 cups"_s << u"2.0||cups"_s;
    QTest::newRow("two-word unit needs a rest") << u"2 fl oz"_s << u"2.0||fl oz"_s;
    // Taking '2 1/2' would leave no name, so the amount backs off to '2' and '1/2' becomes the
    // name.
    QTest::newRow("mixed number alone") << u"2 1/2"_s << u"2.0||1/2"_s;
    QTest::newRow("decimal plus fraction alone") << u"1.5 1/2"_s << u"1.5||1/2"_s;
    QTest::newRow("zero") << u"0 cups water"_s << u"0.0|cups|water"_s;
    QTest::newRow("hyphens around the name") << u"2 cups - flour -"_s << u"2.0|cups|flour"_s;
    // The name is empty once its hyphens are stripped, so no ingredient is read.
    QTest::newRow("name of hyphens only") << u"2 cups -"_s << QString();
    QTest::newRow("bullet") << u"• 1 tsp salt"_s << u"1.0|tsp|salt"_s;
    QTest::newRow("star") << u"* 3 eggs"_s << u"3.0||eggs"_s;
    // The leading hyphen is removed as a list marker, so '-2' never reads as a negative amount.
    QTest::newRow("leading hyphen is a marker") << u"-2 cups flour"_s << u"2.0|cups|flour"_s;
    QTest::newRow("run of mixed markers") << u"-*•  2 cups flour"_s << u"2.0|cups|flour"_s;
    // Only the first marker and the space after it are removed, so the line still starts with '-'
    // and has no amount.
    QTest::newRow("markers after a space stay") << u"- - 2 cups flour"_s << QString();
    // The pattern matches '1/0', but the amount has no value.
    QTest::newRow("zero denominator") << u"1/0 cup x"_s << QString();
    QTest::newRow("second solidus") << u"1/2/3 cup x"_s << QString();
    QTest::newRow("no space after amount") << u"12eggs"_s << QString();
    // The comma is not part of an amount, and '1' is not followed by whitespace.
    QTest::newRow("decimal comma") << u"1,5 cups milk"_s << QString();
    // A vulgar fraction is not a digit for this reader; read_recipe_ingredient spells it out
    // first, as the rows below show.
    QTest::newRow("vulgar fraction") << u"½ cup sugar"_s << QString();
    // A decimal needs digits after its point, and '1' is followed by '.', not whitespace.
    QTest::newRow("numbered step") << u"1. Preheat oven"_s << QString();
    QTest::newRow("tab and no-break space") << u"2\tcups\u00A0flour"_s << u"2.0|cups|flour"_s;
    QTest::newRow("whitespace runs collapse")
        << u" 1 \u3000 1/2\u2003cups  brown \u001F sugar "_s << u"1.5|cups|brown sugar"_s;
    // Any decimal digit counts: Arabic-Indic one and one half give 1.5.
    QTest::newRow("Arabic-Indic digits") << u"\u0661 \u0661/\u0662 cups flour"_s << u"1.5|cups|flour"_s;
    QTest::newRow("full-width digits") << u"\uFF11\uFF12 g sugar"_s << u"12.0|g|sugar"_s;
    // The digit is a surrogate pair in UTF-16 and is still read as a digit, giving 3.5.
    QTest::newRow("digit outside the BMP") << u"\U0001D7D1.5 cups flour"_s << u"3.5|cups|flour"_s;
    // Case-insensitive matching folds the Kelvin sign so the unit matches 'kg', while the captured
    // unit keeps the original character.
    QTest::newRow("Kelvin sign folds to k") << u"1 \u212Ag flour"_s << u"1.0|\u212Ag|flour"_s;
    QTest::newRow("long s folds to s") << u"2 \u017Fticks butter"_s << u"2.0|\u017Fticks|butter"_s;
    // Dotless i does not fold to 'i', so no unit matches and the word joins the name.
    QTest::newRow("dotless i is no i") << u"1 p\u0131nch salt"_s << u"1.0||p\u0131nch salt"_s;
}

void TextImportTest::ingredient_line()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const std::optional<Ingredient> ingredient = parse_ingredient_line(line);
    QCOMPARE(ingredient ? describe(*ingredient) : QString(), expected);
}

void TextImportTest::amount_line_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("expected");

    // An amount line needs only an amount, whitespace and something after; what follows need not
    // be an ingredient.
    QTest::newRow("amount and words") << u"350 degrees for 20 minutes"_s << true;
    QTest::newRow("mixed number alone") << u"2 1/2"_s << true;
    QTest::newRow("decimal plus fraction alone") << u"1.5 1/2"_s << true;
    QTest::newRow("tab") << u"3\teggs"_s << true;
    QTest::newRow("wide whitespace run") << u"3 \u3000\u00A0eggs"_s << true;
    QTest::newRow("Arabic-Indic digit") << u"\u0663 eggs"_s << true;
    QTest::newRow("digit outside the BMP") << u"\U0001D7D1 eggs"_s << true;
    QTest::newRow("numbered step") << u"1. Preheat"_s << false;
    // A fraction or a decimal with nothing after it is not an amount line.
    QTest::newRow("fraction alone") << u"1/2"_s << false;
    QTest::newRow("decimal alone") << u"1.5"_s << false;
    QTest::newRow("solidus without denominator") << u"1/ cup"_s << false;
    // No markers are stripped here, unlike in parse_ingredient_line, so a leading hyphen fails.
    QTest::newRow("list marker") << u"- 2 cups flour"_s << false;
    QTest::newRow("no space") << u"12eggs"_s << false;
    // A superscript two is not a decimal digit.
    QTest::newRow("superscript") << u"\u00B2 cups"_s << false;
}

void TextImportTest::amount_line()
{
    QFETCH(QString, line);
    QFETCH(bool, expected);
    QCOMPARE(is_amount_line(line), expected);
}

void TextImportTest::spelt_out_fractions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Each vulgar fraction becomes 'n/d'.
    QTest::newRow("alone") << u"\u00bd cup sugar"_s << u"1/2 cup sugar"_s;
    // A space is added when a digit comes right before the vulgar fraction.
    QTest::newRow("after a whole number") << u"1\u00bd cups"_s << u"1 1/2 cups"_s;
    // When a space already comes before the vulgar fraction, no further space is added.
    QTest::newRow("after a space") << u"2 \u00be cup"_s << u"2 3/4 cup"_s;
    QTest::newRow("every vulgar fraction")
        << u"\u00bc \u00be \u2150 \u2151 \u2152 \u2153 \u2154 \u2155 \u2156 \u2157 \u2158 \u2159 \u215a \u215b \u215c "
           "\u215d \u215e"_s
        << u"1/4 3/4 1/7 1/9 1/10 1/3 2/3 1/5 2/5 3/5 4/5 1/6 5/6 1/8 3/8 5/8 7/8"_s;
    // The fraction slash between two digits becomes '/'.
    QTest::newRow("fraction slash") << u"1\u20442 cup"_s << u"1/2 cup"_s;
    // Superscript digits over subscript digits with a fraction slash become a fraction, set apart
    // from the whole number 3 by a space.
    QTest::newRow("superscript over subscript") << u"3\u00b9\u2044\u2084 cups"_s << u"3 1/4 cups"_s;
    // A superscript that does not start such a fraction is left unchanged, including before an
    // ASCII '/'.
    QTest::newRow("a lone superscript stays")
        << u"2 m\u00b2 of dough, x\u00b2/y"_s << u"2 m\u00b2 of dough, x\u00b2/y"_s;
}

void TextImportTest::spelt_out_fractions()
{
    QFETCH(QString, text);
    QTEST(spell_out_fractions(text), "expected");
}

void TextImportTest::recipe_ingredient_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // describe() of the ingredient; empty for none
    // The starts_like_one column is checked against starts_like_an_ingredient on the same line,
    // which can be true even when no ingredient is read.
    QTest::addColumn<bool>("starts_like_one");

    QTest::newRow("plain line") << u"2 cups flour"_s << u"2.0|cups|flour"_s << true;
    QTest::newRow("vulgar fraction alone") << u"\u00bc cup sugar"_s << u"0.25|cup|sugar"_s << true;
    QTest::newRow("vulgar fraction after a whole number") << u"1\u00bd cups water"_s << u"1.5|cups|water"_s << true;
    // The superscript-over-subscript form is spelled out to 1/2 before reading, giving 0.5.
    QTest::newRow("superscript over subscript") << u"\u00b9\u2044\u2082 tsp salt"_s << u"0.5|tsp|salt"_s << true;
    // The marker is removed and the fraction spelled out, so the line reads as 3/4 cup milk.
    QTest::newRow("marker before a fraction") << u"- \u00be cup milk"_s << u"0.75|cup|milk"_s << true;
    // A range gives no ingredient at all, but the line still starts like one.
    QTest::newRow("range with to") << u"2 to 3 sprigs thyme"_s << QString() << true;
    QTest::newRow("range with To and a mixed number") << u"1 1/2 To 2 cups stock"_s << QString() << true;
    QTest::newRow("range with a spaced hyphen") << u"2 - 3 cloves garlic"_s << QString() << true;
    QTest::newRow("range with a spaced en dash") << u"2 \u2013 3 cloves garlic"_s << QString() << true;
    QTest::newRow("range with an em dash, no space after") << u"2 \u20143 cloves garlic"_s << QString() << true;
    QTest::newRow("range of fractions") << u"\u00bd to \u00be cup sugar"_s << QString() << true;
    // A hyphen without spaces between two numbers is also a range.
    QTest::newRow("range without spaces") << u"2-3 cloves garlic"_s << QString() << true;
    // 'to' only makes a range as a whole word followed by a number.
    QTest::newRow("to begins a word") << u"2 tomatoes"_s << u"2.0||tomatoes"_s << true;
    QTest::newRow("to without a number after it") << u"1 to taste"_s << u"1.0||to taste"_s << true;
    // A hyphen with no number after it is no range; it is stripped from the edges of the name.
    QTest::newRow("hyphen without a number after it") << u"2 cups - flour"_s << u"2.0|cups|flour"_s << true;
    QTest::newRow("numbered step") << u"1. Preheat the oven"_s << QString() << false;
    // Numbered steps end the number with '.' or ')' and do not start like an ingredient.
    QTest::newRow("numbered step with a parenthesis") << u"2) Mix"_s << QString() << false;
    QTest::newRow("no amount") << u"salt to taste"_s << QString() << false;
    // A lone superscript is not spelled out, so the line has no amount.
    QTest::newRow("a lone superscript") << u"\u00b2 cups"_s << QString() << false;
}

void TextImportTest::recipe_ingredient()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QFETCH(bool, starts_like_one);
    // Both functions get the raw line; any spelling out of fractions happens inside them.
    const std::optional<Ingredient> ingredient = read_recipe_ingredient(line);
    QCOMPARE(ingredient ? describe(*ingredient) : QString(), expected);
    QCOMPARE(starts_like_an_ingredient(line), starts_like_one);
}
