/*
 * Times the text recipe import with Google Benchmark: a 10 MB generated cookbook is both split
 * into lines and fully parsed so the two times can be compared, and five adversarial recipe shapes
 * are parsed at 1 MB and 2 MB to show how each cost grows with size. Every benchmark reports its
 * bytes processed as the text's length in characters times the iterations.
 */
#include "generated_texts.h"
#include "recipe_lines.h"
#include "text_recipe.h"

#include <benchmark/benchmark.h>

#include <functional>

using namespace recipe;
using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MB = 1 << 20;

// The 10 MB comparison: parsing should cost at most ten times the bare line split.
const QString &cookbook()
{
    // Built on the first call and shared by both 10 MB benchmarks, so generating it happens before
    // either timed loop starts.
    static const QString text = generated_cookbook(10 * MB);
    return text;
}

void split_lines_10mb(benchmark::State &state)
{
    const QString &text = cookbook();
    for (auto _ : state)
        benchmark::DoNotOptimize(split_recipe_lines(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(split_lines_10mb)->Unit(benchmark::kMillisecond);

void parse_txt_recipe_10mb(benchmark::State &state)
{
    const QString &text = cookbook();
    std::size_t ingredients = 0;
    // Keeping the ingredient count uses the parse's result, and the counter below reports the
    // count from the last iteration.
    for (auto _ : state)
        ingredients = parse_txt_recipe(text, u"Cookbook"_s).recipe.ingredients.size();
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["ingredients"] = double(ingredients);
}
BENCHMARK(parse_txt_recipe_10mb)->Unit(benchmark::kMillisecond);

// Adversarial shapes at 1 MB and 2 MB: the time should double, not quadruple.
void parse_adversarial(benchmark::State &state, const std::function<QString(qsizetype)> &make)
{
    // range(0) is 1 or 2, so the text is 1 MB or 2 MB; it is built once per run, before the timed
    // loop.
    const QString text = make(state.range(0) * MB);
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_txt_recipe(text, u"x"_s));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK_CAPTURE(parse_adversarial, digits_and_spaces, digits_and_spaces_line)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse_adversarial, long_fraction_digits, long_fraction_digits)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse_adversarial, servings_words_and_whitespace, servings_words_and_whitespace)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse_adversarial, many_short_lines, many_short_lines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse_adversarial, distinct_amounts, distinct_amounts)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
