/*
 * The model maps each shown row to a row of `names`: directly without a search text, or through
 * `shown.rows` while one is set. show(recipes) applies the one-name edits from edits_to in place
 * when no search text is set and resets the model otherwise. The other setters reset around the
 * change and recompute `shown` from `search_text`, so rows stay consistent with the view.
 */
#include "recipe_list_model.h"

#include <algorithm>
#include <utility>

namespace recipe {

int RecipeListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(searching() ? qsizetype(shown.rows.size()) : names.size());
}

QVariant RecipeListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return name_at(index.row());
}

const QString &RecipeListModel::name_at(int row) const
{
    // While searching, the shown row indexes `shown.rows`, whose values are listed rows.
    return names.name_at(searching() ? shown.rows[std::size_t(row)] : row);
}

int RecipeListModel::row_of(const QString &name) const
{
    const qsizetype listed = names.row_of(name);
    if (listed < 0 || !searching())
        return int(listed);
    // Each group ascends.
    const auto by_name_end = shown.rows.begin() + shown.by_name;
    // The name group precedes the ingredient group, so lower_bound is searched in each separately;
    // e.g. rows {2,7 | 1,4} and listed 4: the first group misses, the second finds it at shown row
    // 3.
    for (const auto &[first, last] :
         {std::pair(shown.rows.begin(), by_name_end), std::pair(by_name_end, shown.rows.end())}) {
        const auto it = std::lower_bound(first, last, listed);
        if (it != last && *it == listed)
            return int(it - shown.rows.begin());
    }
    return -1;
}

void RecipeListModel::show(const RecipeMap &recipes)
{
    const std::optional<std::vector<ListEdit>> edits = names.edits_to(recipes);
    // A search keeps its matches by listed row, so any edit needs them recomputed and a reset.
    if (!edits || searching()) {
        beginResetModel();
        if (edits) {
            for (const ListEdit &edit : *edits)
                names.apply(edit, &recipes);
            names.follow_ingredients(recipes);
        } else {
            names = ListedNames(recipes);
        }
        if (searching())
            shown = names.rows_matching(search_text);
        endResetModel();
        return;
    }
    for (const ListEdit &edit : *edits) {
        // Without a search text, listed rows are shown rows, so the edit's row is the view's row.
        const int row = int(edit.row);
        if (edit.kind == ListEdit::Remove)
            beginRemoveRows({}, row, row);
        else
            beginInsertRows({}, row, row);
        names.apply(edit, &recipes);
        if (edit.kind == ListEdit::Remove)
            endRemoveRows();
        else
            endInsertRows();
    }
    names.follow_ingredients(recipes); // not shown without a search text
}

void RecipeListModel::show(ListedNames listed)
{
    beginResetModel();
    names = std::move(listed);
    if (searching())
        shown = names.rows_matching(search_text);
    endResetModel();
}

void RecipeListModel::set_search_text(const QString &text)
{
    // An unchanged text skips the reset, which keeps the view's selection.
    if (text == search_text)
        return;
    beginResetModel();
    search_text = text;
    shown = searching() ? names.rows_matching(text) : ListedNames::Matches();
    endResetModel();
}

void RecipeListModel::set_ingredients(ListedIngredients ingredients)
{
    // Without a search text the ingredients change no shown row, so no reset is needed.
    if (!searching()) {
        names.set_ingredients(std::move(ingredients));
        return;
    }
    beginResetModel();
    names.set_ingredients(std::move(ingredients));
    shown = names.rows_matching(search_text);
    endResetModel();
}

} // namespace recipe
