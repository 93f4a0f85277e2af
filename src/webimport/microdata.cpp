/*
 * Finds the Recipe items of a parsed page's microdata. microdata_recipes reads every element that
 * is a Recipe item with read_recipe_item. read_recipe_item walks the elements inside the item with
 * walk_elements; its callback returns false to keep the walk out of an element's children. A
 * nested item's properties are therefore not read as the recipe's own, but when the nested item is
 * a recipeInstructions step its steps are still taken. Ingredient lines fall back to the older
 * 'ingredients' property as in JSON-LD.
 */
#include "microdata.h"

#include "instructions.h"
#include "page_text.h"
#include "unicode_text.h"

#include <algorithm>

namespace recipe {

namespace {

bool is_recipe_item(const _xmlNode *element)
{
    if (attribute(element, "itemscope").isNull())
        return false;
    const QStringList types = split_on_whitespace(attribute(element, "itemtype"));
    return std::ranges::any_of(types,
                               [](const QString &type) { return type.endsWith(u"/Recipe", Qt::CaseInsensitive); });
}

QString property_value(const _xmlNode *element)
{
    const QString name = element_name(element);
    // meta carries its value in content, and data and meter carry theirs in value; every other
    // element gives its own text, made one line.
    if (name == u"meta")
        return one_line(attribute(element, "content"));
    if (name == u"data" || name == u"meter")
        return one_line(attribute(element, "value"));
    return one_line(element_text(element));
}

RecipeData read_recipe_item(const _xmlNode *item)
{
    RecipeData recipe;
    bool has_name = false;
    QStringList old_ingredients;
    walk_elements(item, [&](const _xmlNode *element) {
        // Any element with itemscope counts as a nested item, whatever its type.
        const bool nested_item = !attribute(element, "itemscope").isNull();
        const QStringList properties = split_on_whitespace(attribute(element, "itemprop"));
        const bool wanted = std::ranges::any_of(properties, [](const QString &property) {
            return property == u"name" || property == u"recipeYield" || property == u"recipeIngredient" ||
                property == u"ingredients" || property == u"recipeInstructions" || property == u"description";
        });
        // Steps are often items of their own (HowToStep); their text is the step.
        if (nested_item && properties.contains(u"recipeInstructions")) {
            recipe.directions += instruction_steps(element);
            return false;
        }
        // A nested item is skipped with its contents. A plain element without a wanted property
        // still lets the walk go on into its children, where properties may stand.
        if (nested_item || !wanted)
            return !nested_item;
        const QString value = property_value(element);
        for (const QString &property : properties) {
            // has_name is set even when the first name is empty, so a later name does not replace
            // it.
            if (property == u"name" && !has_name) {
                recipe.name = value;
                has_name = true;
            } else if (property == u"recipeYield" && !value.isEmpty()) {
                recipe.yields.push_back(value);
            } else if (property == u"recipeIngredient" && !value.isEmpty()) {
                recipe.ingredient_lines.push_back(value);
            } else if (property == u"ingredients" && !value.isEmpty()) {
                old_ingredients.push_back(value);
            } else if (property == u"recipeInstructions") {
                // The steps come from the element's list items, or from its whole text when it has
                // none; value is not used here.
                recipe.directions += instruction_steps(element);
            } else if (property == u"description" && recipe.description.isEmpty()) {
                recipe.description = value;
            }
        }
        // The walk goes on into an element that had properties, so properties nested inside it are
        // read too.
        return true;
    });
    if (recipe.ingredient_lines.isEmpty())
        recipe.ingredient_lines = old_ingredients;
    return recipe;
}

} // namespace

std::vector<RecipeData> microdata_recipes(const HtmlDocument &page)
{
    std::vector<RecipeData> found;
    page.for_each_element([&found](const _xmlNode *element) {
        if (is_recipe_item(element))
            found.push_back(read_recipe_item(element));
    });
    return found;
}

} // namespace recipe
