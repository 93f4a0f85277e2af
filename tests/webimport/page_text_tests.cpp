/*
 * Table-driven QtTest cases for two page-text helpers: text_from_markup, which turns an HTML
 * fragment into plain text, and repaired_json, which turns a script block into parseable JSON.
 * Each _data slot adds named rows, and QtTest runs the matching slot once per row.
 */
#include "webimport_test.h"

#include "json_ld.h"
#include "page_text.h"

#include <QJsonDocument>
#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;

void WebImportTest::text_from_markup_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // Tabs, CR/LF and runs of spaces fold into single spaces, and the ends are trimmed.
    QTest::newRow("plain, whitespace collapsed") << u"  2\tcups\r\n flour "_s << u"2 cups flour"_s;
    QTest::newRow("named and numeric entities")
        << u"Cr&egrave;me &amp; &#233;clair &#x2153;"_s << u"Cr\u00e8me & \u00e9clair \u2153"_s;
    QTest::newRow("inline tags vanish") << u"1 <b>cup</b> <a href=\"/s\">sugar</a>"_s << u"1 cup sugar"_s;
    QTest::newRow("breaks read as spaces") << u"1 cup<br>milk<p>cold</p>now"_s << u"1 cup milk cold now"_s;
    QTest::newRow("scripts and styles left out") << u"salt<script>alert(1)</script><style>p{}</style>"_s << u"salt"_s;
    // A bare < or & that starts no tag or entity must be kept as text.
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

    // Commas, brackets and escaped quotes inside strings must not be read as structure.
    QTest::newRow("valid JSON keeps its meaning")
        << QByteArray(R"({"a": ["x, ]", "\"}", 1.5e3], "b": {"c\\": "\u00e9\n"}})")
        << QByteArray(R"({"a": ["x, ]", "\"}", 1.5e3], "b": {"c\\": "\u00e9\n"}})");
    QTest::newRow("trailing commas") << QByteArray("{\"a\": [1, 2, ],\n \"b\": 3 ,\n}")
                                     << QByteArray(R"({"a": [1, 2], "b": 3})");
    QTest::newRow("raw line breaks and tabs in strings")
        << QByteArray("[\"line\none\r\n\ttwo\"]") << QByteArray(R"(["line\none\r\n\ttwo"])");
    QTest::newRow("escapes JSON lacks") << QByteArray(R"(["it\'s", "a\-b"])") << QByteArray(R"(["it's", "a-b"])");
    // The comment wrapper, the CDATA markers and the trailing semicolon are all dropped.
    QTest::newRow("comment and CDATA wrappers")
        << QByteArray("<!--//<![CDATA[\n{\"a\": 1};\n//]]>-->") << QByteArray(R"({"a": 1})");
}

void WebImportTest::repaired_json()
{
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, json);
    QJsonParseError error{};
    const QJsonDocument repaired = QJsonDocument::fromJson(recipe::repaired_json(block), &error);
    // Comparing against a default error's text makes a failed parse print the parser's own
    // message.
    QCOMPARE(error.errorString(), QJsonParseError{}.errorString());
    // Parsed documents are compared rather than bytes, so spacing in the expected text does not
    // matter.
    QCOMPARE(repaired, QJsonDocument::fromJson(json));
}
