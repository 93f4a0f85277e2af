// The recipe list's names at 100,000 recipes: sorting them once, following one saved name, and
// finding the names that contain typed text, one keystroke at a time.
#include "generated_store.h"
#include "listed_names.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace recipe;

namespace {

const RecipeMap &recipes(int count)
{
    static std::map<int, RecipeMap> stores;
    auto it = stores.find(count);
    if (it == stores.end())
        it = stores.emplace(count, generated_store(count, 42)).first;
    return it->second;
}

void sort_names(benchmark::State &state)
{
    const RecipeMap &map = recipes(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ListedNames(map));
}

// Save Recipe of a new name: the list follows in place instead of sorting again.
void follow_one_saved_name(benchmark::State &state)
{
    RecipeMap map = recipes(int(state.range(0)));
    ListedNames names(map);
    for (auto _ : state) {
        map.assign(QStringLiteral("Lentil soup"), JsonValue::object({}));
        benchmark::DoNotOptimize(names.update(map));
        state.PauseTiming();
        map.remove(QStringLiteral("Lentil soup"));
        names.update(map);
        state.ResumeTiming();
    }
}

// One keystroke: every name searched for the typed text.
void filter_keystroke(benchmark::State &state, const QString &text)
{
    const ListedNames names(recipes(int(state.range(0))));
    std::size_t found = 0;
    for (auto _ : state)
        found = names.rows_containing(text).size();
    state.counters["found"] = double(found);
}

// Typing a six-letter word, letter by letter.
void filter_word(benchmark::State &state)
{
    const ListedNames names(recipes(int(state.range(0))));
    const QString word = QStringLiteral("cr\u00eapes");
    for (auto _ : state) {
        for (qsizetype typed = 1; typed <= word.size(); ++typed)
            benchmark::DoNotOptimize(names.rows_containing(word.first(typed)));
    }
}

} // namespace

BENCHMARK(sort_names)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(follow_one_saved_name)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_keystroke, first_letter, QStringLiteral("c"))->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_keystroke, digit, QStringLiteral("7"))->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_keystroke, word, QStringLiteral("CR\u00caPES"))->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(filter_word)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
