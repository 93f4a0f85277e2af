/*
 * Turns a stored recipe's JSON value into the texts the editor shows, and tells whether the editor
 * still shows those texts as a save would read them. editor_recipe_from_stored builds an
 * EditorRecipe by sending every member through cell_text, row_texts and directions_text.
 * editor_shows compares the name, the servings and the rows one by one. It then runs both sides'
 * directions, notes and source through set_directions_and_notes and compares the Recipe values
 * that come out.
 */
#include "editor_recipe.h"

#include "amounts.h"
#include "json_writer.h"
#include "number_text.h"
#include "unicode_text.h"

namespace recipe {

namespace {

// A null value gives empty text, a string shows as it is and a number goes through number_text.
// Anything else, such as true, null, an array or an object, shows as its compact JSON text.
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
    // An element that is no object gives a default-constructed row.
    if (!element.is_object())
        return {};
    return {cell_text(element.member(u"name")), cell_text(element.member(u"amount")),
            cell_text(element.member(u"unit"))};
}

// One line per step; a step that holds line breaks becomes several steps once saved.
QString directions_text(const JsonValue *directions)
{
    // A missing member, or one that is no array, falls back to cell_text, so a string member shows
    // unchanged.
    if (!directions || !directions->is_array())
        return cell_text(directions);
    QStringList steps;
    for (const JsonValue &step : directions->as_array())
        steps.push_back(cell_text(&step));
    // For example, ["Boil", "Drain"] gives "Boil\nDrain".
    return steps.join(u'\n');
}

// Two texts a save reads alike: equal numbers, or equal text when either is no number.
bool read_alike(const QString &shown, const QString &stored)
{
    const std::optional<double> shown_value = decimal_number_value(shown);
    const std::optional<double> stored_value = decimal_number_value(stored);
    // "6" against "6.0" compares 6 with 6 and agrees; "6" against "six" falls through to trimmed
    // text and differs.
    if (shown_value && stored_value)
        return *shown_value == *stored_value;
    return trimmed(shown) == trimmed(stored);
}

} // namespace

bool editor_shows(const EditorValues &editor, const QString &name, const EditorRecipe &stored)
{
    // The size check also comes before the loop, which indexes stored.rows with the editor's row
    // numbers.
    if (trimmed(editor.recipe_name) != name || !read_alike(editor.original_servings, stored.servings_text) ||
        editor.rows.size() != stored.rows.size())
        return false;
    for (std::size_t i = 0; i < editor.rows.size(); ++i) {
        const IngredientRowTexts &shown = editor.rows[i];
        const IngredientRowTexts &kept = stored.rows[i];
        // Cells 0, 1 and 2 are the name, amount and unit, in the order row_texts fills them.
        if (trimmed(shown[0]) != trimmed(kept[0]) || !read_alike(shown[1], kept[1]) ||
            trimmed(shown[2]) != trimmed(kept[2]))
            return false;
    }
    // Directions, notes and source as a save would store them.
    Recipe shown;
    Recipe kept;
    // Both sides go through the same conversion, so a difference that the conversion drops does
    // not count.
    set_directions_and_notes(shown, editor.directions_and_notes);
    set_directions_and_notes(kept, stored.directions_and_notes);
    return shown.directions == kept.directions && shown.notes == kept.notes && shown.source == kept.source;
}

std::optional<EditorRecipe> editor_recipe_from_stored(const JsonValue *value)
{
    // nullopt lets the caller keep what the editor already shows.
    if (!value || value->counts_as_empty())
        return std::nullopt;

    EditorRecipe recipe;
    const JsonValue *servings = value->member(u"servings");
    // An absent member gives "4"; a stored number 6 shows as its number_text form.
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
