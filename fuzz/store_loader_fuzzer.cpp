// The store loader on any bytes. It never crashes; it accepts exactly what the full reader takes
// as an object, with the same recipes; what it loads saves, loads back to the same map and saves
// again byte for byte. Copying recipes in written form must give the bytes a full write gives.
// Reading names first and checking the recipes afterwards, as the window does at start-up, must
// come to the same: the same answer, the same recipes and the same bytes saved.
#include "fuzz_check.h"

#include "json_reader.h"
#include "json_writer.h"
#include "recipe_map.h"

#include <cstdint>

using namespace recipe;

namespace {

QString show(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(400).toPercentEncoding(" {}[]\":,"));
}

QByteArray written_in_pieces(const RecipeMap &recipes, LineEnding line_ending)
{
    QByteArray out;
    write_recipe_map(recipes, line_ending, [&out](QByteArrayView piece) { out += piece; });
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RecipeMap> recipes = parse_recipe_map(bytes);
    const std::optional<JsonValue> full = parse_json(bytes);
    FUZZ_CHECK(recipes.has_value() == (full && full->is_object()),
               QStringLiteral("the loader and the full reader disagree on whether this loads"));
    std::optional<RecipeMap> names_first = scan_recipe_map(bytes);
    const bool names_first_reads = names_first && names_first->check();
    FUZZ_CHECK(names_first_reads == recipes.has_value(),
               recipes ? QStringLiteral("names first refuses what the loader reads")
                       : QStringLiteral("names first reads what the loader refuses"));
    if (!recipes)
        return 0;
    FUZZ_CHECK(*names_first == *recipes, QStringLiteral("names first reads other recipes"));
    FUZZ_CHECK(serialise_recipe_map(*names_first) == serialise_recipe_map(*recipes),
               QStringLiteral("names first saves other bytes"));

    const RecipeMap from_full(full->as_object());
    FUZZ_CHECK(*recipes == from_full, QStringLiteral("the loader's recipes differ from the full reader's"));

    for (const LineEnding line_ending : {LineEnding::Lf, LineEnding::CrLf}) {
        const QByteArray saved = serialise_recipe_map(*recipes, line_ending);
        const QByteArray saved_in_full = serialise_recipe_map(from_full, line_ending);
        FUZZ_CHECK(saved == saved_in_full,
                   QStringLiteral("copied text differs from a full write:\n") + show(saved) +
                       QStringLiteral("\n  full write:\n") + show(saved_in_full));
        FUZZ_CHECK(written_in_pieces(*recipes, line_ending) == saved, QStringLiteral("pieces differ from the whole"));

        const std::optional<RecipeMap> reloaded = parse_recipe_map(saved);
        FUZZ_CHECK(reloaded, QStringLiteral("saved bytes do not load:\n") + show(saved));
        FUZZ_CHECK(*reloaded == *recipes, QStringLiteral("saved bytes load as other recipes:\n") + show(saved));
        const QByteArray saved_again = serialise_recipe_map(*reloaded, line_ending);
        FUZZ_CHECK(saved_again == saved,
                   QStringLiteral("second save differs:\n") + show(saved) + QStringLiteral("\n  then:\n") +
                       show(saved_again));
    }
    return 0;
}
