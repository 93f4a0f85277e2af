#include "generated_store.h"
#include "json_reader.h"
#include "list_order.h"
#include "recipe_change.h"
#include "recipe_store.h"
#include "replacing_file.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <time.h>
#include <vector>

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

// The save as it was before a save checked for other writers: the whole map through QSaveFile, with
// no lock and no look at the file.
void save_without_check(const QString &path, const RecipeMap &recipes)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    write_recipe_map(recipes, native_line_ending,
                     [&](QByteArrayView piece) { ok = ok && file.write(piece.data(), piece.size()) == piece.size(); });
    if (!ok || !file.commit())
        throw std::runtime_error("cannot write the store file");
}

double median(std::vector<double> &samples)
{
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

double cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// Wall and process CPU milliseconds of each run of one kind of save.
struct SaveTimes {
    std::vector<double> wall;
    std::vector<double> cpu;

    template<typename Work>
    void time(const Work &work)
    {
        const double cpu_start = cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        work();
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(cpu_ms() - cpu_start);
    }
};

// Save Recipe's store write, three ways in turn in every iteration so that the machine's drift hurts
// all alike: the save without any check (as before), the save of one change when the file is as
// this window left it (check, lock, write), and the same when another writer changed the file
// since (check, lock, read, merge, write; the other writer's save is not timed). The counters are
// medians: wall time, flush to disk included, and process CPU time, which a busy machine disturbs
// less; the _x ones are ratios to the save without check.
void save_recipe_side_by_side(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    QTemporaryDir dir;
    const QString plain_path = dir.filePath(QStringLiteral("plain.json"));
    const QString path = dir.filePath(QStringLiteral("recipes.json"));
    RecipeStore(path).save(f.recipes);
    RecipeStore window(path);
    RecipeStore other_window(path);
    RecipeMap recipes = window.load();
    RecipeMap other_recipes = other_window.load();
    RecipeMap plain = f.recipes;
    const Recipe saved{NumberValue::floating(4),
                       {{QStringLiteral("flour"), NumberValue::floating(2), QStringLiteral("cups")}}};

    SaveTimes without_check;
    SaveTimes unchanged;
    SaveTimes changed;
    int round = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Saved %1").arg(++round % 2);
        without_check.time([&] {
            plain.assign(name, saved);
            save_without_check(plain_path, plain);
        });
        unchanged.time([&] { window.save_change(recipes, RecipeChange::put(name, saved)); });
        state.PauseTiming();
        other_window.save_change(other_recipes, RecipeChange::put(QStringLiteral("Other %1").arg(round % 2), saved));
        state.ResumeTiming();
        changed.time([&] { window.save_change(recipes, RecipeChange::put(name, saved)); });
    }
    const double base_wall = median(without_check.wall);
    const double base_cpu = median(without_check.cpu);
    state.counters["plain_ms"] = base_wall;
    state.counters["unchanged_x"] = median(unchanged.wall) / base_wall;
    state.counters["changed_x"] = median(changed.wall) / base_wall;
    state.counters["plain_cpu_ms"] = base_cpu;
    state.counters["unchanged_cpu_x"] = median(unchanged.cpu) / base_cpu;
    state.counters["changed_cpu_x"] = median(changed.cpu) / base_cpu;
}

// What is left of the time in which another program's replace could be lost: a save's last look at
// the store (one stat, as after a save of this program's own) and its rename, for a store of
// `count` recipes whose new file is written and flushed (not timed). The file replaced is held
// open meanwhile, as a reader or a sync tool may hold it: the rename then only changes the folder,
// and freeing the old file's blocks, which happens after the new one is in place (and takes
// milliseconds on a busy ext4), is not counted. The counter is the median in microseconds.
void final_look_and_rename(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recipes.json"));
    RecipeStore(path).save(f.recipes);
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<ReplacingFile> file(std::in_place, path);
        file->write(f.bytes);
        file->finish();
        const FileFingerprint before = fingerprint_of(path);
        QFile old(path);
        const bool held = old.open(QIODevice::ReadOnly);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool unchanged = fingerprint_of(path) == before;
        const std::optional<FileVersion> placed = file->put_in_place();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        if (!held || !unchanged || !placed)
            state.SkipWithError("the store changed");
        file.reset();
        old.close();
        state.ResumeTiming();
    }
    state.counters["median_us"] = median(samples);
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
BENCHMARK(save_recipe_side_by_side)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(final_look_and_rename)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(40);
BENCHMARK(order_for_list)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
