/*
 * Reads a JSON file's recipes. The text is parsed, retried once through repaired_json, and the
 * whole tree is walked by RecipeFinder for schema.org Recipe nodes and Paprika-shaped objects.
 * Each node becomes a RecipeDraft through schema_draft or paprika_draft and is finished into a
 * FoundRecipe. When exact_recipe_of recognises this program's own export, the stored name and
 * value ride along. A recipe that fails is listed in reading.failures; broken JSON, no recipe at
 * all, or too many recipes raise InputError.
 */
#include "recipe_json_file.h"

#include "collection_messages.h"
#include "exported_recipe.h"
#include "input_error.h"
#include "json_ld.h"
#include "json_reader.h"
#include "number_text.h"
#include "recipe_draft.h"

#include <QStringList>

namespace recipe {

namespace {

bool names_recipe(const QString &type)
{
    const qsizetype cut = std::max({type.lastIndexOf(u'/'), type.lastIndexOf(u':'), type.lastIndexOf(u'#')});
    return QStringView(type).sliced(cut + 1).trimmed().compare(u"Recipe", Qt::CaseInsensitive) == 0;
}

bool is_recipe_node(const JsonValue &node)
{
    const JsonValue *type = node.member(u"@type");
    if (!type)
        return false;
    if (type->is_string())
        return names_recipe(type->as_string());
    // A list of types counts when any entry names Recipe, as in ['Recipe', 'NewsArticle'].
    if (type->is_array())
        for (const JsonValue &each : type->as_array())
            if (each.is_string() && names_recipe(each.as_string()))
                return true;
    return false;
}

QString scalar_text(const JsonValue &value)
{
    if (value.is_string())
        return value.as_string();
    // Numbers become text, so a yield given as 4 reads like '4'.
    if (value.is_number())
        return number_text(value.to_number());
    return {};
}

// The texts a property holds: a text, a number, a list of them, or a node that carries them as its
// item list (a section), its text, its name or its value (a quantity). Values are nested at most
// 512 levels, so the recursion is bounded.
void collect_texts(const JsonValue &value, QStringList &texts)
{
    if (value.is_array()) {
        for (const JsonValue &item : value.as_array())
            collect_texts(item, texts);
    } else if (value.is_object()) {
        // Only the first of these keys that is present is followed. A section's itemListElement
        // wins over its name, and a step's text over its name. An object with none of them gives
        // nothing.
        for (const char16_t *key : {u"itemListElement", u"text", u"name", u"value"})
            if (const JsonValue *member = value.member(key)) {
                collect_texts(*member, texts);
                return;
            }
    } else {
        const QString text = scalar_text(value);
        // Blank texts are dropped. Kept texts stay untrimmed until their user cleans them.
        if (!text.trimmed().isEmpty())
            texts.push_back(text);
    }
}

QStringList texts_of(const JsonValue &node, const char16_t *key)
{
    QStringList texts;
    if (const JsonValue *member = node.member(key))
        collect_texts(*member, texts);
    return texts;
}

QString first_text_of(const JsonValue &node, const char16_t *key)
{
    const QStringList texts = texts_of(node, key);
    // Only the first text counts, and it is cleaned: a name list of ['A', 'B'] gives 'A'.
    return texts.isEmpty() ? QString() : clean_text(texts.front());
}

QString source_of(const JsonValue &node)
{
    QString source = first_text_of(node, u"url");
    // Falls back to isBasedOn. Its url is used when it is an object with one; otherwise the value
    // itself is read as text, which is empty for an object.
    if (source.isEmpty())
        if (const JsonValue *based_on = node.member(u"isBasedOn"))
            source =
                clean_text(based_on->is_object() && based_on->member(u"url") ? scalar_text(*based_on->member(u"url"))
                                                                             : scalar_text(*based_on));
    return source;
}

// Notes keep their line breaks: each line is cleaned on its own, blank lines dropped.
QString notes_text(const QStringList &parts)
{
    QStringList lines;
    for (const QString &part : parts)
        for (const QStringView line : QStringView(part).split(u'\n')) {
            QString clean = clean_text(line);
            if (!clean.isEmpty())
                lines.push_back(std::move(clean));
        }
    return lines.join(u'\n');
}

RecipeDraft schema_draft(const JsonValue &node)
{
    RecipeDraft draft;
    draft.name = first_text_of(node, u"name");
    QStringList yields = texts_of(node, u"recipeYield");
    if (yields.isEmpty())
        yields = texts_of(node, u"yield");
    // The first yield with a number sets the servings: ['Serves many', '4 portions'] gives 4.
    for (const QString &yield : yields) {
        draft.set_servings_text(yield);
        if (draft.servings)
            break;
    }
    QStringList lines = texts_of(node, u"recipeIngredient");
    // The older 'ingredients' member is read only when recipeIngredient gives no text.
    if (lines.isEmpty())
        lines = texts_of(node, u"ingredients");
    for (const QString &line : lines)
        draft.add_line(line);
    // One instruction text may hold several numbered lines, and each becomes a step.
    for (const QString &step : texts_of(node, u"recipeInstructions"))
        draft.directions += direction_steps(step);
    draft.notes = notes_text(texts_of(node, u"description"));
    draft.source = source_of(node);
    return draft;
}

QString member_text(const JsonValue &node, QStringView key)
{
    const JsonValue *member = node.member(key);
    return member ? scalar_text(*member) : QString();
}

RecipeDraft paprika_draft(const JsonValue &node)
{
    RecipeDraft draft;
    draft.name = clean_text(member_text(node, u"name"));
    draft.set_servings_text(member_text(node, u"servings"));
    // Paprika keeps ingredients and directions as one newline-separated text each.
    for (const QStringView line : QStringView(member_text(node, u"ingredients")).split(u'\n'))
        draft.add_line(line);
    draft.directions = direction_steps(member_text(node, u"directions"));
    // Description lines come before note lines in the notes.
    draft.notes = notes_text({member_text(node, u"description"), member_text(node, u"notes")});
    draft.source = clean_text(member_text(node, u"source_url"));
    if (draft.source.isEmpty())
        draft.source = clean_text(member_text(node, u"source"));
    return draft;
}

class RecipeFinder {
public:
    RecipeFinder(const QString &fallback_name, const ImportLimits &limits, FileReading &reading)
        : fallback_name_(fallback_name)
        , limits_(limits)
        , reading_(reading)
    { }

