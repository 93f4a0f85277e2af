// MealMaster text: any bytes, decoded as an old archive is (UTF-8, else Windows-1252). Only
// InputError escapes, with a sentence; every recipe read is a clean recipe (imported_checks.h).
#include "imported_checks.h"

#include "mealmaster_recipes.h"
#include "text_decoding.h"

#include <cstdint>

using namespace recipe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const DecodedText decoded =
        decode_recipe_text(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    FileReading reading;
    try {
        read_mealmaster(decoded.text, QStringLiteral("Fallback"), ImportLimits{}, reading);
        FUZZ_CHECK(!reading.recipes.empty() || !reading.failures.isEmpty(), QStringLiteral("a recipe vanished"));
        check_reading(reading);
    } catch (const InputError &error) {
        check_failure(error);
    }
    return 0;
}
