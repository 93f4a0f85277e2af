#include "listed_names.h"

#include "ingredient_index.h"
#include "text_folding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace recipe {

namespace {

constexpr char piece_end = '\xFF';

std::string list_key(const QString &name)
{
    std::string key;
    append_lower_case_key(key, name);
    return key;
}

std::string ended(std::string text)
{
    text += piece_end;
    return text;
}

// Eight bytes of a key from `at` as a number that orders as the bytes do, zeros past its end.
std::uint64_t key_word(std::string_view key, std::size_t at)
{
    std::uint64_t word = 0;
    if (at < key.size())
        std::memcpy(&word, key.data() + at, std::min<std::size_t>(8, key.size() - at));
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

} // namespace

ListedNames::ListedNames() = default;

ListedNames::ListedNames(const RecipeMap &recipes)
{
    // Most names differ in their first sixteen bytes, so those are compared as two numbers and the
    // rest of the keys only when they are equal.
    struct SortEntry {
        std::uint64_t head[2];
        std::uint32_t begin;
        std::uint32_t size;
        std::uint32_t position; // in map order; breaks ties, which keeps the sort stable
    };
    const qsizetype count = recipes.size();
    BulkBytes keys;
    keys.reserve(std::size_t(count) * 24);
    BulkVector<SortEntry> entries;
    entries.reserve(std::size_t(count));
    std::string key;
    for (qsizetype i = 0; i < count; ++i) {
        key.clear();
        append_lower_case_key(key, recipes.name_at(i));
        entries.push_back({{key_word(key, 0), key_word(key, 8)},
                           std::uint32_t(keys.size()),
                           std::uint32_t(key.size()),
                           std::uint32_t(i)});
        keys += key;
    }

    const std::string_view all(keys);
    std::sort(entries.begin(), entries.end(), [all](const SortEntry &a, const SortEntry &b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        if (a.size > 16 && b.size > 16) {
            const int order = all.substr(a.begin + 16, a.size - 16).compare(all.substr(b.begin + 16, b.size - 16));
            if (order != 0)
                return order < 0;
        }
        // Equal but for zeros past the end of the shorter one, which is then a prefix of the other.
        return a.size != b.size ? a.size < b.size : a.position < b.position;
    });

    names_.reserve(std::size_t(count));
    keys_.reserve(count, keys.size() + std::size_t(count));
    for (const SortEntry &entry : entries) {
        names_.push_back(recipes.name_at(entry.position));
        key.assign(all.substr(entry.begin, entry.size));
        key += piece_end;
        keys_.append(key);
    }
}

QStringList ListedNames::names() const
{
    QStringList result;
    result.reserve(size());
    for (const QString &name : names_)
        result.append(name);
    return result;
}

qsizetype ListedNames::lower_bound(std::string_view key) const
{
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (key_of(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype ListedNames::row_of(const QString &name) const
{
    const std::string key = list_key(name);
    for (qsizetype row = lower_bound(key); row < size() && key_of(row) == key; ++row) {
        if (names_[std::size_t(row)] == name)
            return row;
    }
    return -1;
}

void ListedNames::apply(const ListEdit &edit, const RecipeMap *recipes)
{
    if (edit.kind == ListEdit::Remove) {
        names_.erase(names_.begin() + edit.row);
        keys_.erase(edit.row);
        if (search_forms_)
            search_forms_->erase(edit.row);
        if (ingredients_) {
            ingredients_->erase(edit.row);
            ingredients_of_.erase(ingredients_of_.begin() + edit.row);
        }
        return;
    }
    names_.insert(names_.begin() + edit.row, edit.name);
    keys_.insert(edit.row, ended(list_key(edit.name)));
    if (search_forms_)
        search_forms_->insert(edit.row, ended(search_key(edit.name)));
    if (ingredients_) {
        std::vector<std::string> folded;
        const void *identity = nullptr;
        if (const qsizetype position = recipes ? recipes->position_of(edit.name) : -1; position >= 0) {
            folded = folded_ingredients(*recipes->find(edit.name));
            identity = recipes->value_identity(position);
        }
        ingredients_->insert(edit.row, folded);
        ingredients_of_.insert(ingredients_of_.begin() + edit.row, identity);
    }
}

void ListedNames::follow_ingredients(const RecipeMap &recipes)
{
    if (!ingredients_)
        return;
    // A save changes one value; more than a few means the file was read again, and folding them
    // all here would hold up the window.
    constexpr std::size_t few = 16;
    std::vector<std::pair<qsizetype, qsizetype>> changed; // row, position
    for (qsizetype row = 0; row < size(); ++row) {
        const qsizetype position = recipes.position_of(name_at(row));
        if (position >= 0 && recipes.value_identity(position) != ingredients_of_[std::size_t(row)]) {
            if (changed.size() == few) {
                ingredients_.reset();
                ingredients_of_ = {};
                return;
            }
            changed.emplace_back(row, position);
        }
    }
    for (const auto &[row, position] : changed) {
        ingredients_->erase(row);
        ingredients_->insert(row, folded_ingredients(*recipes.find(name_at(row))));
        ingredients_of_[std::size_t(row)] = recipes.value_identity(position);
    }
}

bool ListedNames::ties_in_map_order(const RecipeMap &recipes, qsizetype skipped) const
{
    qsizetype previous = -1;
    for (qsizetype row = 0; row < size(); ++row) {
        if (row == skipped)
            continue;
        if (previous >= 0 && key_of(previous) == key_of(row) &&
            recipes.position_of(name_at(previous)) > recipes.position_of(name_at(row)))
            return false;
        previous = row;
    }
    return true;
}

std::optional<std::vector<ListEdit>> ListedNames::edits_to(const RecipeMap &recipes) const
{
    std::vector<qsizetype> gone;
    for (qsizetype row = 0; row < size() && gone.size() < 2; ++row) {
        if (!recipes.contains(name_at(row)))
            gone.push_back(row);
    }
    if (gone.size() > 1)
        return std::nullopt;
    const qsizetype removed = gone.empty() ? -1 : gone.front();
    // Every name that stays is in the map, so the map holds `added` names more.
    const qsizetype added = recipes.size() - (size() - qsizetype(gone.size()));
    if (added < 0 || added > 1 || !ties_in_map_order(recipes, removed))
        return std::nullopt;

    std::vector<ListEdit> edits;
    if (removed >= 0)
        edits.push_back({ListEdit::Remove, removed, {}});
    if (added == 1) {
        // A new name is appended to the map, so a single one is its last.
        const qsizetype position = recipes.size() - 1;
        const QString &name = recipes.name_at(position);
        if (row_of(name) >= 0)
            return std::nullopt;
        // After the names of equal key that come before it in the map (the removed name, no
        // longer in the map, among them); the removal then moves it up one row.
        const std::string key = list_key(name);
        qsizetype row = lower_bound(key);
        while (row < size() && key_of(row) == key && recipes.position_of(name_at(row)) < position)
            ++row;
        if (removed >= 0 && removed < row)
            --row;
        edits.push_back({ListEdit::Insert, row, name});
    }
    return edits;
}

std::optional<std::vector<ListEdit>> ListedNames::update(const RecipeMap &recipes)
{
    std::optional<std::vector<ListEdit>> edits = edits_to(recipes);
    if (!edits) {
        *this = ListedNames(recipes);
        return std::nullopt;
    }
    for (const ListEdit &edit : *edits)
        apply(edit, &recipes);
    follow_ingredients(recipes);
    return edits;
}

const TextSegments &ListedNames::search_forms() const
{
    if (!search_forms_) {
        search_forms_.emplace();
        search_forms_->reserve(size(), keys_.all().size() + keys_.all().size() / 8);
        // From the lower-case forms, which lie in row order in one block, rather than from the
        // names, which lie all over memory: for 100,000 names that is 3 ms instead of 15.
        std::string form;
        for (qsizetype row = 0; row < size(); ++row) {
            const std::string_view key = key_of(row);
            form.clear();
            if (key.find("\xEF\xBF\xBD") == std::string_view::npos) // see append_search_key_of_lower_case
                append_search_key_of_lower_case(form, key);
            else
                append_search_key(form, name_at(row));
            form += piece_end;
            search_forms_->append(form);
        }
    }
    return *search_forms_;
}

ListedNames::Matches ListedNames::rows_matching(const QString &text) const
{
    Matches matches;
    const std::string needle = search_key(text);
    if (needle.empty()) {
        matches.rows.resize(std::size_t(size()));
        for (qsizetype row = 0; row < size(); ++row)
            matches.rows[std::size_t(row)] = row;
        matches.by_name = size();
        return matches;
    }
    search_forms().find(needle, matches.rows);
    matches.by_name = qsizetype(matches.rows.size());
    if (ingredients_) {
        std::vector<qsizetype> by_ingredient;
        ingredients_->find(needle, matches.rows, by_ingredient);
        matches.rows.insert(matches.rows.end(), by_ingredient.begin(), by_ingredient.end());
    }
    return matches;
}

void ListedNames::set_ingredients(ListedIngredients ingredients)
{
    if (ingredients.rows.size() != size() || qsizetype(ingredients.read_from.size()) != size())
        return;
    ingredients_ = std::move(ingredients.rows);
    ingredients_of_ = std::move(ingredients.read_from);
}

} // namespace recipe
