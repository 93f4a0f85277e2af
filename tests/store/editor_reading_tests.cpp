/*
 * Tests for turning a stored recipe JSON value into editor texts. They also test `editor_shows`,
 * which decides whether what the editor holds still matches a stored recipe. Stored bytes are
 * parsed with `parse_json` and passed by pointer to `editor_recipe_from_stored`, with nullptr
 * meaning no such recipe. Rows give the expected servings text, ingredient cells and directions,
 * notes and source texts, including the defaults for missing or oddly typed values.
 */
#include "store_test.h"

#include "editor_recipe.h"

#include <QTest>

using namespace recipe;

using Rows = QList<QStringList>;

void StoreTest::editor_reading_data()
{
    QTest::addColumn<QByteArray>("stored"); // empty: no such recipe
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("servings");
    QTest::addColumn<Rows>("rows");

    // Empty-like values give no editor, like an absent recipe: an empty object, null, an empty
    // array or string, every form of zero including -0.0, and false.
    for (const char *empty : {"{}", "null", "[]", "\"\"", "0", "0.0", "-0.0", "-0", "false"})
        QTest::addRow("empty: %s", empty) << QByteArray(empty) << false << QString() << Rows{};
    QTest::newRow("absent") << QByteArray() << false << QString() << Rows{};

    // Numbers keep their stored spelling, so 4.0 stays "4.0" and 2.0 stays "2.0".
    QTest::newRow("as the application saves it")
        << QByteArray(
               R"({"servings":4.0,"ingredients":[{"name":"flour","amount":2.0,"unit":"cups"},{"name":"salt","amount":0.125,"unit":""}]})")
        << true << u"4.0"_s << Rows{{u"flour"_s, u"2.0"_s, u"cups"_s}, {u"salt"_s, u"0.125"_s, QString()}};
    QTest::newRow("integers show as integers")
        << QByteArray(R"({"servings":4,"ingredients":[{"amount":2,"name":"egg"}],"notes":"x"})") << true << u"4"_s
        << Rows{{u"egg"_s, u"2"_s, QString()}};
    // Without stored servings the editor shows "4".
    QTest::newRow("no servings, no ingredients") << QByteArray(R"({"notes":"x"})") << true << u"4"_s << Rows{};
    QTest::newRow("missing cells are empty") << QByteArray(R"({"ingredients":[{},{"unit":"g"}]})") << true << u"4"_s
                                             << Rows{{QString(), QString(), QString()}, {QString(), QString(), u"g"_s}};
    // Text servings are shown with their surrounding spaces kept.
    QTest::newRow("text servings unchanged")
        << QByteArray(R"({"servings":" about 6 "})") << true << u" about 6 "_s << Rows{};
    // Integers beyond double precision are shown digit for digit.
    QTest::newRow("long integer servings") << QByteArray(R"({"servings":123456789012345678901234567890})") << true
                                           << u"123456789012345678901234567890"_s << Rows{};
    // The parser accepts NaN and -Infinity, which show as "nan" and "-inf".
    QTest::newRow("non-finite servings") << QByteArray(R"({"servings":NaN,"ingredients":[{"amount":-Infinity}]})")
                                         << true << u"nan"_s << Rows{{QString(), u"-inf"_s, QString()}};
    QTest::newRow("other values as compact JSON")
        << QByteArray(R"({"servings":null,"ingredients":[{"name":[1, 2.5],"amount":true,"unit":{"a": "\u00e9"}}]})")
        << true << u"null"_s << Rows{{u"[1,2.5]"_s, u"true"_s, u"{\"a\":\"\\u00e9\"}"_s}};
    // Each array element that is no object still gives a row, with all cells empty, so the row
    // count matches the array length.
    QTest::newRow("element that is no object")
        << QByteArray(R"({"ingredients":["flour",3,null,{"name":"salt"}]})") << true << u"4"_s
        << Rows{{QString(), QString(), QString()},
                {QString(), QString(), QString()},
                {QString(), QString(), QString()},
                {u"salt"_s, QString(), QString()}};
    // When ingredients are not an array, no rows are shown.
    QTest::newRow("ingredients that are no array")
        << QByteArray(R"({"ingredients":{"name":"flour"}})") << true << u"4"_s << Rows{};
    // A non-empty value that is no object still opens the editor, with the default servings and no
    // rows.
    for (const char *other : {"\"Soup\"", "5", "NaN", "true", "[1]"})
        QTest::addRow("not an object: %s", other) << QByteArray(other) << true << u"4"_s << Rows{};
}

void StoreTest::editor_reading()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, shown);
    QFETCH(QString, servings);
    QFETCH(Rows, rows);

    std::optional<JsonValue> value;
    // An empty row value stands for an absent recipe, so nullptr is passed instead of a parsed
    // value.
    if (!stored.isEmpty()) {
        value = parse_json(stored);
        QVERIFY(value);
    }
    const std::optional<EditorRecipe> editor = editor_recipe_from_stored(value ? &*value : nullptr);
    QCOMPARE(bool(editor), shown);
    if (!editor)
        return;
    QCOMPARE(editor->servings_text, servings);
    Rows shown_rows;
    for (const IngredientRowTexts &row : editor->rows)
        shown_rows.append(QStringList(row.begin(), row.end()));
    QCOMPARE(shown_rows, rows);
}

