// The recipe list's names at 100,000 recipes: sorting them once, following one saved name, and the
// search, one keystroke at a time: by name and ingredient with case and accents folded, side by
// side with the search by name alone in lower case that came before it.
#include "generated_store.h"
#include "ingredient_index.h"
#include "listed_names.h"
#include "text_folding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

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

// The names in list order with their ingredients, as the window holds them once it searched.
const ListedNames &searchable_names()
{
    static const ListedNames names = [] {
        const RecipeMap &map = recipes(100000);
        ListedNames listed(map);
        listed.set_ingredients(read_ingredients(map.texts(), listed.names()).ingredients);
        listed.rows_matching(QStringLiteral("a")); // the names' search forms are made by the first search
        return listed;
    }();
    return names;
}

// The search as it was: the names' lower-case forms in one buffer, searched for the text's.
class NameOnlySearch {
public:
    explicit NameOnlySearch(const ListedNames &names)
    {
        for (qsizetype row = 0; row < names.size(); ++row) {
            begins_.push_back(keys_.size());
            append_lower_case_key(keys_, names.name_at(row));
            keys_ += '\xFF';
        }
        begins_.push_back(keys_.size());
    }

    std::vector<qsizetype> rows_containing(const QString &text) const
    {
        std::vector<qsizetype> found;
        std::string needle;
        append_lower_case_key(needle, text);
        std::size_t from = 0;
        while (from < keys_.size()) {
            const void *hit = memmem(keys_.data() + from, keys_.size() - from, needle.data(), needle.size());
            if (!hit)
                break;
            const auto at = std::size_t(static_cast<const char *>(hit) - keys_.data());
            const auto next = std::upper_bound(begins_.begin(), begins_.end(), at);
            found.push_back(qsizetype(next - begins_.begin()) - 1);
            from = *next;
        }
        return found;
    }

private:
    std::string keys_;
    std::vector<std::size_t> begins_;
};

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

// Every recipe's ingredients read and folded, for the names in list order, on the thread that does
// it when the search is first wanted.
void read_all_ingredients(benchmark::State &state)
{
    const RecipeMap &map = recipes(100000);
    const QStringList listed = ListedNames(map).names();
    for (auto _ : state)
        benchmark::DoNotOptimize(read_ingredients(map.texts(), listed));
}

// The first search makes every name's search form.
void first_search(benchmark::State &state)
{
    const ListedNames names(recipes(100000));
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<ListedNames>(names);
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh->rows_matching(QStringLiteral("c")));
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}

// One keystroke, before and after.
void keystroke_name_only_lower_case(benchmark::State &state, const QString &text)
{
    const NameOnlySearch search(searchable_names());
    std::size_t found = 0;
    for (auto _ : state)
        found = search.rows_containing(text).size();
    state.counters["found"] = double(found);
}

void keystroke_names_and_ingredients_folded(benchmark::State &state, const QString &text)
{
    const ListedNames &names = searchable_names();
    std::size_t found = 0;
    for (auto _ : state)
        found = names.rows_matching(text).rows.size();
    state.counters["found"] = double(found);
}

// Typing a six-letter word, letter by letter.
const QString typed_word = QStringLiteral("cr\u00eapes");

void word_name_only_lower_case(benchmark::State &state)
{
    const NameOnlySearch search(searchable_names());
    for (auto _ : state) {
        for (qsizetype typed = 1; typed <= typed_word.size(); ++typed)
            benchmark::DoNotOptimize(search.rows_containing(typed_word.first(typed)));
    }
}

void word_names_and_ingredients_folded(benchmark::State &state)
{
    const ListedNames &names = searchable_names();
    for (auto _ : state) {
        for (qsizetype typed = 1; typed <= typed_word.size(); ++typed)
            benchmark::DoNotOptimize(names.rows_matching(typed_word.first(typed)));
    }
}

} // namespace

BENCHMARK(sort_names)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(follow_one_saved_name)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(read_all_ingredients)->Unit(benchmark::kMillisecond);
BENCHMARK(first_search)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke_name_only_lower_case, first_letter, QStringLiteral("c"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke_names_and_ingredients_folded, first_letter, QStringLiteral("c"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke_name_only_lower_case, digit, QStringLiteral("7"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke_names_and_ingredients_folded, digit, QStringLiteral("7"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke_name_only_lower_case, word, QStringLiteral("CR\u00caPES"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke_names_and_ingredients_folded, word, QStringLiteral("CR\u00caPES"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke_names_and_ingredients_folded, ingredient, QStringLiteral("creme fraiche"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(word_name_only_lower_case)->Unit(benchmark::kMillisecond);
BENCHMARK(word_names_and_ingredients_folded)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
