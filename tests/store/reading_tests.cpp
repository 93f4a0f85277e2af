/*
 * Data-driven Qt tests of the JSON reader. Each accepted text must parse and write back to a fixed
 * compact form. Wrapped as member "x" of a recipe map, it must also read the same way through both
 * parse_recipe_map and read_names_first, while each rejected text must fail all three readers.
 * Further tests pin exact integer and double results. Others check that nesting up to
 * max_json_depth reads and writes back unchanged, while one level more, or a million unclosed
 * openers, is refused.
 */
#include "store_test.h"

#include "json_writer.h"
#include "recipe_map.h"

#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>

using namespace recipe;

void StoreTest::accepts_data()
{
    // The raw bytes to read; the second column is the exact compact text the parsed value must
    // write back as.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("compact");

    QTest::newRow("whitespace of all four kinds")
        << QByteArray(" \t\r\n{ \"a\" :\r[ 1 ,2\t] }\r\n\n ") << u"{\"a\":[1,2]}"_s;
    QTest::newRow("top level need not be an object") << QByteArray("\"x\"") << u"\"x\""_s;
    QTest::newRow("bare words") << QByteArray("[NaN,Infinity,-Infinity,true,false,null]")
                                << u"[NaN,Infinity,-Infinity,true,false,null]"_s;
    QTest::newRow("integer kind keeps every digit")
        << QByteArray("[123456789012345678901234567890,-98765432109876543210]")
        << u"[123456789012345678901234567890,-98765432109876543210]"_s;
    // One past either int64 end still reads as an integer with every digit kept, not as a double.
    QTest::newRow("int64 edges")
        << QByteArray("[9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809]")
        << u"[9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809]"_s;
    QTest::newRow("negative zero of both kinds") << QByteArray("[-0,-0.0,0,0.0]") << u"[-0,-0.0,0,0.0]"_s;
    // Doubles always write back with a fraction or in shortest form, so 1E2 comes back as 100.0
    // and 25e-1 as 2.5.
    QTest::newRow("fraction or exponent makes a double")
        << QByteArray("[4.0,1E2,1e+2,25e-1,0.1]") << u"[4.0,100.0,100.0,2.5,0.1]"_s;
    // Exponents with more digits than any integer type holds must still saturate rather than fail:
    // 0.001 times a huge power of ten is infinity.
    QTest::newRow("beyond the double range is infinite")
        << QByteArray("[1e309,-1.8e308,0.001e99999999999999999999]") << u"[Infinity,-Infinity,Infinity]"_s;
    QTest::newRow("below the double range is zero")
        << QByteArray("[1e-400,-2e-324,12345e-99999999999999999999]") << u"[0.0,-0.0,0.0]"_s;
    // 3e-324 lies above half the smallest subnormal, so it rounds to that subnormal, whose
    // shortest text is 5e-324.
    QTest::newRow("smallest subnormal") << QByteArray("3e-324") << u"5e-324"_s;
    QTest::newRow("short escapes and solidus") << QByteArray(R"("\"\\\/\b\f\n\r\t")") << uR"("\"\\/\b\f\n\r\t")"_s;
    QTest::newRow("upper-case escape digits") << QByteArray(R"("\u00E9\u20AC")") << uR"("\u00e9\u20ac")"_s;
    QTest::newRow("raw UTF-8 reads like its escape")
        << QByteArray("\"cr\xc3\xaapes \xe2\x82\xac \xf0\x9f\x98\x80\"") << uR"("cr\u00eapes \u20ac \ud83d\ude00")"_s;
    QTest::newRow("largest code point") << QByteArray("\"\xf4\x8f\xbf\xbf\"") << uR"("\udbff\udfff")"_s;
    // Escaped surrogates that are unpaired or in the wrong order are kept as read, unlike a
    // surrogate encoded directly in UTF-8, which is rejected.
    QTest::newRow("lone surrogate escapes survive")
        << QByteArray(R"(["\ud800","\udc00x","\ude00\ud83d"])") << uR"(["\ud800","\udc00x","\ude00\ud83d"])"_s;
    QTest::newRow("DEL may stand raw") << QByteArray("\"\x7f\"") << uR"("\u007f")"_s;
    // A repeated key keeps the place of its first appearance and the value of its last, so "b"
    // stays second with 6; the nested object merges the same way.
    QTest::newRow("repeated key: first place, last value")
        << QByteArray(R"({"a":1,"b":2,"a":{"a":3,"a":4},"c":5,"b":6})") << uR"({"a":{"a":4},"b":6,"c":5})"_s;

    // More than a handful of members takes another path through the merging.
    QByteArray many = "{";
    QString many_expected = u"{"_s;
    for (int i = 0; i < 40; ++i) {
        many += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
        // Keys k3, k13, k23 and k33 are repeated below, so their expected values are i + 100, e.g.
        // k13 becomes 113, still in first-seen order.
        many_expected += u"\"k%1\":%2,"_s.arg(i).arg(i % 10 == 3 ? i + 100 : i);
    }
    for (int i = 3; i < 40; i += 10)
        many += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i + 100) + ",";
    // Turns the final trailing comma into the closing brace.
    many.back() = '}';
    many_expected.back() = u'}';
    QTest::newRow("repeated keys among many members") << many << many_expected;
}

