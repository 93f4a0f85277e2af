// The window's costs that grow with the store: start-up, Save Recipe beside the store's own save,
// and loading a long recipe into the ingredient table. Runs offscreen.
#include "generated_store.h"
#include "recipe_list.h"
#include "recipe_map.h"
#include "recipe_scaler_app.h"
#include "recipe_store.h"
#include "user_dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace recipe;

namespace {

// Answers everything at once; the benchmarks measure the window, not a person.
class SilentDialogs final : public UserDialogs {
public:
    void information(QWidget *, const QString &, const QString &) override { }
    void error(QWidget *, const QString &, const QString &text) override
    {
        qFatal("unexpected error box: %s", qPrintable(text));
    }
    void about(QWidget *, const QString &, const QString &) override { }
    bool question(QWidget *, const QString &, const QString &, QuestionDefault) override { return true; }
    Choice choose(QWidget *, const ChoiceRequest &request) override { return request.default_choice; }
    std::optional<QString> open_file(QWidget *, const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> save_file(QWidget *, const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QStringList> open_files_and_folders(QWidget *, const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<QString> ask_text(QWidget *, const TextRequest &) override { return std::nullopt; }
    void set_clipboard(const QString &) override { }
    void report(QWidget *, const QString &, const QString &) override { }
    bool open_link(const QUrl &) override { return true; }
    void print_preview(QWidget *, const QString &, const QTextDocument &) override { }
};

QString recipe_name(int i)
{
    // Mixed case, so the list order's case folding has work to do.
    return (i % 2 ? QStringLiteral("recipe %1") : QStringLiteral("Recipe %1")).arg(i, 5, 10, QChar(u'0'));
}

Recipe sample_recipe(int ingredients)
{
    static const char16_t *const units[] = {u"cups", u"tbsp", u"tsp", u"", u"g", u"ml"};
    Recipe recipe{NumberValue::floating(4.0), {}};
    for (int k = 0; k < ingredients; ++k) {
        recipe.ingredients.push_back({QStringLiteral("ingredient %1").arg(k), NumberValue::floating(0.25 * (k % 9 + 1)),
                                      QString::fromUtf16(units[k % 6])});
    }
    return recipe;
}

// A store of `count` recipes of eight ingredients in a fresh folder.
struct StoreFolder {
    explicit StoreFolder(int count, int long_recipe_ingredients = 0)
    {
        for (int i = 0; i < count; ++i)
            map.assign(recipe_name(i), sample_recipe(8));
        if (long_recipe_ingredients > 0)
            map.assign(QStringLiteral("Long"), sample_recipe(long_recipe_ingredients));
        RecipeStore(path()).save(map);
    }
    QString path() const { return dir.filePath(QStringLiteral("recipes.json")); }

    QTemporaryDir dir;
    RecipeMap map;
};

void process_events_until_idle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

// Shows the window and waits until its list shows the store's recipes, which are read on another
// thread.
void show_until_listed(QWidget &root)
{
    root.show();
    const auto *list = root.findChild<RecipeList *>(QStringLiteral("recipe_list"));
    while (!list->isEnabled())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    process_events_until_idle();
}

// From building the window to its list showing every recipe.
void BM_StartUp(benchmark::State &state)
{
    const StoreFolder folder(int(state.range(0)));
    SilentDialogs dialogs;
    for (auto _ : state) {
        auto app = std::make_unique<RecipeScalerApp>(folder.path(), dialogs);
        show_until_listed(*app);
        state.PauseTiming();
        app.reset();
        process_events_until_idle();
        state.ResumeTiming();
    }
    state.counters["recipes"] = double(state.range(0));
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of start-up that grow with the store, for telling what dominates.
void BM_StoreLoad(benchmark::State &state)
{
    const StoreFolder folder(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RecipeStore(folder.path()).load());
}
BENCHMARK(BM_StoreLoad)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefreshRecipeList(benchmark::State &state)
{
    const StoreFolder folder(int(state.range(0)));
    SilentDialogs dialogs;
    RecipeScalerApp app(folder.path(), dialogs);
    show_until_listed(app);
    for (auto _ : state) {
        app.refresh_recipe_list();
        process_events_until_idle();
    }
}
BENCHMARK(BM_RefreshRecipeList)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save Recipe on a loaded recipe: the store's save, the list refresh and the selection.
void BM_SaveRecipe(benchmark::State &state)
{
    const StoreFolder folder(int(state.range(0)));
    SilentDialogs dialogs;
    RecipeScalerApp app(folder.path(), dialogs);
    show_until_listed(app);
    app.load_recipe_into_editor(recipe_name(int(state.range(0)) / 2));
    process_events_until_idle();
    for (auto _ : state) {
        app.save_current_recipe();
        process_events_until_idle();
    }
    state.counters["recipes"] = double(state.range(0));
}

// The same map through the store alone.
void BM_StoreSave(benchmark::State &state)
{
    const StoreFolder folder(int(state.range(0)));
    RecipeStore store(folder.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.save(folder.map));
    state.counters["recipes"] = double(state.range(0));
}
BENCHMARK(BM_SaveRecipe)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadRecipeIntoTable(benchmark::State &state)
{
    const StoreFolder folder(0, int(state.range(0)));
    SilentDialogs dialogs;
    RecipeScalerApp app(folder.path(), dialogs);
    show_until_listed(app);
    for (auto _ : state) {
        app.load_recipe_into_editor(QStringLiteral("Long"));
        process_events_until_idle();
    }
    state.counters["ingredients"] = double(state.range(0));
}
BENCHMARK(BM_LoadRecipeIntoTable)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The search field at 100,000 recipes of the generated store: what one keystroke costs the list
// (its model's search by name and ingredient and the view's layout of the rows, not the painting),
// and a six-letter word typed letter by letter. The user has been to the field, so the ingredients
// have been read.
struct SearchableWindow {
    SearchableWindow()
    {
        RecipeStore(path()).save(generated_store(100000, 42));
        app = std::make_unique<RecipeScalerApp>(path(), dialogs);
        show_until_listed(*app);
        list = app->findChild<RecipeList *>(QStringLiteral("recipe_list"));
        app->findChild<QLineEdit *>(QStringLiteral("recipe_search"))->setFocus(Qt::MouseFocusReason);
        while (!list->has_ingredients())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        type(QStringLiteral("a")); // the first search makes the names' search forms
        type({});
    }
    QString path() const { return dir.filePath(QStringLiteral("recipes.json")); }
    void type(const QString &text)
    {
        list->set_search_text(text);
        list->doItemsLayout();
    }

    QTemporaryDir dir;
    SilentDialogs dialogs;
    std::unique_ptr<RecipeScalerApp> app;
    RecipeList *list = nullptr;
};

// Built once for all the search benchmarks; main() ends it while the application still exists.
std::unique_ptr<SearchableWindow> searchable;

SearchableWindow &searchable_window()
{
    if (!searchable)
        searchable = std::make_unique<SearchableWindow>();
    return *searchable;
}

void BM_SearchKeystroke(benchmark::State &state, const QString &text)
{
    SearchableWindow &window = searchable_window();
    int shown = 0;
    for (auto _ : state) {
        window.type(text);
        state.PauseTiming();
        shown = window.list->model()->rowCount();
        window.type({});
        state.ResumeTiming();
    }
    state.counters["shown"] = double(shown);
}
BENCHMARK_CAPTURE(BM_SearchKeystroke, first_letter, QStringLiteral("c"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SearchKeystroke, digit, QStringLiteral("7"))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchWord(benchmark::State &state)
{
    SearchableWindow &window = searchable_window();
    const QString word = QStringLiteral("cr\u00eapes");
    for (auto _ : state) {
        for (qsizetype typed = 1; typed <= word.size(); ++typed)
            window.type(word.first(typed));
        state.PauseTiming();
        window.type({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchWord)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    searchable.reset();
    benchmark::Shutdown();
    return 0;
}
