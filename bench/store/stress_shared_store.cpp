// The shared store under a sync tool, end to end and in real processes:
//   stress_shared_store [SEEDS [FIRST_SEED]]   runs the scenario once per seed, prints one line for
//                                               each, and fails when a run lost more than 1% of
//                                               the tool's replaces
// Scenario, per seed: a store of about 300 KB; two writer processes, each making 1,500 changes
// through the store's own save of one change (RecipeStore::save_change: adds, edits and deletes of
// its own recipes), each journalling the changes a save reported written; and a careful sync tool,
// which every 50 ms reads the file, adds one recipe, writes a new file beside it and renames it
// over the store only when the store is still the file it read (device, file id, size, times).
// The whole run stops after 20 s whatever is left. A checker then replays the journals against the
// final file: a writer's recipe that is missing or holds another value, one deleted that is back,
// or a tool's recipe that is missing, is a recipe lost.
//
// The same program is its own writer and tool processes (first argument "writer" or "tool").
#include "generated_store.h"
#include "recipe_change.h"
#include "recipe_store.h"
#include "store_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

using namespace recipe;
using namespace std::chrono_literals;

namespace {

constexpr int writers = 2;
constexpr int changes_per_writer = 1500;
constexpr auto tool_interval = 50ms;
constexpr auto run_limit = 20s;
constexpr double lost_limit = 0.01; // of the tool's replaces

QString store_in(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("recipes.json"));
}

QString journal_of(const QString &folder, const QString &who)
{
    return QDir(folder).filePath(QStringLiteral("journal-") + who);
}

// One line per change, appended and handed to the system at once, so a journal holds exactly what
// its process reported done.
class Journal {
public:
    explicit Journal(const QString &path)
        : descriptor_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644))
    { }
    ~Journal() { ::close(descriptor_); }
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;
    void add(const QString &line)
    {
        const QByteArray bytes = line.toUtf8() + '\n';
        [[maybe_unused]] const ssize_t written = ::write(descriptor_, bytes.constData(), std::size_t(bytes.size()));
    }

private:
    int descriptor_;
};

Recipe recipe_with(int servings)
{
    return Recipe{NumberValue::integer(servings), {{QStringLiteral("flour"), NumberValue::floating(1), QString()}}};
}

bool time_is_up(std::chrono::steady_clock::time_point start)
{
    return std::chrono::steady_clock::now() - start >= run_limit;
}

// Adds, edits and deletes of this writer's own recipes ("W1-17"), each through save_change.
int run_writer(const QString &folder, int id, unsigned seed)
{
    const auto start = std::chrono::steady_clock::now();
    std::mt19937 random(seed * 7919U + unsigned(id));
    RecipeStore store(store_in(folder), MissingFolder::fail, 30s);
    RecipeMap recipes = store.load();
    Journal journal(journal_of(folder, QStringLiteral("writer-%1").arg(id)));
    QStringList own; // this writer's recipes that exist now, as far as it knows
    QStringList unwritten; // journal lines of changes applied but not yet reported written
    int failures = 0;
    for (int change = 1; change <= changes_per_writer && !time_is_up(start); ++change) {
        const unsigned dice = random() % 10;
        const QString fresh = QStringLiteral("W%1-%2").arg(id).arg(change);
        RecipeChange next = RecipeChange::put(fresh, recipe_with(change));
        if (dice == 0 && !own.isEmpty()) {
            const QString name = own.takeAt(qsizetype(random() % unsigned(own.size())));
            next = RecipeChange::remove(name);
            unwritten.append(QStringLiteral("remove ") + name);
        } else if (dice == 1 && !own.isEmpty()) {
            const QString &name = own.at(qsizetype(random() % unsigned(own.size())));
            next = RecipeChange::put(name, recipe_with(change));
            unwritten.append(QStringLiteral("put %1 %2").arg(name).arg(change));
        } else {
            own.append(fresh);
            unwritten.append(QStringLiteral("put %1 %2").arg(fresh).arg(change));
        }
        try {
            store.save_change(recipes, next);
        } catch (const StoreError &) {
            ++failures; // the change stays pending and goes with the next save
            continue;
        }
        for (const QString &line : std::as_const(unwritten))
            journal.add(line);
        unwritten.clear();
    }
    while (!unwritten.isEmpty()) { // the last changes, once more without the time limit
        try {
            store.save_change(recipes, RecipeChange::remove(QStringLiteral("never there")));
            for (const QString &line : std::as_const(unwritten))
                journal.add(line);
            unwritten.clear();
        } catch (const StoreError &) {
            ++failures;
        }
    }
    std::printf("failures %d\n", failures);
    return 0;
}

