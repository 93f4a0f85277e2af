// A whole recipe text: any bytes read as UTF-8. Only InputError may escape, always with a
// sentence; a recipe that is read has a name, ingredients the line reader would give, lines left
// out that are later lines of the text, and servings that are either read from a line or estimated as a
// whole number of at least 1.
#include "fuzz_check.h"

#include "ingredient_line.h"
#include "input_error.h"
#include "recipe_lines.h"
#include "text_recipe.h"

#include <cmath>
#include <cstdint>

using namespace recipe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ImportedRecipe recipe = parse_txt_recipe(text, QStringLiteral("Fallback"));
        FUZZ_CHECK(!recipe.name.isEmpty(), QStringLiteral("no name"));
        FUZZ_CHECK(!recipe.recipe.ingredients.empty(), QStringLiteral("no ingredients"));
        // A byte-order mark at the start is no part of the text.
        const QStringView without_mark = QStringView(text).sliced(text.startsWith(QChar(0xFEFF)) ? 1 : 0);
        const std::vector<QStringView> lines = split_recipe_lines(without_mark);
        FUZZ_CHECK(recipe.name == QStringLiteral("Fallback") || recipe.name == lines.front(), recipe.name);
        // Each ingredient is what the line reader gives for a later line, in text order.
        std::size_t next = 1;
        for (const Ingredient &ingredient : recipe.recipe.ingredients) {
            while (next < lines.size() && read_recipe_ingredient(lines[next]) != ingredient)
                ++next;
            FUZZ_CHECK(next < lines.size(), QStringLiteral("no line gives ") + ingredient.name);
            ++next;
        }
        // Each line listed as left out is a later line, in text order. (A marked line outside a
        // section is left out although the line reader would take it.)
        next = 1;
        for (const QString &skipped : recipe.skipped_lines) {
            while (next < lines.size() && lines[next] != skipped)
                ++next;
            FUZZ_CHECK(next < lines.size(), skipped);
            ++next;
        }
        if (const std::optional<ServingsEstimate> &estimate = recipe.estimate) {
            FUZZ_CHECK(recipe.recipe.servings.is_integer() && recipe.recipe.servings.as_integer() >= 1 &&
                           recipe.recipe.servings.as_integer() == estimate->estimated,
                       QStringLiteral("estimated servings"));
            FUZZ_CHECK(std::isfinite(estimate->total_cups) && estimate->total_cups > 0,
                       QStringLiteral("estimated cups"));
            FUZZ_CHECK(estimate->counted >= 1 && estimate->counted <= long(recipe.recipe.ingredients.size()),
                       QString::number(estimate->counted));
        } else {
            FUZZ_CHECK(recipe.recipe.servings.is_floating(), QStringLiteral("servings kind"));
        }
    } catch (const InputError &error) {
        FUZZ_CHECK(error.message().endsWith(u'.'), error.message());
    }
    return 0;
}
