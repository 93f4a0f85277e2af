// The page reader on hostile pages at 1 MB and 10 MB: time, and the peak memory the reading adds
// as a multiple of the page's size. compare_webimport.sh sets the sizes side by side.
#include "hostile_pages.h"
#include "input_error.h"
#include "page_recipe.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace recipe;

namespace {

constexpr qsizetype MB = 1'000'000;

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
double status_bytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toDouble() * 1024;
    return 0;
}

// Returns freed memory to the system and restarts the peak at the memory in use now.
double restart_peak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return status_bytes("VmRSS");
}

void read_hostile_page(benchmark::State &state, const HostilePage &shape)
{
    const QByteArray page = shape.make(state.range(0) * MB);
    const QString fallback = QStringLiteral("Fallback");
    const double before = restart_peak();
    std::size_t ingredients = 0;
    for (auto _ : state) {
        try {
            ingredients = read_page_recipe(page, fallback).recipe.ingredients.size();
        } catch (const InputError &) {
            ingredients = 0;
        }
    }
    state.counters["page_MB"] = double(page.size()) / MB;
    state.counters["peak_x_page"] = (status_bytes("VmHWM") - before) / double(page.size());
    state.counters["ingredients"] = double(ingredients);
}

const int registered = [] {
    for (const HostilePage &shape : hostile_pages())
        benchmark::RegisterBenchmark(("read_hostile_page/" + shape.name.toStdString()).c_str(), read_hostile_page,
                                     shape)
            ->Arg(1)
            ->Arg(10)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
