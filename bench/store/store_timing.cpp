// Command-line timings for compare_store.sh:
//   store_timing generate COUNT PATH       writes a generated store of COUNT recipes
//   store_timing measure PATH REPETITIONS  prints one JSON object of best-of timings in seconds
//   store_timing cold-load PATH            prints the timing of one load in this fresh process
// Each timing is given as process CPU time, which other load on the machine barely disturbs, and as
// wall time, which alone shows waiting for the disk.
#include "generated_store.h"
#include "list_order.h"
#include "recipe_store.h"

#include <QFile>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace recipe;

namespace {

struct Timing {
    double cpu = 1e300;
    double wall = 1e300;
};

double cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

Timing best_of(int repetitions, const std::function<void()> &work, const std::function<void()> &untimed = {})
{
    Timing best;
    for (int i = 0; i < repetitions; ++i) {
        if (untimed)
            untimed();
        const double cpu_start = cpu_seconds();
        const auto wall_start = std::chrono::steady_clock::now();
        work();
        best.wall =
            std::min(best.wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
        best.cpu = std::min(best.cpu, cpu_seconds() - cpu_start);
    }
    return best;
}

// Serialise and write without the flush to disk, as Python's json.dump does.
bool write_plain(const QString &path, const RecipeMap &recipes)
{
    QFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    write_recipe_map(recipes, native_line_ending,
                     [&](QByteArrayView piece) { ok = ok && file.write(piece.data(), piece.size()) == piece.size(); });
    return ok;
}

int generate(int count, const QString &path)
{
    return write_plain(path, generated_store(count, 42)) ? 0 : 1;
}

void print(const char *name, const Timing &timing)
{
    std::printf(", \"%s\": {\"cpu\": %.6f, \"wall\": %.6f}", name, timing.cpu, timing.wall);
}

// One load in a fresh process, as at start-up: every page of the map is touched for the first time.
int cold_load(const QString &path)
{
    RecipeMap recipes;
    const Timing load = best_of(1, [&] { recipes = RecipeStore(path).load(); });
    std::printf("{\"recipes\": %lld", static_cast<long long>(recipes.size()));
    print("load", load);
    std::printf("}\n");
    return recipes.isEmpty() ? 1 : 0;
}

int measure(const QString &path, int repetitions)
{
    RecipeMap recipes;
    // Emptied outside the timed region: freeing the previous map is not part of loading.
    const Timing load = best_of(
        repetitions, [&] { recipes = RecipeStore(path).load(); }, [&] { recipes = RecipeMap(); });
    if (recipes.isEmpty()) {
        std::fprintf(stderr, "store_timing: %s did not load\n", qPrintable(path));
        return 1;
    }

    // Memory held by one freshly loaded map: small blocks and those given their own mapping.
    const auto heap_in_use = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    recipes = RecipeMap();
    const std::size_t before = heap_in_use();
    recipes = RecipeStore(path).load();
    const std::size_t map_bytes = heap_in_use() - before;

    const QString written = path + QStringLiteral(".written");
    bool ok = true;
    const Timing serialise_write = best_of(repetitions, [&] { ok = write_plain(written, recipes) && ok; });
    RecipeStore saved(path + QStringLiteral(".saved"));
    const Timing durable_save = best_of(repetitions, [&] { saved.save(recipes); });
    const Timing order = best_of(repetitions, [&] { QStringList names = list_order(recipes); });
    QFile::remove(written);
    QFile::remove(saved.path());
    if (!ok)
        return 1;

    std::printf("{\"recipes\": %lld, \"file_bytes\": %lld, \"map_bytes\": %zu", static_cast<long long>(recipes.size()),
                static_cast<long long>(QFile(path).size()), map_bytes);
    print("load", load);
    print("serialise_write", serialise_write);
    print("durable_save", durable_save);
    print("list_order", order);
    std::printf("}\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "generate" && argc == 4)
        return generate(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (command == "cold-load" && argc == 3)
        return cold_load(QString::fromLocal8Bit(argv[2]));
    if (command == "measure" && argc == 4)
        return measure(QString::fromLocal8Bit(argv[2]), std::max(1, std::atoi(argv[3])));
    std::fprintf(stderr, "usage: store_timing generate COUNT PATH | store_timing measure PATH REPETITIONS\n");
    return 2;
}
