#pragma once

#include "bulk_memory.h"
#include "ingredient_index.h"
#include "recipe_map.h"
#include "text_segments.h"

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

// The names of a RecipeMap in list order (see list_order.h), kept with their lower-case forms so
// that the list can follow a change of one name without sorting again, and with their search forms
// (text_folding.h) and, once given, their recipes' ingredient names, so that the list can be
// searched as the user types. Memory: each name is shared with the map; per name, its forms and a
// few words.
class ListedNames {
public:
    ListedNames();
    explicit ListedNames(const RecipeMap &recipes); // sorts once

    qsizetype size() const noexcept { return qsizetype(names_.size()); }
    const QString &name_at(qsizetype row) const { return names_[std::size_t(row)]; }
    QStringList names() const;

    // The row showing `name`, compared exactly; -1 when absent. Logarithmic in the number of names.
    qsizetype row_of(const QString &name) const;

    // The edits that bring the names in line with `recipes` when at most one name went away and at
    // most one came (a save, a rename, a delete, an import; none when only values changed) and the
    // names that stay keep their order; nullopt when the names must be sorted afresh. Applied in
    // order, the edits give what ListedNames(recipes) gives. Linear in the number of names.
    std::optional<std::vector<ListEdit>> edits_to(const RecipeMap &recipes) const;
    // Applies one of the edits edits_to() gave, in their order. Linear in the number of names.
    // `recipes` gives an inserted name's ingredients when they are kept (set_ingredients); without
    // it the row has none.
    void apply(const ListEdit &edit, const RecipeMap *recipes = nullptr);

    // Brings the names in line with `recipes`: in place when edits_to() finds edits, which are
    // returned; otherwise sorted afresh, without ingredients, and nullopt.
    std::optional<std::vector<ListEdit>> update(const RecipeMap &recipes);

    // The rows found by a search for `text`: first those whose names contain it once both are in
    // their search forms (text_folding.h), in list order; then, when ingredients are kept, the other
    // rows with an ingredient name that contains it, in list order. Every row, as found by name,
    // for text whose search form is empty. The names' search forms are made at the first search.
    struct Matches {
        std::vector<qsizetype> rows;
        qsizetype by_name = 0; // rows[0, by_name) matched by name
    };
    Matches rows_matching(const QString &text) const;

    // Keeps the ingredient names read for these names (read_ingredients with names()); nothing when
    // they were read for another number of names.
    void set_ingredients(ListedIngredients ingredients);
    bool has_ingredients() const noexcept { return ingredients_.has_value(); }
    // After the edits that brought the names in line with `recipes`: folds again the ingredients
    // of the few recipes whose values changed (a save), or lets go of them all when many did (the
    // file read again), to be given afresh. Linear in the number of names. update() calls it.
    void follow_ingredients(const RecipeMap &recipes);

private:
    std::string_view key_of(qsizetype row) const
    {
        const std::string_view key = keys_.at(row);
        return key.substr(0, key.size() - 1); // without its 0xFF
    }
    // The first row whose key is not less than `key`.
    qsizetype lower_bound(std::string_view key) const;
    // True when the names with equal keys, `skipped` row aside, stand in map order.
    bool ties_in_map_order(const RecipeMap &recipes, qsizetype skipped) const;
    const TextSegments &search_forms() const;

    BulkVector<QString> names_;
    TextSegments keys_; // the lower-case forms, each followed by 0xFF
    mutable std::optional<TextSegments> search_forms_; // the same for the search forms, once searched
    std::optional<IngredientIndex> ingredients_; // each row's ingredient names
    std::vector<const void *> ingredients_of_; // with them: the value they were folded from (value_identity)
};

} // namespace recipe
