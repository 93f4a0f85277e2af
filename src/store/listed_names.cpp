#include "listed_names.h"

#include "list_order.h"

#include <algorithm>
#include <cstring>

namespace recipe {

namespace {

constexpr char key_end = '\xFF';

std::string list_key(const QString &name)
{
    std::string key;
    append_list_key(key, name);
    return key;
}

} // namespace

ListedNames::ListedNames(const RecipeMap &recipes)
{
    struct SortEntry {
        std::size_t begin;
        std::size_t size;
        qsizetype position; // in map order; breaks ties, which keeps the sort stable
    };
    const qsizetype count = recipes.size();
    std::string keys;
    std::vector<SortEntry> entries;
    entries.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const std::size_t begin = keys.size();
        append_list_key(keys, recipes.name_at(i));
        entries.push_back({begin, keys.size() - begin, i});
    }

    const std::string_view all(keys);
    std::sort(entries.begin(), entries.end(), [all](const SortEntry &a, const SortEntry &b) {
        const int order = all.substr(a.begin, a.size).compare(all.substr(b.begin, b.size));
        return order != 0 ? order < 0 : a.position < b.position;
    });

    keys_.reserve(keys.size() + std::size_t(count));
    rows_.reserve(std::size_t(count));
    for (const SortEntry &entry : entries) {
        rows_.push_back({recipes.name_at(entry.position), keys_.size(), entry.size});
        keys_.append(all.substr(entry.begin, entry.size));
        keys_ += key_end;
    }
}

QStringList ListedNames::names() const
{
    QStringList result;
    result.reserve(size());
    for (const Row &row : rows_)
        result.append(row.name);
    return result;
}

qsizetype ListedNames::lower_bound(std::string_view key) const
{
    const auto it = std::partition_point(rows_.begin(), rows_.end(), [&](const Row &row) { return key_of(row) < key; });
    return qsizetype(it - rows_.begin());
}

qsizetype ListedNames::row_of(const QString &name) const
{
    const std::string key = list_key(name);
    for (qsizetype row = lower_bound(key); row < size() && key_of(rows_[std::size_t(row)]) == key; ++row) {
        if (rows_[std::size_t(row)].name == name)
            return row;
    }
    return -1;
}

void ListedNames::apply(const ListEdit &edit)
{
    if (edit.kind == ListEdit::Remove) {
        const Row removed = rows_[std::size_t(edit.row)];
        keys_.erase(removed.key_begin, removed.key_size + 1);
        rows_.erase(rows_.begin() + edit.row);
        for (auto it = rows_.begin() + edit.row; it != rows_.end(); ++it)
            it->key_begin -= removed.key_size + 1;
        return;
    }
    std::string key = list_key(edit.name);
    const std::size_t at = edit.row < size() ? rows_[std::size_t(edit.row)].key_begin : keys_.size();
    const std::size_t key_size = key.size();
    key += key_end;
    keys_.insert(at, key);
    for (auto it = rows_.begin() + edit.row; it != rows_.end(); ++it)
        it->key_begin += key.size();
    rows_.insert(rows_.begin() + edit.row, Row{edit.name, at, key_size});
}

bool ListedNames::ties_in_map_order(const RecipeMap &recipes, qsizetype skipped) const
{
    const Row *previous = nullptr;
    for (qsizetype row = 0; row < size(); ++row) {
        if (row == skipped)
            continue;
        const Row &current = rows_[std::size_t(row)];
        if (previous && key_of(*previous) == key_of(current) &&
            recipes.position_of(previous->name) > recipes.position_of(current.name))
            return false;
        previous = &current;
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
        while (row < size() && key_of(rows_[std::size_t(row)]) == key && recipes.position_of(name_at(row)) < position)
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
        apply(edit);
    return edits;
}

std::vector<qsizetype> ListedNames::rows_containing(const QString &text) const
{
    std::vector<qsizetype> found;
    if (text.isEmpty()) {
        found.resize(rows_.size());
        for (std::size_t row = 0; row < found.size(); ++row)
            found[row] = qsizetype(row);
        return found;
    }
    const std::string needle = list_key(text);
    const char *const all = keys_.data();
    std::size_t from = 0;
    while (from < keys_.size()) {
        const void *hit = memmem(all + from, keys_.size() - from, needle.data(), needle.size());
        if (!hit)
            break;
        const std::size_t at = std::size_t(static_cast<const char *>(hit) - all);
        // The row whose key holds the hit: the last that begins at or before it.
        const auto it =
            std::partition_point(rows_.begin(), rows_.end(), [at](const Row &row) { return row.key_begin <= at; }) - 1;
        found.push_back(qsizetype(it - rows_.begin()));
        from = it->key_begin + it->key_size + 1;
    }
    return found;
}

} // namespace recipe
