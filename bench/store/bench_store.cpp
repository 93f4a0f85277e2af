#include "generated_store.h"
#include "json_reader.h"
#include "list_order.h"
#include "recipe_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>

using namespace recipe;

namespace {

// One generated store and its written bytes per size, shared by all benchmarks of that size.
struct Fixture {
    RecipeMap recipes;
    QByteArray bytes;
};

const Fixture &fixture(int count)
{
    static std::map<int, Fixture> fixtures;
    auto it = fixtures.find(count);
    if (it == fixtures.end()) {
        QByteArray bytes = serialise_recipe_map(generated_store(count, 42));
        // Read back, so the map lies in memory as after a real load rather than sharing the
        // generator's few strings.
        RecipeMap recipes = parse_recipe_map(bytes).value();
        it = fixtures.emplace(count, Fixture{std::move(recipes), std::move(bytes)}).first;
    }
    return it->second;
}

std::size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks and those given their own mapping
}

void set_counters(benchmark::State &state, const Fixture &f)
{
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    state.SetItemsProcessed(state.iterations() * f.recipes.size());
    state.counters["file_MB"] = double(f.bytes.size()) / 1e6;
}

void parse_store(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        std::optional<RecipeMap> recipes = parse_recipe_map(f.bytes);
        benchmark::DoNotOptimize(recipes);
    }
    set_counters(state, f);
    // Memory the map holds, its own copy of the file's bytes included, against the file's size.
    const std::size_t before = heap_in_use();
    std::optional<RecipeMap> kept = parse_recipe_map(QByteArray(f.bytes.constData(), f.bytes.size()));
    const std::size_t after = heap_in_use();
    state.counters["map_per_file_byte"] = double(after - before) / double(f.bytes.size());
}

// Building every recipe's value, as if each were picked in the list once.
void read_every_recipe(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        const RecipeMap recipes = parse_recipe_map(f.bytes).value();
        for (qsizetype i = 0; i < recipes.size(); ++i)
            benchmark::DoNotOptimize(recipes.find(recipes.name_at(i)));
    }
    set_counters(state, f);
}

void load_store_file(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recipes.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes) != f.bytes.size())
        state.SkipWithError("cannot write the store file");
    file.close();
    for (auto _ : state) {
        RecipeStore store(path);
        RecipeMap recipes = store.load();
        benchmark::DoNotOptimize(recipes);
    }
    set_counters(state, f);
}

void serialise_store(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes = serialise_recipe_map(f.recipes);
        benchmark::DoNotOptimize(bytes);
    }
    set_counters(state, f);
}

// Serialise and write without the flush to disk, as Python's json.dump does.
void write_store_file(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recipes.json"));
    for (auto _ : state) {
        QFile file(path);
        bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        write_recipe_map(f.recipes, native_line_ending, [&](QByteArrayView piece) {
            ok = ok && file.write(piece.data(), piece.size()) == piece.size();
        });
        if (!ok)
            state.SkipWithError("cannot write the store file");
    }
    set_counters(state, f);
}

// The same after every recipe was replaced (as if each had been saved in the editor): each value
// is written from its JsonValue instead of copied as text.
void write_replaced_store_file(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    const RecipeMap recipes(parse_json(f.bytes).value().as_object());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recipes.json"));
    for (auto _ : state) {
        QFile file(path);
        bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        write_recipe_map(recipes, native_line_ending, [&](QByteArrayView piece) {
            ok = ok && file.write(piece.data(), piece.size()) == piece.size();
        });
        if (!ok)
            state.SkipWithError("cannot write the store file");
    }
    set_counters(state, f);
}

// The real save: temporary file, flush to disk, atomic replace.
void save_store_durably(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    QTemporaryDir dir;
    RecipeStore store(dir.filePath(QStringLiteral("recipes.json")));
    for (auto _ : state)
        store.save(f.recipes);
    set_counters(state, f);
}

void order_for_list(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        QStringList names = list_order(f.recipes);
        benchmark::DoNotOptimize(names);
    }
    state.SetItemsProcessed(state.iterations() * f.recipes.size());
}

} // namespace

BENCHMARK(parse_store)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(read_every_recipe)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(load_store_file)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(serialise_store)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(write_store_file)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(write_replaced_store_file)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(save_store_durably)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(order_for_list)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
