#include "store_test.h"

#include "editor_recipe.h"
#include "generated_store.h"
#include "json_writer.h"
#include "recipe_json.h"
#include "recipe_map.h"
#include "scaled_recipe.h"

#include <QTest>

using namespace recipe;

namespace {

const QByteArray crepes_file = R"({
  "Cr\u00eapes": {
    "servings": 4.0,
    "ingredients": [
      {
        "name": "flour",
        "amount": 2.0,
        "unit": "cups"
      }
    ]
  }
})";

RecipeMap crepes_map()
{
    RecipeMap recipes;
    // NumberValue::floating is what makes the file show "4.0" rather than "4".
    recipes.assign(u"Crêpes"_s, Recipe{NumberValue::floating(4), {{u"flour"_s, NumberValue::floating(2), u"cups"_s}}});
    return recipes;
}

} // namespace

void StoreTest::writes_crepes_example()
{
    QCOMPARE(serialise_recipe_map(crepes_map(), LineEnding::Lf), crepes_file);
    // An empty map is written as {} with no line breaks inside, the same rule writes_layout checks
    // for nested empty containers.
    QCOMPARE(serialise_recipe_map(RecipeMap(), LineEnding::Lf), QByteArray("{}"));
}

void StoreTest::writes_layout_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");

    // Each row is a JSON text and the exact bytes the writer must produce from its parsed value.
    QTest::newRow("empty containers stay on their key's line") << QByteArray(R"({"a":{},"b":[],"c":[[],{}]})")
                                                               << QByteArray("{\n"
                                                                             "  \"a\": {},\n"
                                                                             "  \"b\": [],\n"
                                                                             "  \"c\": [\n"
                                                                             "    [],\n"
                                                                             "    {}\n"
                                                                             "  ]\n"
                                                                             "}");
    QTest::newRow("scalars at the top") << QByteArray("null") << QByteArray("null");
    // Each number comes back in the form it was given: integer 4 against floating 4.0, -0 against
    // -0.0, and exponent forms such as 1e-05 and 1e+16 as written.
    QTest::newRow("numbers keep their kind")
        << QByteArray("[4,4.0,-0,-0.0,0.1,0.0001,1e-05,2.5e-07,1e+16,9999999999999998.0]")
        << QByteArray("[\n  4,\n  4.0,\n  -0,\n  -0.0,\n  0.1,\n  0.0001,\n  1e-05,\n"
                      "  2.5e-07,\n  1e+16,\n  9999999999999998.0\n]");
    // An integer too long for 64 bits and the bare words NaN, Infinity and -Infinity are read and
    // written back unchanged.
    QTest::newRow("long integers and bare words")
        << QByteArray("[123456789012345678901234567890,NaN,Infinity,-Infinity,true,false,null]")
        << QByteArray("[\n  123456789012345678901234567890,\n  NaN,\n  Infinity,\n  -Infinity,\n"
                      "  true,\n  false,\n  null\n]");
    QTest::newRow("escapes: short, lower-case hex, pairs, no solidus")
        << QByteArray(R"(["\"\\\/\b\f\n\r\t\u0001\u001F\u007F\u00E9\u20AC\uD83D\uDE00 ~"])") << QByteArray(R"([
  "\"\\/\b\f\n\r\t\u0001\u001f\u007f\u00e9\u20ac\ud83d\ude00 ~"
])");
    QTest::newRow("keys are escaped like values")
        << QByteArray(R"({"\u00e9\n":"\ud800"})") << QByteArray("{\n  \"\\u00e9\\n\": \"\\ud800\"\n}");
}

void StoreTest::writes_layout()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    // The written bytes must match exactly, parse back to an equal value, and write again to the
    // same bytes.
    const std::optional<JsonValue> value = parse_json(text);
    QVERIFY(value);
    QCOMPARE(serialise_json(*value, LineEnding::Lf), written);

    const std::optional<JsonValue> reread = parse_json(written);
    QVERIFY(reread);
    QCOMPARE(*reread, *value);
    QCOMPARE(serialise_json(*reread, LineEnding::Lf), written);
}

void StoreTest::writes_crlf_line_endings()
{
    QByteArray windows = crepes_file;
    // The CRLF form is the LF file with each LF replaced by CR LF and nothing else changed.
    windows.replace("\n", "\r\n");
    QCOMPARE(serialise_recipe_map(crepes_map(), LineEnding::CrLf), windows);
    // Even with CrLf nothing follows the closing brace.
    QVERIFY(!windows.endsWith('\n'));

    // The reader accepts CR LF line ends and gives back the same map.
    const std::optional<RecipeMap> reread = parse_recipe_map(windows);
    QVERIFY(reread);
    QCOMPARE(*reread, crepes_map());
}

