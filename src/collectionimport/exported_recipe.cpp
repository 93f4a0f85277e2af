/*
 * Turns a stored recipe into a schema.org Recipe object for export, and recognises such an object
 * on import. The export also embeds the exact name and stored value, as JSON text under
 * EXACT_RECIPE_KEY. On import, exact_recipe_of parses that text, checks its depth, rebuilds the
 * object from it and compares the rebuild with the node read. Only an exact match gives the stored
 * value back, so any edit to the file means its schema.org members are read instead.
 */
#include "exported_recipe.h"

#include "editor_recipe.h"
#include "json_reader.h"
#include "json_writer.h"

#include <QStringList>

#include <algorithm>

namespace recipe {

namespace {

// A stored value comes back into a store file, one level below its top-level object, so it must
// stay far from the reader's nesting limit; a recipe is three levels deep.
constexpr int MAX_EXACT_DEPTH = 16;

// Scalars count 0 and each array or object level adds 1, e.g. {"a":[1]} gives 2. The limit bounds
// the recursion: with a limit of 17, 16 nested levels give 16, and 17 or more give at least 17,
// without going deeper than 17 calls.
int depth_of(const JsonValue &value, int limit)
{
    if (limit <= 0)
        return 1;
    int deepest = 0;
    if (value.is_array())
        for (const JsonValue &item : value.as_array())
            deepest = std::max(deepest, depth_of(item, limit - 1));
    else if (value.is_object())
        for (const JsonMember &member : value.as_object())
            deepest = std::max(deepest, depth_of(member.value, limit - 1));
    else
        return 0;
    return deepest + 1;
}

QString text_member(const JsonValue &stored, QStringView key)
{
    const JsonValue *member = stored.member(key);
    return member && member->is_string() ? member->as_string() : QString();
}

// The cells are read in the order amount, unit, name: {"flour","2","cups"} gives "2 cups flour",
// and blank cells are dropped, so {"salt","",""} gives "salt".
QString ingredient_line(const IngredientRowTexts &row)
{
    QStringList parts;
    for (const QString &part : {row[1], row[2], row[0]}) // amount, unit, name
        if (!part.trimmed().isEmpty())
            parts.push_back(part.trimmed());
    return parts.join(u' ');
}

bool is_web_link(const QString &source)
{
    // The prefix check ignores case; a source without an http or https scheme goes to "isBasedOn".
    return source.startsWith(u"http://", Qt::CaseInsensitive) || source.startsWith(u"https://", Qt::CaseInsensitive);
}

QString exact_text(const QString &name, const JsonValue &stored)
{
    const JsonValue exact = JsonValue::object({
        {QStringLiteral("name"), JsonValue::string(name)},
        {QStringLiteral("recipe"), stored},
    });
    // A fixed line ending makes the embedded text the same on every platform, which
    // exact_recipe_of's comparison depends on.
    return QString::fromLatin1(serialise_json(exact, LineEnding::Lf));
}

} // namespace

JsonValue exported_recipe_object(const QString &name, const JsonValue &stored)
{
    JsonObject members{
        {QStringLiteral("@context"), JsonValue::string(QStringLiteral("https://schema.org"))},
        {QStringLiteral("@type"), JsonValue::string(QStringLiteral("Recipe"))},
        {QStringLiteral("name"), JsonValue::string(name)},
    };
    // When the stored value gives no editor recipe, both "recipeYield" and "recipeIngredient" are
    // left out; otherwise "recipeIngredient" is written even when empty.
    const std::optional<EditorRecipe> shown = editor_recipe_from_stored(&stored);
    if (shown) {
        if (!shown->servings_text.trimmed().isEmpty())
            members.push_back({QStringLiteral("recipeYield"), JsonValue::string(shown->servings_text.trimmed())});
        JsonArray lines;
        for (const IngredientRowTexts &row : shown->rows) {
            QString line = ingredient_line(row);
            if (!line.isEmpty())
                lines.push_back(JsonValue::string(std::move(line)));
        }
        members.push_back({QStringLiteral("recipeIngredient"), JsonValue::array(std::move(lines))});
    }
    JsonArray steps;
    // Blank or non-string directions are skipped, and a kept step's string is used as stored,
    // untrimmed.
    if (const JsonValue *directions = stored.member(u"directions"); directions && directions->is_array())
        for (const JsonValue &step : directions->as_array())
            if (step.is_string() && !step.as_string().trimmed().isEmpty())
                steps.push_back(JsonValue::object({
                    {QStringLiteral("@type"), JsonValue::string(QStringLiteral("HowToStep"))},
                    {QStringLiteral("text"), step},
                }));
    if (!steps.empty())
        members.push_back({QStringLiteral("recipeInstructions"), JsonValue::array(std::move(steps))});
    if (const QString notes = text_member(stored, u"notes"); !notes.isEmpty())
        members.push_back({QStringLiteral("description"), JsonValue::string(notes)});
    if (const QString source = text_member(stored, u"source"); !source.isEmpty())
        members.push_back(
            {is_web_link(source) ? QStringLiteral("url") : QStringLiteral("isBasedOn"), JsonValue::string(source)});
    // Carries the stored value itself next to its schema.org rendering, so this program can take
    // it back unchanged.
    members.push_back({QString::fromUtf16(EXACT_RECIPE_KEY), JsonValue::string(exact_text(name, stored))});
    return JsonValue::object(std::move(members));
}

std::optional<ExactRecipe> exact_recipe_of(const JsonValue &node)
{
    // A missing or non-string member reads as empty and gives nullopt.
    const QString text = text_member(node, EXACT_RECIPE_KEY);
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<JsonValue> exact = parse_json(text.toUtf8());
    if (!exact)
        return std::nullopt;
    const JsonValue *name = exact->member(u"name");
    const JsonValue *stored = exact->member(u"recipe");
    // Rejects a blank name, a stored value that is not an object, and one nested more than 16
    // levels deep.
    if (!name || !name->is_string() || name->as_string().trimmed().isEmpty() || !stored || !stored->is_object() ||
        depth_of(*stored, MAX_EXACT_DEPTH + 1) > MAX_EXACT_DEPTH)
        return std::nullopt;
    // Anything changed since the export (a name, a line, a step) makes the file the truth.
    if (!(exported_recipe_object(name->as_string(), *stored) == node))
        return std::nullopt;
    return ExactRecipe{name->as_string(), *stored};
}

} // namespace recipe