    // Every recipe node in document order; a recipe's own members are not searched further.
    void find(const JsonValue &value)
    {
        if (value.is_array()) {
            for (const JsonValue &item : value.as_array())
                find(item);
        } else if (value.is_object()) {
            // The schema.org check runs first, so an object matching both shapes reads as
            // schema.org.
            if (is_recipe_node(value)) {
                take(value, schema_draft);
                return;
            }
            if (is_paprika_recipe(value)) {
                take(value, paprika_draft);
                return;
            }
            // Any other object is searched member by member, which reaches recipes nested inside
            // wrappers such as '@graph'.
            for (const JsonMember &member : value.as_object())
                find(member.value);
        }
    }

    qint64 found() const noexcept { return found_; }

private:
    void take(const JsonValue &node, RecipeDraft (*draft_of)(const JsonValue &))
    {
        // Each recipe is counted before its draft is read, so the recipe past the limit fails the
        // whole file. The count also numbers the fallback name, such as 'file (3)' for the third
        // recipe found.
        if (++found_ > limits_.max_recipes_per_file)
            throw InputError(collection_messages::too_many_recipes(limits_.max_recipes_per_file));
        const QString fallback = found_ == 1 ? fallback_name_ : fallback_name_ + QStringLiteral(" (%1)").arg(found_);
        RecipeDraft draft = draft_of(node);
        const QString label = draft.name.isEmpty() ? fallback : draft.name;
        try {
            FoundRecipe recipe{finished_recipe(std::move(draft), fallback)};
            // This runs only once the recipe reads from its members. This program's own export
            // then keeps its stored name and value, which plan_import stores in place of the
            // converted recipe.
            if (std::optional<ExactRecipe> exact = exact_recipe_of(node)) {
                recipe.imported.name = std::move(exact->name);
                recipe.exact_value = std::move(exact->stored);
            }
            reading_.recipes.push_back(std::move(recipe));
        } catch (const InputError &failure) {
            // This program's own export of a recipe it cannot read back from the schema.org
            // members (no amount in any line) still comes back exactly.
            if (std::optional<ExactRecipe> exact = exact_recipe_of(node)) {
                // Only the name is carried. plan_import stores exact_value when it is set, so the
                // empty recipe is never converted.
                ImportedRecipe imported;
                imported.name = std::move(exact->name);
                reading_.recipes.push_back({std::move(imported), std::move(exact->stored)});
                return;
            }
            reading_.failures.push_back(collection_messages::recipe_failure(label, failure.message()));
        }
    }

    // These refer to the caller's arguments, so a finder must not outlive the read_recipe_json
    // call that makes it.
    const QString &fallback_name_;
    const ImportLimits &limits_;
    FileReading &reading_;
    qint64 found_ = 0;
};

QByteArrayView without_bom(QByteArrayView bytes)
{
    // The UTF-8 byte order mark is cut so the parser starts at the first value.
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

} // namespace

bool is_paprika_recipe(const JsonValue &value)
{
    const JsonValue *name = value.member(u"name");
    const JsonValue *ingredients = value.member(u"ingredients");
    return name && name->is_string() && ingredients && ingredients->is_string();
}

void read_recipe_json(QByteArrayView json, const QString &fallback_name, const ImportLimits &limits,
                      FileReading &reading)
{
    json = without_bom(json);
    std::optional<JsonValue> value = parse_json(json);
    // Strict parsing runs first; repaired_json is tried only when that fails.
    if (!value)
        value = parse_json(repaired_json(json));
    if (!value)
        throw InputError(collection_messages::broken_json());
    RecipeFinder finder(fallback_name, limits, reading);
    finder.find(*value);
    // A file whose recipes were all found but failed does not raise; their failures are listed
    // instead.
    if (finder.found() == 0)
        throw InputError(collection_messages::no_recipe_in_json());
}

} // namespace recipe