void StoreTest::normalises_hand_edited_file()
{
    // Raw UTF-8, CR line ends, odd spacing, an unknown member and a repeated name.
    const QByteArray hand_edited =
        "{\"Cr\xc3\xaapes\" : {\"servings\":3,\r\"ingredients\":[ ],\"notes\":\"\xe2\x82\xac\"},\r"
        "\"Soup\":\"old\",\"Soup\":{ }}";
    const std::optional<RecipeMap> recipes = parse_recipe_map(hand_edited);
    QVERIFY(recipes);
    const QByteArray written = serialise_recipe_map(*recipes, LineEnding::Lf);
    QCOMPARE(written, QByteArray(R"({
  "Cr\u00eapes": {
    "servings": 3,
    "ingredients": [],
    "notes": "\u20ac"
  },
  "Soup": {}
})"));
    const std::optional<RecipeMap> reread = parse_recipe_map(written);
    QVERIFY(reread);
    // The normalised bytes parse back to a map equal to the hand-edited one.
    QCOMPARE(*reread, *recipes);
}

void StoreTest::copies_only_text_in_written_form_data()
{
    QTest::addColumn<QByteArray>("value"); // of the one recipe, as it stands in the file

    // The recipe value as the writer lays it out one level deep: members indented by four, the
    // closing brace by two. Each row changes exactly one thing away from this form.
    const QByteArray written =
        "{\n    \"servings\": 4.0,\n    \"ingredients\": [\n      {\n        \"name\": \"flour\",\n"
        "        \"amount\": 2.0,\n        \"unit\": \"cups\"\n      }\n    ],\n    \"notes\": []\n  }";
    // Every occurrence of from is replaced. The Q_ASSERT, active only in debug builds, stops a row
    // from silently equalling written when from is absent.
    const auto variant = [&](const char *from, const char *to) {
        QByteArray text = written;
        Q_ASSERT(text.contains(from));
        return text.replace(from, to);
    };
    QTest::newRow("in written form") << written;
    // Escapes the writer would write differently: upper-case hex, \/, an escaped printable letter,
    // a raw DEL.
    QTest::newRow("escapes of every kind") << variant("flour", R"(\"\\\b\f\n\r\t\u0001\u007f\u00e9\ud83d\ude00\udc00)");
    QTest::newRow("upper-case hex") << variant("flour", R"(\u00E9)");
    QTest::newRow("escaped solidus") << variant("flour", R"(a\/b)");
    QTest::newRow("escaped printable") << variant("flour", R"(\u0066lour)");
    QTest::newRow("escaped line feed") << variant("flour", R"(a\u000ab)");
    QTest::newRow("raw UTF-8") << variant("flour", "cr\xc3\xaape");
    QTest::newRow("raw DEL") << variant("flour",
                                        "fl\x7f"
                                        "our");
    // Number forms the writer would not produce itself, including values beyond the double range
    // and integers longer than 64 bits.
    QTest::newRow("trailing zero") << variant("2.0", "2.00");
    QTest::newRow("exponent") << variant("2.0", "2e0");
    QTest::newRow("beyond the double range") << variant("2.0", "1e400");
    QTest::newRow("long integer") << variant("2.0", "123456789012345678901234567890");
    QTest::newRow("bare words") << variant("2.0", "[NaN, -Infinity]");
    // The ingredient gets a second "name" member, which the writer must merge exactly as the
    // generic reader does.
    QTest::newRow("repeated key") << variant("\"unit\": \"cups\"", "\"unit\": \"cups\",\n        \"name\": \"salt\"");
    // Layout changes: indentation, spacing around ':' and ',', tabs, a CR LF, and empty or
    // misplaced brackets.
    QTest::newRow("indented by three") << variant("\n        \"amount", "\n         \"amount");
    QTest::newRow("space before colon") << variant("\"amount\":", "\"amount\" :");
    QTest::newRow("no space after colon") << variant("\"amount\": ", "\"amount\":");
    QTest::newRow("space before comma") << variant("2.0,", "2.0 ,");
    QTest::newRow("trailing blank") << variant("2.0,\n", "2.0, \n");
    QTest::newRow("tab indentation") << variant("\n    \"servings", "\n\t\"servings");
    QTest::newRow("CR LF line ending") << variant("\n      {", "\r\n      {");
    QTest::newRow("blank inside empty array") << variant("[]", "[ ]");
    QTest::newRow("empty array split over lines") << variant("[]", "[\n    ]");
    QTest::newRow("closing bracket misplaced") << variant("\n    ],", "],");

    // 40 distinct members k0 to k39, all in written form and without repeats.
    QByteArray many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\n    \"k" + QByteArray::number(i) + "\": " + QByteArray::number(i) + (i < 39 ? "," : "");
    QTest::newRow("more keys than are checked for repeats") << many + "\n  }";
}

void StoreTest::copies_only_text_in_written_form()
{
    QFETCH(QByteArray, value);
    // The value sits at depth one as the "Soup" member, followed by "Tea", so it is never the last
    // member of the file.
    const QByteArray file = "{\n  \"Soup\": " + value + ",\n  \"Tea\": 1\n}";
    const std::optional<JsonValue> whole = parse_json(file);
    const std::optional<RecipeMap> recipes = parse_recipe_map(file);
    QVERIFY(whole);
    QVERIFY(recipes);
    // For both line endings, writing the map must give the same bytes as the generic writer gives
    // for the fully parsed text, whatever form the value's text had.
    for (const LineEnding line_ending : {LineEnding::Lf, LineEnding::CrLf})
        QCOMPARE(serialise_recipe_map(*recipes, line_ending), serialise_json(*whole, line_ending));
    // Once built, the value writes the same.
    QCOMPARE(*recipes->find(u"Soup"_s), *whole->member(u"Soup"));
    QCOMPARE(serialise_recipe_map(*recipes, LineEnding::Lf), serialise_json(*whole, LineEnding::Lf));
}

