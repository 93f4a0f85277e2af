/*
 * Turns a page's bytes into an ImportedRecipe. It decodes them to clean UTF-8 only when they are
 * not clean already, tidies the markup, and gathers the JSON-LD blocks, microdata recipes, title
 * and link with read_page_content. It then picks one RecipeData and reads each ingredient line.
 * Each large buffer is released as soon as it has been read, so fewer copies of the page are held
 * at once. The same Cancellation is passed to every long step.
 */
#include "page_recipe.h"

#include "ingredient_line.h"
#include "input_error.h"
#include "json_ld.h"
#include "markup_tidy.h"
#include "page_content.h"
#include "page_encoding.h"
#include "page_text.h"
#include "servings_phrase.h"
#include "units.h"
#include "vulgar_fractions.h"
#include "webimport_messages.h"

#include <optional>
#include <vector>

namespace recipe {

namespace {

// The recipe to read: the first one that lists ingredients, JSON-LD before microdata; else the
// first one at all. A JSON-LD block is read only while no recipe with ingredients was found.
std::optional<RecipeData> page_recipe_data(PageContent &page, const Cancellation &cancel)
{
    std::optional<RecipeData> first;
    MarkupTextReader markup;
    // Blocks are taken by reference so each one can be emptied right after it is read.
    for (QByteArray &block : page.json_ld_blocks) {
        std::vector<RecipeData> recipes = json_ld_recipes(block, markup, cancel);
        block = QByteArray(); // read: its memory can go
        for (RecipeData &recipe : recipes) {
            // Blocks giving [A without ingredients, B with them] return B; A, kept in first, is
            // then discarded.
            if (!recipe.ingredient_lines.isEmpty())
                return std::move(recipe);
            if (!first)
                first = std::move(recipe);
        }
    }
    // Microdata is reached only when no JSON-LD recipe had ingredients; a JSON-LD recipe in first
    // still wins over microdata.
    for (RecipeData &recipe : page.microdata_recipes) {
        if (!recipe.ingredient_lines.isEmpty())
            return std::move(recipe);
        if (!first)
            first = std::move(recipe);
    }
    return first;
}

} // namespace

ImportedRecipe read_page_recipe(QByteArrayView html, const QString &fallback_name, QByteArrayView http_charset,
                                std::stop_token cancel_token)
{
    // Checked before any decoding or tidying, so an oversized page costs no work.
    if (html.size() > MAX_PAGE_BYTES)
        throw InputError(webimport_messages::page_too_large());
    const Cancellation cancel(std::move(cancel_token));

    // A clean UTF-8 page, the most common kind, is tidied where it lies.
    QByteArray tidy;
    // The clean path passes the caller's bytes straight to tidy_markup and skips the copy that
    // page_as_utf8 would make.
    if (is_clean_utf8_page(html, http_charset))
        tidy = tidy_markup(html, cancel);
    else
        tidy = tidy_markup(page_as_utf8(html, http_charset, cancel), cancel);
    PageContent page = read_page_content(tidy, cancel);
    tidy = QByteArray(); // read: its memory can go
    // page is passed by non-const reference because page_recipe_data empties its JSON-LD blocks as
    // it reads them.
    const std::optional<RecipeData> data = page_recipe_data(page, cancel);
    if (!data)
        throw InputError(webimport_messages::no_recipe_data());
    // Reached when the only recipes found list no ingredients, since page_recipe_data then returns
    // the first one anyway.
    if (data->ingredient_lines.isEmpty())
        throw InputError(webimport_messages::no_ingredients());

    QString name = data->name;
    if (name.isEmpty())
        name = page.title;
    if (name.isEmpty())
        name = fallback_name;

    std::vector<Ingredient> ingredients;
    QStringList skipped_lines;

    // Both lists keep the page's order; a skipped line is stored with its fractions spelt out, as
    // the user will see it.
    for (const QString &line : data->ingredient_lines) {
        cancel.check();
        if (std::optional<Ingredient> ingredient = read_recipe_ingredient(line))
            ingredients.push_back(std::move(*ingredient));
        else
            skipped_lines.push_back(spell_out_fractions(line));
    }
    if (ingredients.empty())
        throw InputError(webimport_messages::no_line_with_amount());

    std::optional<double> servings;
    // The assignment inside the condition stops at the first yield that yields a number; servings
    // stays empty when none does, and imported_recipe is handed that empty value.
    for (const QString &yield : data->yields)
        if ((servings = first_servings_number(yield)))
            break;
    ImportedRecipe imported =
        imported_recipe(std::move(name), servings, std::move(ingredients), std::move(skipped_lines));
    imported.recipe.directions = data->directions;
    imported.recipe.notes = data->description;
    imported.recipe.source = page.link;
    return imported;
}

} // namespace recipe
