// A web page: any bytes. Only InputError may escape, always with a sentence; a recipe that is read
// has a name, ingredients, servings read from its yield or estimated as a whole number of at least
// 1, lists as skipped only lines the ingredient reader cannot take, has no empty step, and has a
// source only when it is a web address. Any bytes that already are JSON keep their meaning through
// the repair of JSON-LD blocks. The markup the reader hands libxml2 is tidy already: tidied again,
// it stays as it is. Inputs up to 1 MB reach the shapes that cost
// libxml2 quadratic time (a tag of a hundred thousand attributes), so the 1 s limit per input
// checks that the reading stays linear.
#include "fuzz_check.h"

#include "ingredient_line.h"
#include "input_error.h"
#include "json_ld.h"
#include "markup_tidy.h"
#include "page_encoding.h"
#include "page_recipe.h"
#include "web_address.h"

#include <QJsonDocument>

#include <cmath>
#include <cstdint>

using namespace recipe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ImportedRecipe recipe = read_page_recipe(bytes, QStringLiteral("Fallback"));
        FUZZ_CHECK(!recipe.name.isEmpty() && recipe.name == recipe.name.trimmed(), recipe.name);
        FUZZ_CHECK(!recipe.recipe.ingredients.empty(), QStringLiteral("no ingredients"));
        for (const QString &line : recipe.skipped_lines)
            FUZZ_CHECK(!line.isEmpty() && !read_recipe_ingredient(line), line);
        for (const QString &step : recipe.recipe.directions)
            FUZZ_CHECK(!step.isEmpty() && step == step.trimmed(), step);
        FUZZ_CHECK(recipe.recipe.notes == recipe.recipe.notes.trimmed(), recipe.recipe.notes);
        FUZZ_CHECK(recipe.recipe.source.isEmpty() || is_web_address(recipe.recipe.source), recipe.recipe.source);
        if (recipe.estimate) {
            FUZZ_CHECK(recipe.recipe.servings.is_integer() && recipe.recipe.servings.as_integer() >= 1,
                       QStringLiteral("estimate below 1"));
            FUZZ_CHECK(std::isfinite(recipe.estimate->total_cups) && recipe.estimate->total_cups > 0,
                       QStringLiteral("estimated cups"));
        } else {
            FUZZ_CHECK(recipe.recipe.servings.is_floating() && recipe.recipe.servings.as_floating() >= 0,
                       QStringLiteral("servings kind"));
        }
    } catch (const InputError &error) {
        FUZZ_CHECK(error.message().endsWith(u'.'), error.message());
    }

    const QByteArray tidy = tidy_markup(page_as_utf8(bytes, {}));
    FUZZ_CHECK(tidy_markup(tidy) == tidy, QString::fromUtf8(tidy.left(2000)));

    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error == QJsonParseError::NoError)
        FUZZ_CHECK(QJsonDocument::fromJson(repaired_json(bytes)) == json, QString::fromUtf8(bytes));
    return 0;
}