void StoreTest::round_trips_generated_store()
{
    // 300 recipes from seed 7 with oddities on, so every tenth recipe carries an "extra" member
    // with values strict JSON lacks.
    const RecipeMap generated = generated_store(300, 7, true);
    const QByteArray written = serialise_recipe_map(generated);
    const std::optional<RecipeMap> reread = parse_recipe_map(written);
    QVERIFY(reread);
    // Names are compared on their own first so that an order mismatch shows in the failure
    // message, and == then covers the values.
    QCOMPARE(reread->names(), generated.names());
    QVERIFY(*reread == generated);
    // Writing the re-read map must give the same bytes as the first write.
    QCOMPARE(serialise_recipe_map(*reread), written);
}

namespace {

// The recipe Save Recipe stores for what the editor shows of a stored one, left unchanged.
JsonValue saved_from_editor(const JsonValue &stored)
{
    // The Q_ASSERT is active only in debug builds. In other builds a recipe the editor cannot show
    // would be dereferenced here.
    const std::optional<EditorRecipe> shown = editor_recipe_from_stored(&stored);
    Q_ASSERT(shown);
    std::vector<Ingredient> ingredients = gather_ingredients(shown->rows);
    // Servings come from the shown text, or are estimated from the gathered ingredients when the
    // text does not give them.
    Recipe saved{read_or_estimate_servings(shown->servings_text, ingredients).servings, std::move(ingredients)};
    set_directions_and_notes(saved, shown->directions_and_notes);
    return recipe_to_json(saved);
}

} // namespace

void StoreTest::store_of_recipes_without_directions_reads_and_writes_back_unchanged()
{
    // As the program wrote stores before recipes had directions: typed and estimated servings, an
    // ingredient without a unit, a member added by hand.
    const QByteArray before = R"({
  "Cr\u00eapes": {
    "servings": 4.0,
    "ingredients": [
      {
        "name": "flour",
        "amount": 2.0,
        "unit": "cups"
      },
      {
        "name": "eggs",
        "amount": 2.0,
        "unit": ""
      }
    ]
  },
  "Rolls": {
    "servings": 2,
    "ingredients": [
      {
        "name": "flour",
        "amount": 3.0,
        "unit": "cups"
      }
    ]
  },
  "Soup": {
    "servings": 6.0,
    "ingredients": [
      {
        "name": "stock",
        "amount": 1.5,
        "unit": "qt"
      }
    ],
    "rating": 5
  }
})";
    const std::optional<RecipeMap> recipes = parse_recipe_map(before);
    QVERIFY(recipes);
    // before is already in written form, so writing the parsed map reproduces it byte for byte,
    // including integer servings 2 and the "rating" member.
    QCOMPARE(serialise_recipe_map(*recipes, LineEnding::Lf), before);

    // Saved from the editor unchanged, a recipe is written as before: no empty directions, notes or
    // source. (Estimated servings come back typed, and a member the editor does not show goes, as
    // they always did.)
    RecipeMap resaved = *recipes;
    for (const QString &name : recipes->names())
        resaved.assign(name, saved_from_editor(*recipes->find(name)));
    QByteArray expected = before;
    // These two edits are the only differences allowed after a pass through the editor: Rolls'
    // integer 2 comes back as 2.0, and Soup's "rating" member is dropped.
    expected.replace("\"servings\": 2,", "\"servings\": 2.0,").replace("],\n    \"rating\": 5\n", "]\n");
    QCOMPARE(serialise_recipe_map(resaved, LineEnding::Lf), expected);

    // A recipe with them comes back from the editor as it was saved.
    const Recipe whole{NumberValue::floating(2),
                       {{u"rice"_s, NumberValue::floating(1), u"cup"_s}},
                       {u"Rinse."_s, u"Boil."_s},
                       u"Good cold.\nFreezes well."_s,
                       u"https://a.example/rice"_s};
    // For a recipe with all members, the pass through the editor gives back the same JSON value.
    QCOMPARE(saved_from_editor(recipe_to_json(whole)), recipe_to_json(whole));
    RecipeMap with_directions;
    with_directions.assign(u"Rice"_s, whole);
    // Members are written in the order servings, ingredients, directions, notes, source, and the
    // line break in notes is written as \n.
    QCOMPARE(serialise_recipe_map(with_directions, LineEnding::Lf), QByteArray(R"({
  "Rice": {
    "servings": 2.0,
    "ingredients": [
      {
        "name": "rice",
        "amount": 1.0,
        "unit": "cup"
      }
    ],
    "directions": [
      "Rinse.",
      "Boil."
    ],
    "notes": "Good cold.\nFreezes well.",
    "source": "https://a.example/rice"
  }
})"));
}
