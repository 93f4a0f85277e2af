#include "recipe_list_model.h"

#include <algorithm>

namespace recipe {

int RecipeListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(searching() ? qsizetype(shown.size()) : names.size());
}

QVariant RecipeListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return name_at(index.row());
}

const QString &RecipeListModel::name_at(int row) const
{
    return names.name_at(searching() ? shown[std::size_t(row)] : row);
}

int RecipeListModel::row_of(const QString &name) const
{
    const qsizetype listed = names.row_of(name);
    if (listed < 0 || !searching())
        return int(listed);
    const auto it = std::lower_bound(shown.begin(), shown.end(), listed);
    return it != shown.end() && *it == listed ? int(it - shown.begin()) : -1;
}

void RecipeListModel::show(const RecipeMap &recipes)
{
    const std::optional<std::vector<ListEdit>> edits = names.edits_to(recipes);
    if (!edits || searching()) {
        beginResetModel();
        if (edits) {
            for (const ListEdit &edit : *edits)
                names.apply(edit);
        } else {
            names = ListedNames(recipes);
        }
        if (searching())
            shown = names.rows_containing(search_text);
        endResetModel();
        return;
    }
    for (const ListEdit &edit : *edits) {
        const int row = int(edit.row);
        if (edit.kind == ListEdit::Remove)
            beginRemoveRows({}, row, row);
        else
            beginInsertRows({}, row, row);
        names.apply(edit);
        if (edit.kind == ListEdit::Remove)
            endRemoveRows();
        else
            endInsertRows();
    }
}

void RecipeListModel::show(ListedNames listed)
{
    beginResetModel();
    names = std::move(listed);
    if (searching())
        shown = names.rows_containing(search_text);
    endResetModel();
}

void RecipeListModel::set_search_text(const QString &text)
{
    if (text == search_text)
        return;
    beginResetModel();
    search_text = text;
    shown = searching() ? names.rows_containing(text) : std::vector<qsizetype>();
    endResetModel();
}

} // namespace recipe
