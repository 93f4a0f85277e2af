// A Cooklang recipe: any bytes as UTF-8. Only InputError escapes, with a sentence; a recipe read is
// a clean recipe (imported_checks.h) with no more ingredients than the text has '@' signs.
#include "imported_checks.h"

#include "cooklang_recipe.h"

#include <cstdint>

using namespace recipe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ImportedRecipe recipe = read_cooklang(text, QStringLiteral("Fallback"));
        check_imported(recipe);
        FUZZ_CHECK(qsizetype(recipe.recipe.ingredients.size()) <= text.count(u'@'),
                   QStringLiteral("extra ingredients"));
    } catch (const InputError &error) {
        check_failure(error);
    }
    return 0;
}
