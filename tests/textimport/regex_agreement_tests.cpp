/*
 * Checks the hand-written line matchers against a backtracking regex reference. A seeded LineMaker
 * builds 20,000 random lines, and for each one parse_ingredient_line, is_amount_line and
 * servings_number_text must agree with their regex_reference counterparts. The fixed seed makes
 * every run produce the same lines, so a failing line can be reproduced.
 */
#include "textimport_test.h"

#include "amount_pattern.h"
#include "ingredient_description.h"
#include "ingredient_line.h"
#include "regex_reference.h"
#include "servings_phrase.h"
#include "unicode_text.h"

#include <QRandomGenerator>
#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;

namespace {

// Lines are built from pieces that meet at the patterns' decision points: digits of several
// scripts, points, solidi, separators, whitespace of several kinds, unit words and their
// prefixes, servings words, and letters that fold (or do not fold) to ASCII. Most lines follow
// the shape of an ingredient or servings line with parts dropped or doubled at random.
class LineMaker {
public:
    explicit LineMaker(quint32 seed)
        : random_(seed)
    { }

    // Each of three shapes is picked with equal chance; the third is 1 to 9 pieces of anything,
    // since the upper bound of bounded is exclusive.
    QString line()
    {
        switch (random_.bounded(3)) {
        case 0:
            return ingredient_like();
        case 1:
            return servings_like();
        default:
            return any_of(ANY, random_.bounded(1, 10));
        }
    }

private:
    static inline const QStringList DIGITS{u"1"_s, u"2"_s, u"0"_s, u"\u0663"_s, u"\uFF11"_s, u"\U0001D7D1"_s};
    // The plain space is listed twice so it is drawn more often than the rarer whitespace kinds.
    static inline const QStringList SPACES{u" "_s, u" "_s, u"\t"_s, u"\u00A0"_s, u"\u2003"_s, u"\u001F"_s};
    static inline const QStringList MARKERS{u"-"_s, u"*"_s, u"•"_s, u"- "_s, u"--"_s};
    // Includes letters that case-fold to ASCII (Kelvin sign, long s) beside one that does not
    // (dotless i), to test folding at unit boundaries.
    static inline const QStringList UNITS{
        u"cups"_s,   u"cup"_s,   u"c"_s,          u"C"_s,       u"c."_s,          u"tbsp"_s,  u"T"_s,
        u"t"_s,      u"tsp."_s,  u"oz"_s,         u"fl"_s,      u"fl."_s,         u"fluid"_s, u"ounce"_s,
        u"ounces"_s, u"g"_s,     u"garlic"_s,     u"lb"_s,      u"lbs"_s,         u"l"_s,     u"ml"_s,
        u"can"_s,    u"pinch"_s, u"p\u0131nch"_s, u"\u212Ag"_s, u"\u017Fticks"_s, u"sticks"_s};
    static inline const QStringList WORDS{u"serves"_s, u"Servings"_s,    u"SERVING"_s,       u"serv"_s,     u"es"_s,
                                          u"ings"_s,   u"\u017Ferves"_s, u"SERV\u0130NGS"_s, u"preserves"_s};
    static inline const QStringList ANY = DIGITS + SPACES + MARKERS + UNITS + WORDS +
        QStringList{u"."_s, u"/"_s, u":"_s, u"-"_s, u","_s, u"x"_s, u"flour"_s, u"\u00BD"_s};

    bool coin() { return random_.bounded(2) == 0; }
    QString maybe(const QString &text) { return coin() ? text : QString(); }
    QString one_of(const QStringList &list) { return list[random_.bounded(int(list.size()))]; }
    QString any_of(const QStringList &list, int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += one_of(list);
        return text;
    }
    QString digits() { return any_of(DIGITS, random_.bounded(1, 3)); }
    QString spaces() { return any_of(SPACES, random_.bounded(1, 3)); }

    // The digits are always present. Then come an optional decimal part, an optional mixed-number
    // fraction and an optional unit pair, each possibly partial, and 0 to 2 random pieces of
    // noise.
    QString ingredient_like()
    {
        QString line = maybe(one_of(MARKERS)) + maybe(spaces()) + digits();
        if (coin())
            line += maybe(u"."_s) + maybe(digits());
        if (coin())
            line += maybe(spaces()) + maybe(digits()) + maybe(u"/"_s) + maybe(digits());
        line += maybe(spaces());
        if (coin())
            line += one_of(UNITS) + maybe(u"."_s) + maybe(spaces()) + maybe(one_of(UNITS));
        return line + maybe(spaces()) + any_of(ANY, random_.bounded(0, 3));
    }

    // Up to two random pieces come before a servings word so a leftmost match can land inside or
    // after noise. The separator may be doubled, and the number is left out half the time.
    QString servings_like()
    {
        QString line = any_of(ANY, random_.bounded(0, 3)) + one_of(WORDS) + maybe(spaces());
        line += maybe(one_of({u":"_s, u"-"_s, u"::"_s})) + maybe(spaces());
        if (coin())
            line += digits() + maybe(u"."_s) + maybe(digits());
        return line + any_of(ANY, random_.bounded(0, 3));
    }

    QRandomGenerator random_;
};

// A missing match becomes 'none' so both matchers' results compare as text.
QString outcome(const std::optional<Ingredient> &ingredient)
{
    return ingredient ? describe(*ingredient) : u"none"_s;
}

} // namespace

void TextImportTest::matchers_agree_with_a_backtracking_regex()
{
    LineMaker maker(20'240'611);
    for (int round = 0; round < 20'000; ++round) {
        const QString line = maker.line();
        // The line leads each compared text, so a failure names it.
        const QString expected = line + u" => "_s + outcome(regex_reference::parse_ingredient_line(line));
        QCOMPARE(line + u" => "_s + outcome(parse_ingredient_line(line)), expected);
        // Both matchers get the same trimmed text, since is_amount_line is fed trimmed lines.
        const QString trimmed_line = trimmed(line);
        QCOMPARE(line + u" => "_s + (is_amount_line(trimmed_line) ? u"amount line"_s : u"other"_s),
                 line + u" => "_s + (regex_reference::is_amount_line(trimmed_line) ? u"amount line"_s : u"other"_s));
        // The two sides are compared as text, each with 'none' standing for no servings number.
        QCOMPARE(line + u" => "_s + servings_number_text(line).value_or(u"none").toString(),
                 line + u" => "_s + regex_reference::servings_number_text(line).value_or(u"none"_s));
    }
}
