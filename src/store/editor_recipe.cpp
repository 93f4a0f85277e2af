#include "editor_recipe.h"

#include "json_writer.h"
#include "number_text.h"

namespace recipe {

namespace {

QString cell_text(const JsonValue *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return value->as_string();
    if (value->is_number())
        return number_text(value->to_number());
    return compact_json_text(*value);
}

IngredientRowTexts row_texts(const JsonValue &element)
{
    if (!element.is_object())
        return {};
    return {cell_text(element.member(u"name")), cell_text(element.member(u"amount")),
            cell_text(element.member(u"unit"))};
}

// One line per step; a step that holds line breaks becomes several steps once saved.
QString directions_text(const JsonValue *directions)
{
    if (!directions || !directions->is_array())
        return cell_text(directions);
    QStringList steps;
    for (const JsonValue &step : directions->as_array())
        steps.push_back(cell_text(&step));
    return steps.join(u'\n');
}

} // namespace

std::optional<EditorRecipe> editor_recipe_from_stored(const JsonValue *value)
{
    if (!value || value->counts_as_empty())
        return std::nullopt;

    EditorRecipe recipe;
    const JsonValue *servings = value->member(u"servings");
    recipe.servings_text = servings ? cell_text(servings) : QStringLiteral("4");

    const JsonValue *ingredients = value->member(u"ingredients");
    if (ingredients && ingredients->is_array()) {
        recipe.rows.reserve(ingredients->as_array().size());
        for (const JsonValue &element : ingredients->as_array())
            recipe.rows.push_back(row_texts(element));
    }
    recipe.directions_and_notes = {directions_text(value->member(u"directions")), cell_text(value->member(u"notes")),
                                   cell_text(value->member(u"source"))};
    return recipe;
}

} // namespace recipe
