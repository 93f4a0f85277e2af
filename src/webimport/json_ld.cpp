/*
 * Reads the Recipe nodes of one JSON-LD block. repaired_json re-encodes bad UTF-8, strips wrappers
 * and makes one byte pass that escapes control characters in strings, drops bad escapes and holds
 * back trailing commas. json_ld_recipes parses the result with QJsonDocument and, if that
 * succeeds, find_recipes walks it depth first. find_recipes hands each Recipe node to
 * read_recipe_node. Property texts come from collect_texts and directions from instruction_steps,
 * with the markup reader and cancellation carried together in a TextReading.
 */
#include "json_ld.h"

#include "instruction_steps.h"
#include "page_text.h"
#include "utf8.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>

namespace recipe {

namespace {

bool is_json_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_escapable(char c)
{
    // The characters JSON allows after a backslash; a 'u' is accepted here without looking at the
    // digits after it.
    return c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't' || c == 'u';
}

void append_control_escape(QByteArray &out, char c)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
    out += hex[static_cast<unsigned char>(c) & 0xF];
}

// Drops the comment and CDATA markers pages wrap their JSON in, a closing semicolon and whitespace,
// from both ends.
void unwrap(QByteArrayView &json)
{
    static constexpr std::array<QByteArrayView, 5> openers{"<!--", "<![CDATA[", "//", "/*", "*/"};
    static constexpr std::array<QByteArrayView, 6> closers{"-->", "]]>", "//", "*/", "/*", ";"};
    // Passes repeat until one strips nothing, so stacked wrappers come off. For '//<![CDATA[ {…}
    // //]]>' the first pass strips '//' in front and ']]>' then '//' behind, and the second strips
    // '<![CDATA['.
    for (bool trimmed = true; trimmed;) {
        json = json.trimmed();
        trimmed = false;
        for (const QByteArrayView opener : openers)
            if (json.startsWith(opener)) {
                json = json.sliced(opener.size());
                trimmed = true;
            }
        for (const QByteArrayView closer : closers)
            if (json.endsWith(closer)) {
                json.chop(closer.size());
                trimmed = true;
            }
    }
}

// Whether a '@type' text names a Recipe: 'Recipe' itself or after a vocabulary prefix.
bool names_recipe(const QString &type)
{
    const qsizetype cut = std::max({type.lastIndexOf(u'/'), type.lastIndexOf(u':'), type.lastIndexOf(u'#')});
    return QStringView(type).sliced(cut + 1).trimmed().compare(u"Recipe", Qt::CaseInsensitive) == 0;
}

bool is_recipe_node(const QJsonObject &node)
{
    const QJsonValue type = node.value(u"@type");
    if (type.isString())
        return names_recipe(type.toString());
    // An '@type' that is neither a text nor an array gives an empty array here, so the node is not
    // a recipe.
    const QJsonArray types = type.toArray();
    return std::ranges::any_of(types, [](const QJsonValue &each) { return names_recipe(each.toString()); });
}

QString number_text(double value)
{
    // Shortest round-trip form without exponent: 4.0 gives '4', 0.5 gives '0.5'.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// The texts a property holds: a text, a number, a list of them, or a node that carries them as its
// item list (a section of ingredients), its text, its name or its value (a quantity).
struct TextReading {
    MarkupTextReader &markup;
    const Cancellation &cancel;
};

void collect_texts(const QJsonValue &value, QStringList &texts, TextReading &reading)
{
    reading.cancel.check();
    if (value.isString()) {
        QString text = text_from_markup(value.toString(), reading.markup, reading.cancel);
        if (!text.isEmpty())
            texts.push_back(std::move(text));
    } else if (value.isDouble()) {
        texts.push_back(number_text(value.toDouble()));
    } else if (value.isArray()) {
        for (const auto &item : value.toArray())
            collect_texts(item, texts, reading);
    } else if (value.isObject()) {
        const QJsonObject node = value.toObject();
        // Only the first key present in this order is read, even if its value gives no text; a
        // node with both text and name yields its text alone.
        for (const char16_t *key : {u"itemListElement", u"text", u"name", u"value"}) {
            if (node.contains(key)) {
                collect_texts(node.value(key), texts, reading);
                return;
            }
        }
    }
}

QStringList texts_of(const QJsonObject &node, const char16_t *key, TextReading &reading)
{
    QStringList texts;
    collect_texts(node.value(key), texts, reading);
    return texts;
}

RecipeData read_recipe_node(const QJsonObject &node, TextReading &reading)
{
    RecipeData recipe;
    const QStringList names = texts_of(node, u"name", reading);
    if (!names.isEmpty())
        recipe.name = names.front();
    recipe.yields = texts_of(node, u"recipeYield", reading);
    recipe.ingredient_lines = texts_of(node, u"recipeIngredient", reading);
    // The older 'ingredients' property is read only when recipeIngredient gives nothing.
    if (recipe.ingredient_lines.isEmpty())
        recipe.ingredient_lines = texts_of(node, u"ingredients", reading);
    recipe.directions = instruction_steps(node.value(u"recipeInstructions"), reading.markup, reading.cancel);
    // value(0) gives an empty text when there is no description.
    recipe.description = texts_of(node, u"description", reading).value(0);
    return recipe;
}

// The reader bounds the nesting, so the recursion is bounded too.
void find_recipes(const QJsonValue &value, std::vector<RecipeData> &found, TextReading &reading)
{
    reading.cancel.check();
    if (value.isArray()) {
        for (const auto &item : value.toArray())
            find_recipes(item, found, reading);
    } else if (value.isObject()) {
        const QJsonObject node = value.toObject();
        if (is_recipe_node(node)) {
            found.push_back(read_recipe_node(node, reading));
            // The walk does not go inside a Recipe node, so a recipe nested in another recipe is
            // not returned on its own.
            return;
        }
        for (const auto &member : node)
            find_recipes(member, found, reading);
    }
}

} // namespace

QByteArray repaired_json(QByteArrayView block, const Cancellation &cancel)
{
    // Bytes that are not UTF-8 become U+FFFD; blocks from a page are UTF-8 already.
    const QByteArray utf8 = utf8::first_invalid_byte(block) ? QString::fromUtf8(block).toUtf8() : QByteArray();
    QByteArrayView json = utf8.isNull() ? block : QByteArrayView(utf8);
    unwrap(json);
    // An empty block gives last = -1 and the loop does not run.
    const qsizetype last = json.size() - 1;

    QByteArray out;
    out.reserve(json.size());
    bool in_string = false;
    bool comma_pending = false; // written only once the next token shows it is no trailing comma
    for (qsizetype i = 0; i <= last; ++i) {
        // Cancellation is checked at i = 0 and then once every 65536 bytes.
        if ((i & 0xFFFF) == 0)
            cancel.check();
        const char c = json[i];
        if (in_string) {
            // A known escape is copied as a pair and its second character is skipped, so '\"' does
            // not end the string. Any other backslash, including one at the very end, is dropped,
            // and its next character is read on its own: '\'' becomes '''.
            if (c == '\\') {
                if (i < last && is_escapable(json[i + 1])) {
                    out += c;
                    out += json[++i];
                }
            } else if (static_cast<unsigned char>(c) < 0x20) {
                append_control_escape(out, c);
            } else {
                in_string = c != '"';
                out += c;
            }
            continue;
        }
        if (is_json_space(c)) {
            out += c;
            continue;
        }
        // A held comma is written before the next token, after any whitespace between. '[1,\n2]'
        // becomes '[1\n,2]', which means the same thing, and '[1, 2,\n]' becomes '[1, 2\n]'.
        if (comma_pending && c != '}' && c != ']')
            out += ',';
        comma_pending = c == ',';
        if (comma_pending)
            continue;
        in_string = c == '"';
        out += c;
    }
    return out;
}

std::vector<RecipeData> json_ld_recipes(QByteArrayView block, MarkupTextReader &markup, const Cancellation &cancel)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(repaired_json(block, cancel), &error);
    // A cancel that comes during the parse is raised here, before any walking.
    cancel.check();
    std::vector<RecipeData> found;
    // A block that will not parse gives an empty list, not an error.
    if (error.error != QJsonParseError::NoError)
        return found;
    TextReading reading{markup, cancel};
    if (document.isArray())
        find_recipes(document.array(), found, reading);
    else
        find_recipes(document.object(), found, reading);
    return found;
}

} // namespace recipe
