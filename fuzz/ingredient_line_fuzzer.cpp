// One ingredient line: any bytes read as UTF-8. Never a crash; what is read has a clean name, a
// clean unit and a finite amount of floating kind, and agrees with the same patterns written as
// regular expressions.
#include "fuzz_check.h"

#include "ingredient_line.h"
#include "regex_reference.h"
#include "unicode_text.h"

#include <cmath>
#include <cstdint>

using namespace recipe;

namespace {

QString describe(const std::optional<Ingredient> &ingredient)
{
    if (!ingredient)
        return QStringLiteral("none");
    return QStringLiteral("[%1] [%2] [%3]")
        .arg(ingredient->name, QString::number(ingredient->amount.to_double(), 'g', 17), ingredient->unit);
}

bool clean_edges(const QString &name)
{
    const auto edge = [](QChar c) { return c == u' ' || c == u'-'; };
    return !name.isEmpty() && !edge(name.front()) && !edge(name.back());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Ingredient> ingredient = parse_ingredient_line(line);
    if (ingredient) {
        FUZZ_CHECK(clean_edges(ingredient->name), describe(ingredient));
        FUZZ_CHECK(ingredient->unit == trimmed(ingredient->unit), describe(ingredient));
        FUZZ_CHECK(ingredient->amount.is_floating() && std::isfinite(ingredient->amount.as_floating()),
                   describe(ingredient));
    }
    // PCRE2 gives up on long subjects that need much backtracking; compare where it cannot.
    if (line.size() <= 1000) {
        const std::optional<Ingredient> expected = regex_reference::parse_ingredient_line(line);
        FUZZ_CHECK(ingredient == expected,
                   describe(ingredient) + QStringLiteral(", patterns give ") + describe(expected));
    }
    return 0;
}
