// Any file Import Collection may be given: zip archives (Paprika exports, this program's export),
// gzip, JSON, pages, MealMaster, Cooklang, text. Only InputError escapes, with a sentence; what is
// read is clean (imported_checks.h). Limits are small so one input stays well under a second.
#include "imported_checks.h"

#include "collection_file.h"

#include <cstdint>

using namespace recipe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ReadContext context;
    context.limits.max_entry_bytes = 1024 * 1024;
    context.limits.inflated_floor_bytes = 4 * 1024 * 1024;
    context.limits.max_entries = 2000;
    try {
        const FileReading reading =
            read_collection_bytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)),
                                  QStringLiteral("input.zip"), context);
        FUZZ_CHECK(!reading.recipes.empty() || !reading.failures.isEmpty(), QStringLiteral("nothing and no reason"));
        check_reading(reading);
    } catch (const InputError &error) {
        check_failure(error);
    }
    return 0;
}
