#include "rules_test.h"

#include "text_folding.h"
#include "unicode_text.h"
#include "utf8.h"

#include <QRandomGenerator>
#include <QTest>

using namespace recipe;

namespace {

QString folded(const QString &text)
{
    return QString::fromUtf8(search_key(text));
}

// Keeps the code points whose canonical combining class is 0.
QString without_marks(const QString &text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype begin = i;
        if (QChar::combiningClass(next_code_point(text, i)) == 0)
            kept += text.sliced(begin, i - begin);
    }
    return kept;
}

// The search form worked out on the whole text with Qt's own normalisation and case folding, as
// the rule is written: decompose, drop the marks, fold the case, spell the plain letters, and
// decompose once more for what folding left decomposable.
QByteArray reference_search_form(const QString &text)
{
    QString form = without_marks(text.normalized(QString::NormalizationForm_KD)).toCaseFolded();
    const std::pair<char16_t, const char16_t *> plain[] = {{u'\u00df', u"ss"}, {u'\u00e6', u"ae"}, {u'\u0153', u"oe"},
                                                           {u'\u00f8', u"o"},  {u'\u0142', u"l"},  {u'\u0111', u"d"},
                                                           {u'\u0127', u"h"},  {u'\u0131', u"i"}};
    for (const auto &[letter, spelling] : plain)
        form.replace(QChar(letter), QString::fromUtf16(spelling));
    return without_marks(form.normalized(QString::NormalizationForm_KD)).toUtf8();
}

QString one(char32_t code_point)
{
    return QString::fromUcs4(&code_point, 1);
}

} // namespace

void RulesTest::search_form_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("form");
    QTest::newRow("capitals") << u"Tomato SOUP"_s << u"tomato soup"_s;
    QTest::newRow("accents") << u"Cr\u00e8me Br\u00fbl\u00e9e"_s << u"creme brulee"_s;
    QTest::newRow("accent as a separate mark") << u"Cre\u0300me"_s << u"creme"_s;
    QTest::newRow("horn and hook above") << u"Ph\u1edf"_s << u"pho"_s;
    QTest::newRow("capital with accent") << u"\u00c9CLAIR"_s << u"eclair"_s;
    QTest::newRow("Greek with tonos and final sigma") << u"\u038c\u03a1\u039f\u03a3 \u03bb\u03cc\u03b3\u03bf\u03c2"_s
                                                      << u"\u03bf\u03c1\u03bf\u03c3 \u03bb\u03bf\u03b3\u03bf\u03c3"_s;
    // The breve is a combining mark of its decomposition, as an accent is.
    QTest::newRow("Cyrillic short i") << u"\u0419\u043e\u0433\u0443\u0440\u0442"_s
                                      << u"\u0438\u043e\u0433\u0443\u0440\u0442"_s;
    QTest::newRow("sharp s, capital and small") << u"Stra\u00dfe STRA\u1e9eE"_s << u"strasse strasse"_s;
    QTest::newRow("letters with a stroke")
        << u"Sm\u00f8rrebr\u00f8d \u0141\u00f3d\u017a \u0110\u0127"_s << u"smorrebrod lodz dh"_s;
    QTest::newRow("ligatures") << u"B\u0152UF \u00e6bleskiver \ufb01sh"_s << u"boeuf aebleskiver fish"_s;
    QTest::newRow("capital I with dot, dotless i") << u"\u0130stanbul \u0131rmik"_s << u"istanbul irmik"_s;
    QTest::newRow("full-width letters") << u"\uff30\uff28\uff2f"_s << u"pho"_s;
    QTest::newRow("Kelvin and Angstrom signs") << u"\u212a\u212b"_s << u"ka"_s;
    QTest::newRow("beyond U+FFFF") << u"\U00010400 \U0001F600"_s << u"\U00010428 \U0001F600"_s;
    QTest::newRow("kana and ideographs stay")
        << u"\u304a\u597d\u307f\u713c\u304d"_s << u"\u304a\u597d\u307f\u713c\u304d"_s;
    QTest::newRow("a mark alone is nothing") << u"\u0301"_s << QString();
    QTest::newRow("digits and punctuation stay") << u"Soup #2, 1\u00bd"_s << u"soup #2, 11\u20442"_s;
}

void RulesTest::search_form()
{
    QFETCH(QString, text);
    QFETCH(QString, form);
    QCOMPARE(folded(text), form);
}

void RulesTest::search_form_matches_whole_text_reference()
{
    // Every code point of the Basic Multilingual Plane on its own, and a sample beyond.
    QRandomGenerator random(1205);
    QStringList differing;
    for (char32_t c = 0; c <= 0x10FFFF; c = c < 0xFFFF ? c + 1 : c + char32_t(random.bounded(1, 600))) {
        const QString text = one(c);
        if (!QChar::isSurrogate(c) && QByteArray::fromStdString(search_key(text)) != reference_search_form(text))
            differing.append(QString::number(c, 16));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u' ')));
    // Texts, so that the forms are seen to join as the whole text's form does.
    const QList<char32_t> alphabet{U'a',      U'Z',      U' ',          U'\u00c5',     U'\u00df',    U'\u0130',
                                   U'\u0131', U'\u0152', U'\u00f8',     U'\u0301',     U'\u0345',    U'\u03a3',
                                   U'\u03c2', U'\u1e9e', U'\u1edf',     U'\u1f88',     U'\ufb01',    U'\uff21',
                                   U'\uac00', U'\u212b', U'\U00010400', U'\U0001d400', U'\U0001f600'};
    for (int trial = 0; trial < 2000; ++trial) {
        QString text;
        for (int k = int(random.bounded(1, 8)); k > 0; --k)
            text += one(alphabet[random.bounded(alphabet.size())]);
        QCOMPARE(QByteArray::fromStdString(search_key(text)), reference_search_form(text));
    }
}

void RulesTest::lower_case_form_matches_qt_lower_case()
{
    // A lone capital sigma ends no word, so every code point alone lowers as QString::toLower lowers it.
    QStringList differing;
    std::string form;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString text = one(c);
        form.clear();
        append_lower_case_key(form, text);
        if (QString::fromStdString(form) != text.toLower())
            differing.append(QString::number(c, 16));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u' ')));
    std::string lone;
    append_lower_case_key(lone, QString(QChar(0xD800)));
    std::string expected;
    utf8::append(expected, 0xD800);
    QCOMPARE(lone, expected);
}

// The list's search forms are made from its lower-case forms, which lie in one block.
void RulesTest::search_form_from_lower_case_form()
{
    QStringList differing;
    const auto check = [&differing](const QString &text) {
        std::string lower;
        append_lower_case_key(lower, text);
        std::string from_lower;
        append_search_key_of_lower_case(from_lower, lower);
        if (from_lower != search_key(text))
            differing.append(text);
    };
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (!QChar::isSurrogate(c))
            check(one(c));
    }
    // Final sigma and the other contexts, in texts.
    for (const char16_t *text :
         {u"\u039f\u0394\u039f\u03a3", u"\u03a3\u039f", u"A\u0130B", u"\u00c5ngstr\u00f6m \u212b"})
        check(QString::fromUtf16(text));
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u' ')));
}
