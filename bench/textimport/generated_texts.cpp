/*
 * Builds synthetic recipe texts of a requested length in characters for the import benchmarks. The
 * cookbook generator cycles through fixed tables of markers, amounts, units, names, servings lines
 * and method sentences. Most of the adversarial generators repeat one chunk through fill_to
 * between a fixed head and tail. Each generator stops near the requested size rather than exactly
 * on it.
 */
#include "generated_texts.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Every unit word and spelling the reader knows, and a few it does not.
constexpr std::array UNITS{
    u"cups",        u"cup",         u"c",           u"tbsp",       u"tablespoons", u"tablespoon",
    u"tbs",         u"tsp",         u"teaspoons",   u"teaspoon",   u"t",           u"T",
    u"oz",          u"fl oz",       u"fl. oz",      u"fl.oz",      u"floz",        u"fluid ounces",
    u"fluid ounce", u"fluidounces", u"pt",          u"pints",      u"pint",        u"qt",
    u"quarts",      u"quart",       u"gal",         u"gallons",    u"gallon",      u"lb",
    u"lbs",         u"pounds",      u"pound",       u"g",          u"grams",       u"gram",
    u"kg",          u"ml",          u"milliliters", u"milliliter", u"l",           u"liters",
    u"liter",       u"pinch",       u"pinches",     u"clove",      u"cloves",      u"can",
    u"cans",        u"package",     u"packages",    u"stick",      u"sticks",      u"large",
    u"handful",
};
constexpr std::array AMOUNTS{
    u"2",    u"1 1/2", u"3/4", u"0.5",   u"1.5 1/2", u"12", u"250", u"1/3", u"1", u"4",     u"2 1/4", u"1/8",
    u"0.25", u"10",    u"3",   u"5 1/2", u"1.25",    u"6",  u"100", u"2/3", u"8", u"1 3/4", u"0.75",  u"500",
};
constexpr std::array NAMES{
    u"all-purpose flour",
    u"whole milk",
    u"granulated sugar",
    u"unsalted butter, softened",
    u"eggs",
    u"vanilla extract",
    u"fine sea salt",
    u"chicken stock",
    u"garlic, minced",
    u"tomatoes - chopped",
    u"olive oil",
    u"baking powder",
};
constexpr std::array MARKERS{u"", u"- ", u"* ", u"• ", u"-"};
constexpr std::array METHOD{
    u"Preheat the oven and grease a loaf tin with a little butter.",
    u"Whisk the dry ingredients together in a large bowl until evenly combined.",
    u"350 degrees for 20 minutes, or until a skewer comes out clean.",
    u"1. Stir in the wet ingredients and fold gently; do not overmix the batter.",
    u"Leave to cool for 10 minutes before slicing and serving warm.",
};
constexpr std::array SERVINGS{u"Serves 4", u"Servings: 6", u"Makes 12 muffins, serves 6-8", u"SERVINGS:2"};

// Repeats unit as many whole times as fit between head and tail, and at least once even when head
// and tail alone exceed size. For digits_and_spaces_line at 1 MB this gives (1048576 - 9 - 16) / 3
// = 349517 repeats of "12 ", for 1048576 characters in all.
QString fill_to(const QString &head, const QString &unit, const QString &tail, qsizetype size)
{
    const qsizetype repeats = std::max<qsizetype>(1, (size - head.size() - tail.size()) / unit.size());
    return head + unit.repeated(repeats) + tail;
}

} // namespace

QString generated_cookbook(qsizetype size)
{
    QString text;
    // The size is only checked after each whole recipe, so the text overruns size by up to one
    // recipe; the extra 1024 gives room for that overrun.
    text.reserve(size + 1024);
    text += u"The Big Family Cookbook\n\n"_s;
    std::size_t line = 0;
    for (int recipe = 0; text.size() < size; ++recipe) {
        text += u"Ingredients:\n"_s;
        for (int i = 0; i < 8; ++i, ++line) {
            text += QStringView(MARKERS[line % MARKERS.size()]);
            text += QStringView(AMOUNTS[line % AMOUNTS.size()]);
            text += u' ';
            text += QStringView(UNITS[line % UNITS.size()]);
            text += u' ';
            text += QStringView(NAMES[line % NAMES.size()]);
            text += u'\n';
        }
        text += QStringView(SERVINGS[recipe % SERVINGS.size()]);
        text += u"\n\nMethod\n"_s;
        for (const char16_t *sentence : METHOD) {
            text += QStringView(sentence);
            text += u'\n';
        }
        text += u"3 cups water\n\n"_s; // an amount line outside any section
    }
    return text;
}

QString digits_and_spaces_line(qsizetype size)
{
    return fill_to(u"Omelette\n"_s, u"12 "_s, u"eggs\n1 cup milk\n"_s, size);
}

QString long_fraction_digits(qsizetype size)
{
    return fill_to(u"Bread\n1."_s, u"9"_s, u" cups flour\n"_s, size);
}

QString servings_words_and_whitespace(qsizetype size)
{
    // One repeat unit is 411 characters long: the word, 200 spaces, a colon, 200 tabs and "few ".
    const QString decoy = u"Serves"_s + QString(200, u' ') + u':' + QString(200, u'\t') + u"few "_s;
    return fill_to(u"Feast\n"_s, decoy, u"serves 3\n1 cup rice\n"_s, size);
}

QString distinct_amounts(qsizetype size)
{
    QString text = u"Big Batch\n"_s;
    text.reserve(size + 64);
    // Each line's whole number is i, and its fraction cycles with period 63. For example, i = 1
    // gives "1 2/9 cups water", with numerators from 1 to 7 over denominators from 8 to 16.
    for (int i = 1; text.size() < size; ++i)
        text += u"%1 %2/%3 cups water\n"_s.arg(i).arg(i % 7 + 1).arg(i % 9 + 8);
    return text;
}

QString many_short_lines(qsizetype size)
{
    // There is no tail, so the text ends with the last repeat's "Stir." line.
    return fill_to(u"Big Batch\n"_s, u"1 tbsp oil\nStir.\n"_s, QString(), size);
}