void StoreTest::accepts()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, compact);
    const std::optional<JsonValue> value = parse_json(text);
    QVERIFY(value);
    QCOMPARE(compact_json_text(*value), compact);

    // A store's recipes are only checked at first and built on use; both must agree.
    const std::optional<RecipeMap> store = parse_recipe_map("{\"x\": " + text + "}");
    QVERIFY(store);
    QCOMPARE(*store->find(u"x"_s), *value);
    const std::optional<RecipeMap> names_first = read_names_first("{\"x\": " + text + "}");
    QVERIFY(names_first);
    // Both map readers must give equal maps, names and values alike.
    QCOMPARE(*names_first, *store);
}

void StoreTest::rejects_data()
{
    QTest::addColumn<QByteArray>("text");

    // Empty input is refused rather than read as null or an empty map.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("only whitespace") << QByteArray(" \r\n\t");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf{}");
    QTest::newRow("form feed is no whitespace") << QByteArray("{}\f");
    QTest::newRow("garbage after the value") << QByteArray("{} x");
    QTest::newRow("two values") << QByteArray("{} {}");
    QTest::newRow("truncated object") << QByteArray("{\"a\": 1");
    QTest::newRow("truncated string") << QByteArray("\"abc");
    QTest::newRow("trailing comma in object") << QByteArray("{\"a\":1,}");
    QTest::newRow("trailing comma in array") << QByteArray("[1,]");
    QTest::newRow("missing comma") << QByteArray("[1 2]");
    QTest::newRow("missing colon") << QByteArray("{\"a\" 1}");
    QTest::newRow("key not a string") << QByteArray("{1:2}");
    QTest::newRow("line comment") << QByteArray("// note\n{}");
    QTest::newRow("block comment") << QByteArray("{/* note */}");
    QTest::newRow("single quotes") << QByteArray("{'a':1}");
    QTest::newRow("Inf") << QByteArray("Inf");
    QTest::newRow("-NaN") << QByteArray("-NaN");
    QTest::newRow("nan") << QByteArray("nan");
    QTest::newRow("infinity in lower case") << QByteArray("-infinity");
    QTest::newRow("word run on") << QByteArray("[Infinityy]");
    QTest::newRow("True") << QByteArray("True");
    QTest::newRow("leading zero") << QByteArray("01");
    QTest::newRow("negative leading zero") << QByteArray("-01.5");
    QTest::newRow("plus sign") << QByteArray("+1");
    QTest::newRow("bare minus") << QByteArray("-");
    QTest::newRow("point without digits") << QByteArray("1.");
    QTest::newRow("leading point") << QByteArray(".5");
    QTest::newRow("exponent without digits") << QByteArray("1e+");
    QTest::newRow("hexadecimal") << QByteArray("0x10");
    QTest::newRow("raw tab in string") << QByteArray("\"a\tb\"");
    QTest::newRow("raw line feed in string") << QByteArray("\"a\nb\"");
    // The explicit length keeps the NUL byte, which the char-pointer constructor would stop at.
    QTest::newRow("raw NUL in string") << QByteArray("\"a\0b\"", 5);
    QTest::newRow("unknown escape") << QByteArray(R"("\x41")");
    QTest::newRow("short unicode escape") << QByteArray(R"("\u12")");
    QTest::newRow("non-hex unicode escape") << QByteArray(R"("\u12g4")");
    // Overlong UTF-8 forms of a character that has a shorter encoding are refused, at every
    // sequence length.
    QTest::newRow("overlong slash") << QByteArray("\"\xc0\xaf\"");
    QTest::newRow("overlong three-byte") << QByteArray("\"\xe0\x80\xaf\"");
    QTest::newRow("overlong four-byte") << QByteArray("\"\xf0\x80\x80\xaf\"");
    QTest::newRow("encoded surrogate") << QByteArray("\"\xed\xa0\x80\"");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\"\xf4\x90\x80\x80\"");
    QTest::newRow("lone continuation byte") << QByteArray("\"\x80\"");
    QTest::newRow("byte 0xFF") << QByteArray("\"\xff\"");
    QTest::newRow("sequence cut by the quote") << QByteArray("\"\xe2\x82\"");
    QTest::newRow("sequence cut by the end") << QByteArray("\"\xf0\x9f\x98");
    // Non-ASCII bytes between tokens do not count as whitespace.
    QTest::newRow("non-ASCII outside strings") << QByteArray("[1,\xc2\xa0 2]");
}

