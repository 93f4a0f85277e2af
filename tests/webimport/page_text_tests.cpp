#include "webimport_test.h"

#include "json_ld.h"
#include "page_text.h"

#include <QJsonDocument>
#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;

void WebImportTest::spelt_out_fractions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("alone") << u"\u00bd cup sugar"_s << u"1/2 cup sugar"_s;
    QTest::newRow("after a whole number") << u"1\u00bd cups"_s << u"1 1/2 cups"_s;
    QTest::newRow("after a space") << u"2 \u00be cup"_s << u"2 3/4 cup"_s;
    QTest::newRow("every vulgar fraction")
        << u"\u00bc \u00be \u2150 \u2151 \u2152 \u2153 \u2154 \u2155 \u2156 \u2157 \u2158 \u2159 \u215a \u215b \u215c "
           "\u215d \u215e"_s
        << u"1/4 3/4 1/7 1/9 1/10 1/3 2/3 1/5 2/5 3/5 4/5 1/6 5/6 1/8 3/8 5/8 7/8"_s;
    QTest::newRow("fraction slash") << u"1\u20442 cup"_s << u"1/2 cup"_s;
    QTest::newRow("superscript over subscript") << u"3\u00b9\u2044\u2084 cups"_s << u"3 1/4 cups"_s;
    QTest::newRow("a lone superscript stays")
        << u"2 m\u00b2 of dough, x\u00b2/y"_s << u"2 m\u00b2 of dough, x\u00b2/y"_s;
}

void WebImportTest::spelt_out_fractions()
{
    QFETCH(QString, text);
    QTEST(spell_out_fractions(text), "expected");
}

void WebImportTest::text_from_markup_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain, whitespace collapsed") << u"  2\tcups\r\n flour "_s << u"2 cups flour"_s;
    QTest::newRow("named and numeric entities")
        << u"Cr&egrave;me &amp; &#233;clair &#x2153;"_s << u"Cr\u00e8me & \u00e9clair \u2153"_s;
    QTest::newRow("inline tags vanish") << u"1 <b>cup</b> <a href=\"/s\">sugar</a>"_s << u"1 cup sugar"_s;
    QTest::newRow("breaks read as spaces") << u"1 cup<br>milk<p>cold</p>now"_s << u"1 cup milk cold now"_s;
    QTest::newRow("scripts and styles left out") << u"salt<script>alert(1)</script><style>p{}</style>"_s << u"salt"_s;
    QTest::newRow("a lone less-than sign stays") << u"a < b & c"_s << u"a < b & c"_s;
}

void WebImportTest::text_from_markup()
{
    QFETCH(QString, value);
    QTEST(recipe::text_from_markup(value), "expected");
}

void WebImportTest::repaired_json_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("valid JSON keeps its meaning")
        << QByteArray(R"({"a": ["x, ]", "\"}", 1.5e3], "b": {"c\\": "\u00e9\n"}})")
        << QByteArray(R"({"a": ["x, ]", "\"}", 1.5e3], "b": {"c\\": "\u00e9\n"}})");
    QTest::newRow("trailing commas") << QByteArray("{\"a\": [1, 2, ],\n \"b\": 3 ,\n}")
                                     << QByteArray(R"({"a": [1, 2], "b": 3})");
    QTest::newRow("raw line breaks and tabs in strings")
        << QByteArray("[\"line\none\r\n\ttwo\"]") << QByteArray(R"(["line\none\r\n\ttwo"])");
    QTest::newRow("escapes JSON lacks") << QByteArray(R"(["it\'s", "a\-b"])") << QByteArray(R"(["it's", "a-b"])");
    QTest::newRow("comment and CDATA wrappers")
        << QByteArray("<!--//<![CDATA[\n{\"a\": 1};\n//]]>-->") << QByteArray(R"({"a": 1})");
}

void WebImportTest::repaired_json()
{
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, json);
    QJsonParseError error{};
    const QJsonDocument repaired = QJsonDocument::fromJson(recipe::repaired_json(block), &error);
    QCOMPARE(error.errorString(), QJsonParseError{}.errorString());
    QCOMPARE(repaired, QJsonDocument::fromJson(json));
}
