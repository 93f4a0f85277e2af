// Times Import Collection of one file into an empty store, as the window does it off its thread
// and at the end: find the file, read every recipe, plan the names against the store, apply the one
// change and save it. Prints the best wall and process CPU seconds of `rounds` runs, and the counts,
// as one line: "wall cpu recipes failures".
// Usage: collection_import_timing FILE WORK_FOLDER ROUNDS
#include "collection_reading.h"
#include "import_plan.h"
#include "open_collection.h"
#include "store_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

using namespace recipe;

namespace {

double cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WORK_FOLDER ROUNDS\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString store_path = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("recipes.json"));
    const int rounds = std::max(1, std::atoi(argv[3]));

    double best_wall = std::numeric_limits<double>::infinity();
    double best_cpu = best_wall;
    std::size_t recipes = 0;
    std::size_t failures = 0;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(store_path);
        QElapsedTimer wall;
        wall.start();
        const double cpu_start = cpu_seconds();
        {
            OpenCollection collection(StoreLocation{store_path, MissingFolder::fail});
            const CollectionReading reading = read_collection(collect_import_sources({file}), ReadContext{});
            const ImportPlan plan = plan_import(collection.recipes(), reading.recipes);
            collection.apply(plan.change);
            recipes = std::size_t(collection.recipes().size());
            failures = reading.failures.size();
        }
        best_cpu = std::min(best_cpu, cpu_seconds() - cpu_start);
        best_wall = std::min(best_wall, double(wall.nsecsElapsed()) / 1e9);
    }
    std::printf("%.6f %.6f %zu %zu\n", best_wall, best_cpu, recipes, failures);
    return 0;
}