struct Look {
    dev_t device = 0;
    ino_t file_id = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Look &other) const
    {
        return device == other.device && file_id == other.file_id && size == other.size &&
            modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
            changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

Look look_of(const struct stat &info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// A careful sync tool: it replaces the store only when the store is still what it read.
int run_tool(const QString &folder, unsigned seed)
{
    std::mt19937 random(seed);
    const QString path = store_in(folder);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".recipes.json.synctmp")));
    Journal journal(journal_of(folder, QStringLiteral("tool")));
    int replaces = 0;
    int skipped = 0;
    int slow_replaces = 0; // more than 1 ms from the tool's check to its rename (descheduled)
    for (int round = 1; !QFile::exists(QDir(folder).filePath(QStringLiteral("stop"))); ++round) {
        std::this_thread::sleep_for(tool_interval + std::chrono::microseconds(random() % 2000));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        struct stat read_info { };
        ::fstat(file.handle(), &read_info);
        std::optional<RecipeMap> recipes = parse_recipe_map(file.readAll());
        file.close();
        if (!recipes)
            continue;
        const QString added = QStringLiteral("Tool-%1").arg(round);
        recipes->assign(added, recipe_with(round));
        const QByteArray bytes = serialise_recipe_map(*recipes);
        const int out = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || ::write(out, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
            return 1;
        ::close(out);
        const auto check_start = std::chrono::steady_clock::now();
        struct stat now { };
        if (::stat(name.constData(), &now) != 0 || !(look_of(now) == look_of(read_info))) {
            ::unlink(temporary.constData());
            ++skipped;
            continue;
        }
        if (::rename(temporary.constData(), name.constData()) != 0)
            return 1;
        // The tool's own blind moment: a writer's replace that lands in it is lost to the tool's.
        if (std::chrono::steady_clock::now() - check_start > 1ms)
            ++slow_replaces;
        journal.add(QStringLiteral("put %1 %2").arg(added).arg(round));
        ++replaces;
    }
    std::printf("replaces %d skipped %d slow %d\n", replaces, skipped, slow_replaces);
    return 0;
}

QProcess *start(const QStringList &arguments)
{
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), arguments);
    process->waitForStarted();
    return process;
}

QByteArray output_of(QProcess *process)
{
    process->waitForFinished(120000);
    return process->readAllStandardOutput().trimmed();
}

struct Outcome {
    int writer_changes = 0;
    int writer_failures = 0;
    int tool_replaces = 0;
    int tool_skipped = 0;
    int tool_slow = 0;
    int lost_by_writers = 0; // journalled writer changes the file no longer shows
    int lost_by_tool = 0; // journalled tool recipes the file no longer holds
    double seconds = 0;
};

// Replays a journal: every name's last journalled value (-1 once removed).
QHash<QString, int> replayed(const QString &path)
{
    QHash<QString, int> expected;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return expected;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "put")
            expected.insert(QString::fromUtf8(words[1]), words[2].toInt());
        else if (words.size() == 2 && words[0] == "remove")
            expected.insert(QString::fromUtf8(words[1]), -1);
    }
    return expected;
}

