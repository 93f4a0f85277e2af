/*
 * Google Benchmark timings of the number rules: parsing fraction text, turning a third into a
 * pretty fraction and into number text, and building the scaled output text of an editor holding
 * 50 ingredient rows. Each input is built once, outside the timed loop.
 */
#include "amounts.h"
#include "number_text.h"
#include "scaled_recipe.h"

#include <benchmark/benchmark.h>

using namespace recipe;

namespace {

void parse_fraction_text_mixed(benchmark::State &state)
{
    const QString text = QStringLiteral("1 1/2");
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_fraction_text(text));
}
BENCHMARK(parse_fraction_text_mixed);

void parse_fraction_text_huge_exponents(benchmark::State &state)
{
    // Exponents far past the range of a double, so the parse is timed on input that overflows.
    const QString text = QStringLiteral("1e999999999 -1e999999999 1/2");
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_fraction_text(text));
}
BENCHMARK(parse_fraction_text_huge_exponents);

void to_pretty_fraction_of_a_third(benchmark::State &state)
{
    double value = 1.0 / 3;
    for (auto _ : state) {
        // Passing the value through DoNotOptimize each time stops the compiler from treating it as
        // a constant and folding the call away.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(to_pretty_fraction(value));
    }
}
BENCHMARK(to_pretty_fraction_of_a_third);

void number_text_of_a_third(benchmark::State &state)
{
    double value = 1.0 / 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(number_text(value));
    }
}
BENCHMARK(number_text_of_a_third);

void build_scaled_output_text_50_ingredients(benchmark::State &state)
{
    EditorValues editor{QStringLiteral("Big Batch Stew"), QStringLiteral("4"), QStringLiteral("7"), {}};
    const char16_t *units[] = {u"cups", u"tbsp", u"tsp", u"ml", u"lb", u""};
    // Row i gets the amount 0.25 × (i + 1), written at 17 significant digits, and the unit i mod
    // 6, so row 5 has 1.5 and no unit.
    for (int i = 0; i < 50; ++i)
        editor.rows.push_back({QStringLiteral("ingredient %1").arg(i), QString::number(0.25 * (i + 1), 'g', 17),
                               QString::fromUtf16(units[i % 6])});
    for (auto _ : state)
        benchmark::DoNotOptimize(build_scaled_output_text(editor, [](const QString &) {}));
}
BENCHMARK(build_scaled_output_text_50_ingredients);

} // namespace

BENCHMARK_MAIN();
