// A JSON file of recipes (schema.org or Paprika): any bytes. Only InputError escapes, with a
// sentence; every recipe read is a clean recipe (imported_checks.h), and one read back exactly is
// an object no deeper than a store can take one level down.
#include "imported_checks.h"

#include "recipe_json_file.h"

#include <cstdint>

using namespace recipe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FileReading reading;
    try {
        read_recipe_json(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)),
                         QStringLiteral("Fallback"), ImportLimits{}, reading);
        check_reading(reading);
        for (const FoundRecipe &found : reading.recipes)
            FUZZ_CHECK(!found.exact_value || found.exact_value->is_object(), found.imported.name);
    } catch (const InputError &error) {
        check_failure(error);
    }
    return 0;
}