void StoreTest::rejects()
{
    QFETCH(QByteArray, text);
    // Wrapping a rejected value as a map member does not rescue it; every reader must refuse.
    QVERIFY(!parse_json(text));
    QVERIFY(!parse_recipe_map("{\"x\": " + text + "}"));
    QVERIFY(!read_names_first("{\"x\": " + text + "}"));
}

void StoreTest::keeps_integer_digits_and_nearest_double()
{
    const std::optional<JsonValue> value =
        parse_json("[3, -123456789012345678901234567890, 0.1, 1.7976931348623158e308, 2.4703282292062328e-324]");
    QVERIFY(value);
    const JsonArray &numbers = value->as_array();
    QCOMPARE(numbers[0].to_number(), NumberValue::integer(3));
    QCOMPARE(numbers[1].to_number(), NumberValue::integer(mpz_class("-123456789012345678901234567890")));
    // Comparing bit patterns demands the nearest double to 0.1 exactly, since QCOMPARE on doubles
    // allows fuzz.
    QCOMPARE(std::bit_cast<std::uint64_t>(numbers[2].as_double()), std::bit_cast<std::uint64_t>(0.1));
    // This text lies just below the halfway point past the largest double, so it must round to the
    // maximum rather than to infinity.
    QCOMPARE(numbers[3].as_double(), std::numeric_limits<double>::max());
    // Just above half the smallest subnormal: rounds up, not to zero.
    QCOMPARE(numbers[4].as_double(), std::numeric_limits<double>::denorm_min());
}

void StoreTest::nesting_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");

    // arrays(3) gives "[[[]]]", three levels deep.
    const auto arrays = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    const auto objects = [](int depth) {
        // objects(3) gives {"a":{"a":{}}}: depth - 1 wrapping members around one empty object.
        return QByteArray("{\"a\":").repeated(depth - 1) + "{}" + QByteArray(depth - 1, '}');
    };
    QTest::newRow("arrays at the limit") << arrays(max_json_depth) << true;
    QTest::newRow("objects at the limit") << objects(max_json_depth) << true;
    QTest::newRow("arrays one past the limit") << arrays(max_json_depth + 1) << false;
    QTest::newRow("objects one past the limit") << objects(max_json_depth + 1) << false;
    // Openers far past the limit, never closed, must be refused by the depth limit.
    QTest::newRow("a million open brackets") << QByteArray(1'000'000, '[') << false;
    QTest::newRow("a million open members") << QByteArray("{\"a\":").repeated(1'000'000) << false;
}

void StoreTest::nesting()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    const std::optional<JsonValue> value = parse_json(text);
    QCOMPARE(bool(value), readable);
    if (value) // a value at the limit writes back as it was read
        QCOMPARE(compact_json_text(*value).toLatin1(), text);
    // Only object texts can be recipe maps, so array rows test parse_json alone.
    if (text.startsWith('{')) {
        // The whole text is read as the map itself, so the same depth limit must decide for both
        // map readers.
        QCOMPARE(bool(parse_recipe_map(text)), readable);
        QCOMPARE(bool(read_names_first(text)), readable);
    }
}