void StoreTest::editor_reading_directions_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<DirectionsAndNotes>("shown");

    QTest::newRow("none") << QByteArray(R"({"servings":4.0,"ingredients":[]})") << DirectionsAndNotes{};
    QTest::newRow("as the application saves them")
        << QByteArray(
               R"({"directions":["Mix.","Fry."],"notes":"Best warm.\nKeeps a day.","source":"https://a.example/p"})")
        << DirectionsAndNotes{u"Mix.\nFry."_s, u"Best warm.\nKeeps a day."_s, u"https://a.example/p"_s};
    // Steps are joined one per line: text steps as they are, other values as compact JSON. An
    // empty string leaves a blank line.
    QTest::newRow("steps of other kinds, one per line") << QByteArray(R"({"directions":["Mix.",2,null,"",{"a":1}]})")
                                                        << DirectionsAndNotes{u"Mix.\n2\nnull\n\n{\"a\":1}"_s, {}, {}};
    // Directions stored as one string are shown unchanged.
    QTest::newRow("directions as one text")
        << QByteArray(R"({"directions":"Mix.\nFry."})") << DirectionsAndNotes{u"Mix.\nFry."_s, {}, {}};
    QTest::newRow("other values as compact JSON") << QByteArray(R"({"directions":{},"notes":["a"],"source":7})")
                                                  << DirectionsAndNotes{u"{}"_s, u"[\"a\"]"_s, u"7"_s};
}

void StoreTest::editor_reading_directions()
{
    QFETCH(QByteArray, stored);
    const std::optional<JsonValue> value = parse_json(stored);
    QVERIFY(value);
    const std::optional<EditorRecipe> editor = editor_recipe_from_stored(&*value);
    QVERIFY(editor);
    // `QTEST` fetches and compares the "shown" column directly.
    QTEST(editor->directions_and_notes, "shown");
}

void StoreTest::editor_shows_stored_recipe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("servings");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("shows");

    // Against 'Soup' stored as servings 4.0 and one row: flour, 2 (an integer), cups.
    const Rows flour{{u"flour"_s, u"2"_s, u"cups"_s}};
    QTest::newRow("as loaded") << u"Soup"_s << u"4.0"_s << flour << true;
    // Numbers are compared by value, so "4" matches 4.0 and "2.0" matches 2.
    QTest::newRow("numbers written otherwise")
        << u"Soup"_s << u"4"_s << Rows{{u"flour"_s, u"2.0"_s, u"cups"_s}} << true;
    // Spaces around any text do not break the match.
    QTest::newRow("spaces a save trims") << u" Soup "_s << u" 4.0"_s << Rows{{u"flour "_s, u" 2"_s, u" cups"_s}}
                                         << true;
    QTest::newRow("renamed") << u"Stew"_s << u"4.0"_s << flour << false;
    // The name is compared case-sensitively.
    QTest::newRow("name in another case") << u"soup"_s << u"4.0"_s << flour << false;
    QTest::newRow("other servings") << u"Soup"_s << u"6"_s << flour << false;
    QTest::newRow("servings blank") << u"Soup"_s << QString() << flour << false;
    // Servings that do not read as a number never match.
    QTest::newRow("servings that are no number") << u"Soup"_s << u"four"_s << flour << false;
    QTest::newRow("other amount") << u"Soup"_s << u"4.0"_s << Rows{{u"flour"_s, u"3"_s, u"cups"_s}} << false;
    QTest::newRow("other unit") << u"Soup"_s << u"4.0"_s << Rows{{u"flour"_s, u"2"_s, u"cup"_s}} << false;
    // A row is added by reusing the flour row and appending a new one.
    QTest::newRow("row added") << u"Soup"_s << u"4.0"_s << Rows{flour[0], {u"salt"_s, u"1.0"_s, QString()}} << false;
    QTest::newRow("row removed") << u"Soup"_s << u"4.0"_s << Rows{} << false;
}

void StoreTest::editor_shows_stored_recipe()
{
    QFETCH(QString, name);
    QFETCH(QString, servings);
    QFETCH(Rows, rows);
    QFETCH(bool, shows);

    const std::optional<JsonValue> value =
        parse_json(R"({"servings": 4.0, "ingredients": [{"name": "flour", "amount": 2, "unit": "cups"}]})");
    QVERIFY(value);
    const std::optional<EditorRecipe> stored = editor_recipe_from_stored(&*value);
    QVERIFY(stored);
    // Name, servings and rows come from the row under test; the third value is the same for every
    // row.
    EditorValues editor{name, servings, u"8"_s, {}};
    for (const QStringList &row : rows)
        editor.rows.push_back({row.value(0), row.value(1), row.value(2)});
    // Each editor state is compared against the stored Soup recipe under the name "Soup".
    QCOMPARE(editor_shows(editor, u"Soup"_s, *stored), shows);
}
