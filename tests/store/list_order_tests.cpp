#include "store_test.h"

#include "list_order.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace recipe;

void StoreTest::list_order_data()
{
    QTest::addColumn<QStringList>("map_order");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("case is ignored") << QStringList{u"banana"_s, u"Apple"_s, u"cherry"_s}
                                     << QStringList{u"Apple"_s, u"banana"_s, u"cherry"_s};
    QTest::newRow("equal lower-case forms keep map order") << QStringList{u"soup"_s, u"SOUP"_s, u"Bread"_s, u"Soup"_s}
                                                           << QStringList{u"Bread"_s, u"soup"_s, u"SOUP"_s, u"Soup"_s};
    QTest::newRow("a prefix comes first")
        << QStringList{u"Pie crust"_s, u"pie"_s} << QStringList{u"pie"_s, u"Pie crust"_s};
    // By UTF-16 unit the smiley's high surrogate (D83D) would sort before U+FFFD and U+E000.
    QTest::newRow("above U+FFFF after U+FFFD and U+E000")
        << QStringList{u"\U0001F600 smile"_s, u"\uFFFD odd"_s, u"\uE000 private"_s, u"zebra"_s}
        << QStringList{u"zebra"_s, u"\uE000 private"_s, u"\uFFFD odd"_s, u"\U0001F600 smile"_s};
    QTest::newRow("above U+FFFF after other letters") << QStringList{u"\U00010400"_s, u"\u00e9"_s, u"\U00010428"_s}
                                                      << QStringList{u"\u00e9"_s, u"\U00010400"_s, u"\U00010428"_s};
    // Full lower-casing turns U+0130 into i + U+0307, which sorts after i + U+0301; the
    // one-character mapping to plain i would sort it first.
    QTest::newRow("full lower-case mapping")
        << QStringList{u"\u0130"_s, u"i\u0301"_s} << QStringList{u"i\u0301"_s, u"\u0130"_s};
    // A capital sigma that ends a word lowers to final sigma (U+03C2), which sorts before U+03C3.
    QTest::newRow("final sigma at a word's end")
        << QStringList{u"\u03b1\u03c3"_s, u"\u0391\u03a3"_s} << QStringList{u"\u0391\u03a3"_s, u"\u03b1\u03c3"_s};
    QTest::newRow("final sigma across an apostrophe and a mark")
        << QStringList{u"\u03b1\u03c3"_s, u"\u0391'\u03a3\u0301"_s, u"\u0391\u03a3'\u0392"_s}
        << QStringList{u"\u0391'\u03a3\u0301"_s, u"\u03b1\u03c3"_s, u"\u0391\u03a3'\u0392"_s};
    QTest::newRow("a lone capital sigma is not final")
        << QStringList{u"\u03c3"_s, u"\u03a3"_s, u"\u03c2"_s} << QStringList{u"\u03c2"_s, u"\u03c3"_s, u"\u03a3"_s};
    QTest::newRow("non-ASCII capitals fold") << QStringList{u"\u00c9clair"_s, u"\u00e9a"_s, u"Zucchini"_s}
                                             << QStringList{u"Zucchini"_s, u"\u00e9a"_s, u"\u00c9clair"_s};
    // A lone surrogate is its own code point, between U+D7FF and U+E000.
    QTest::newRow("lone surrogate by its value")
        << QStringList{u"\uE000"_s, QString(QChar(0xD800)), u"\U0001F600"_s, u"\uD7FF"_s}
        << QStringList{u"\uD7FF"_s, QString(QChar(0xD800)), u"\uE000"_s, u"\U0001F600"_s};
    // QString::toLower, which the order always followed, reads a lone surrogate after a character
    // it changes as U+FFFD, unless it ends the name.
    QTest::newRow("lone surrogate after a capital")
        << QStringList{u"B"_s + QChar(0xD800) + u"x"_s, u"b\uE000"_s, u"b\uFFFE"_s, u"B"_s + QChar(0xDB00)}
        << QStringList{u"B"_s + QChar(0xDB00), u"b\uE000"_s, u"B"_s + QChar(0xD800) + u"x"_s, u"b\uFFFE"_s};
    QTest::newRow("empty map") << QStringList{} << QStringList{};
}

void StoreTest::list_order()
{
    QFETCH(QStringList, map_order);
    QFETCH(QStringList, listed);
    RecipeMap recipes;
    for (const QString &name : map_order)
        recipes.assign(name, JsonValue::object({}));
    QCOMPARE(recipe::list_order(recipes), listed);
}

namespace {

// Unlike QString::toUcs4, keeps a lone surrogate as its own value.
std::vector<char32_t> code_points(const QString &text)
{
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            out.push_back(text[i].unicode());
        }
    }
    return out;
}

} // namespace

// Against the plain definition: toLower, then code points compared one by one, stable. The
// alphabet mixes the fast-folded Latin-1 range with characters that need the full mapping (the
// final-sigma rule, which toLower lacks, has rows of its own above).
void StoreTest::list_order_matches_plain_sort_on_mixed_names()
{
    const QList<char32_t> alphabet{U'a',      U'B',          U'z',          U'Z',         U' ',      U'1',
                                   U'\u00b5', U'\u00c0',     U'\u00e0',     U'\u00df',    U'\u00ff', U'\u0130',
                                   U'i',      U'\u0307',     U'\u0391',     U'\u03c3',    U'\ud7ff', U'\ue000',
                                   U'\ufffd', U'\U00010400', U'\U00010428', U'\U0001f600'};
    QRandomGenerator random(20261215);
    RecipeMap recipes;
    QStringList map_order;
    for (int i = 0; i < 3000; ++i) {
        QString name;
        const int length = int(random.bounded(1, 5));
        for (int k = 0; k < length; ++k) {
            if (random.bounded(40) == 0)
                name += QChar(char16_t(0xD800 + random.bounded(0x800))); // a lone surrogate
            else
                name += QString::fromUcs4(&alphabet[random.bounded(alphabet.size())], 1);
        }
        if (!recipes.contains(name))
            map_order.append(name);
        recipes.assign(name, JsonValue::object({}));
    }

    QStringList expected = map_order;
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        const std::vector<char32_t> ca = code_points(a.toLower());
        const std::vector<char32_t> cb = code_points(b.toLower());
        return std::lexicographical_compare(ca.begin(), ca.end(), cb.begin(), cb.end());
    });
    QCOMPARE(recipe::list_order(recipes), expected);
}
