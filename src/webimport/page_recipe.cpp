#include "page_recipe.h"

#include "html_document.h"
#include "ingredient_line.h"
#include "input_error.h"
#include "json_ld.h"
#include "microdata.h"
#include "page_text.h"
#include "servings_phrase.h"
#include "text_scan.h"
#include "units.h"
#include "vulgar_fractions.h"

#include <optional>
#include <vector>

namespace recipe {

namespace {

bool is_json_ld(const _xmlNode *script)
{
    // The type may carry parameters: 'application/ld+json; charset=utf-8'.
    const QString type = attribute(script, "type").trimmed();
    return type.startsWith(u"application/ld+json", Qt::CaseInsensitive);
}

// The recipe to read: the first one that lists ingredients, JSON-LD before microdata; else the
// first one at all.
std::optional<RecipeData> page_recipe_data(const HtmlDocument &page)
{
    std::vector<RecipeData> candidates;
    page.for_each_element([&candidates](const _xmlNode *element) {
        if (element_name(element) == u"script" && is_json_ld(element))
            for (RecipeData &recipe : json_ld_recipes(script_content(element)))
                candidates.push_back(std::move(recipe));
    });
    for (RecipeData &recipe : microdata_recipes(page))
        candidates.push_back(std::move(recipe));
    for (RecipeData &recipe : candidates)
        if (!recipe.ingredient_lines.isEmpty())
            return std::move(recipe);
    if (!candidates.empty())
        return std::move(candidates.front());
    return std::nullopt;
}

// The first number of a yield: digits of any script, then a point and digits when they follow,
// taken as far as they go, exactly as in a servings line.
std::optional<double> first_number(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype end = digit_run_end(text, i);
        if (end == i)
            continue;
        if (end < text.size() && text[end] == u'.') {
            const qsizetype decimals = digit_run_end(text, end + 1);
            if (decimals > end + 1)
                end = decimals;
        }
        return servings_number_value(text.sliced(i, end - i));
    }
    return std::nullopt;
}

QString page_title(const HtmlDocument &page)
{
    const _xmlNode *title = page.first_element("title");
    return title ? one_line(element_text(title)) : QString();
}

} // namespace

ImportedRecipe read_page_recipe(QByteArrayView html, const QString &fallback_name)
{
    if (html.size() > MAX_PAGE_BYTES)
        throw InputError(QStringLiteral("The page is larger than 10 MB."));

    const HtmlDocument page(html);
    const std::optional<RecipeData> data = page_recipe_data(page);
    if (!data)
        throw InputError(QStringLiteral("No recipe found in the page: it carries no schema.org Recipe data."));
    if (data->ingredient_lines.isEmpty())
        throw InputError(QStringLiteral("The recipe in the page lists no ingredients."));

    QString name = data->name;
    if (name.isEmpty())
        name = page_title(page);
    if (name.isEmpty())
        name = fallback_name;

    std::vector<Ingredient> ingredients;
    QStringList skipped_lines;

    for (const QString &line : data->ingredient_lines) {
        if (std::optional<Ingredient> ingredient = read_recipe_ingredient(line))
            ingredients.push_back(std::move(*ingredient));
        else
            skipped_lines.push_back(spell_out_fractions(line));
    }
    if (ingredients.empty())
        throw InputError(QStringLiteral("None of the recipe's ingredient lines starts with an amount, such as "
                                        "'2 cups flour'."));

    std::optional<double> servings;
    for (const QString &yield : data->yields)
        if ((servings = first_number(yield)))
            break;
    return imported_recipe(std::move(name), servings, std::move(ingredients), std::move(skipped_lines));
}

} // namespace recipe