int lost_against(const QHash<QString, int> &expected, const RecipeMap &final_map)
{
    int lost = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const JsonValue *value = final_map.find(it.key());
        const JsonValue *servings = value ? value->member(u"servings") : nullptr;
        const qint64 *number = servings ? servings->if_int64() : nullptr;
        if (it.value() < 0 ? value != nullptr : (!number || *number != it.value())) {
            ++lost;
            if (qEnvironmentVariableIsSet("STRESS_VERBOSE"))
                std::printf("lost %s: journalled %d, file %lld\n", qPrintable(it.key()), it.value(),
                            static_cast<long long>(number      ? *number
                                                       : value ? -2
                                                               : -1));
        }
    }
    return lost;
}

Outcome run_scenario(unsigned seed)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    RecipeStore(store_in(folder)).save(generated_store(300, seed));
    const auto start_time = std::chrono::steady_clock::now();
    QProcess *tool = start({QStringLiteral("tool"), folder, QString::number(seed)});
    std::vector<QProcess *> writing;
    for (int id = 1; id <= writers; ++id)
        writing.push_back(start({QStringLiteral("writer"), folder, QString::number(id), QString::number(seed)}));

    Outcome outcome;
    for (QProcess *writer : writing) {
        const QByteArray said = output_of(writer);
        outcome.writer_failures += said.split(' ').value(1).toInt();
        delete writer;
    }
    QFile stop(QDir(folder).filePath(QStringLiteral("stop")));
    stop.open(QIODevice::WriteOnly);
    stop.close();
    const QList<QByteArray> tool_said = output_of(tool).split(' ');
    delete tool;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_time).count();
    outcome.tool_replaces = tool_said.value(1).toInt();
    outcome.tool_skipped = tool_said.value(3).toInt();
    outcome.tool_slow = tool_said.value(5).toInt();

    QFile file(store_in(folder));
    file.open(QIODevice::ReadOnly);
    const RecipeMap final_map = parse_recipe_map(file.readAll()).value_or(RecipeMap());
    for (int id = 1; id <= writers; ++id) {
        const QString journal = journal_of(folder, QStringLiteral("writer-%1").arg(id));
        QFile lines(journal);
        lines.open(QIODevice::ReadOnly);
        outcome.writer_changes += int(lines.readAll().count('\n'));
        outcome.lost_by_writers += lost_against(replayed(journal), final_map);
    }
    outcome.lost_by_tool = lost_against(replayed(journal_of(folder, QStringLiteral("tool"))), final_map);
    return outcome;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QStringLiteral("writer"))
        return run_writer(arguments.value(1), arguments.value(2).toInt(), arguments.value(3).toUInt());
    if (arguments.value(0) == QStringLiteral("tool"))
        return run_tool(arguments.value(1), arguments.value(2).toUInt());

    const int seeds = arguments.isEmpty() ? 3 : arguments.value(0).toInt();
    const unsigned first_seed = arguments.size() > 1 ? arguments.value(1).toUInt() : 1;
    std::printf("%d writers x %d changes through save_change, a careful tool replacing every %lld ms, at most "
                "%lld s per run\n",
                writers, changes_per_writer, static_cast<long long>(tool_interval.count()),
                static_cast<long long>(run_limit.count()));
    bool failed = false;
    for (unsigned seed = first_seed; seed < first_seed + unsigned(seeds); ++seed) {
        const Outcome o = run_scenario(seed);
        const int lost = o.lost_by_writers + o.lost_by_tool;
        const double share = o.tool_replaces > 0 ? double(lost) / o.tool_replaces : 1.0;
        const bool ok = o.tool_replaces > 0 && share <= lost_limit;
        failed |= !ok;
        std::printf("%s seed %u: %.1f s, writers saved %d changes (%d saves failed and were retried), tool "
                    "replaced %d times (%d skipped: the store had changed; %d took over 1 ms from its check to its "
                    "rename), lost %d (%d of the writers', %d of "
                    "the tool's) = %.2f%% of the tool's replaces (<= %.0f%%)\n",
                    ok ? "ok  " : "FAIL", seed, o.seconds, o.writer_changes, o.writer_failures, o.tool_replaces,
                    o.tool_skipped, o.tool_slow, lost, o.lost_by_writers, o.lost_by_tool, share * 100,
                    lost_limit * 100);
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
