#pragma once

#include "recipe_map.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recipe {

// One step of bringing a ListedNames in line with its map: remove the name at `row`, or insert
// `name` so that it stands at `row`. Steps apply in order, each to the rows the steps before it
// left.
struct ListEdit {
    enum Kind { Remove, Insert };
    Kind kind;
    qsizetype row;
    QString name; // the name inserted

    friend bool operator==(const ListEdit &, const ListEdit &) = default;
};

// The names of a RecipeMap in list order (see list_order.h), kept with their folded forms so that
// the list can follow a change of one name without sorting again and can be searched as the user
// types. Memory: each name is shared with the map; per name, its folded form and five words.
class ListedNames {
public:
    ListedNames() = default;
    explicit ListedNames(const RecipeMap &recipes); // sorts once

    qsizetype size() const noexcept { return qsizetype(rows_.size()); }
    const QString &name_at(qsizetype row) const { return rows_[std::size_t(row)].name; }
    QStringList names() const;

    // The row showing `name`, compared exactly; -1 when absent. Logarithmic in the number of names.
    qsizetype row_of(const QString &name) const;

    // The edits that bring the names in line with `recipes` when at most one name went away and at
    // most one came (a save, a rename, a delete, an import; none when only values changed) and the
    // names that stay keep their order; nullopt when the names must be sorted afresh. Applied in
    // order, the edits give what ListedNames(recipes) gives. Linear in the number of names.
    std::optional<std::vector<ListEdit>> edits_to(const RecipeMap &recipes) const;
    // Applies one of the edits edits_to() gave, in their order. Linear in the number of names.
    void apply(const ListEdit &edit);

    // Brings the names in line with `recipes`: in place when edits_to() finds edits, which are
    // returned; otherwise sorted afresh, and nullopt.
    std::optional<std::vector<ListEdit>> update(const RecipeMap &recipes);

    // The rows, in list order, whose names contain `text` once both are folded to their full
    // Unicode lower-case forms, as the list order compares them. Every row for empty text.
    std::vector<qsizetype> rows_containing(const QString &text) const;

private:
    struct Row {
        QString name;
        std::size_t key_begin; // the folded form's bytes in keys_
        std::size_t key_size;
    };

    std::string_view key_of(const Row &row) const
    {
        return std::string_view(keys_).substr(row.key_begin, row.key_size);
    }
    // The first row whose key is not less than `key`.
    qsizetype lower_bound(std::string_view key) const;
    // True when the names with equal keys, `skipped` row aside, stand in map order.
    bool ties_in_map_order(const RecipeMap &recipes, qsizetype skipped) const;

    // The folded forms in row order, each followed by a 0xFF byte. No UTF-8 sequence holds that
    // byte, so a search for folded text never matches across two names.
    std::string keys_;
    std::vector<Row> rows_;
};

} // namespace recipe
