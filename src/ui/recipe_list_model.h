#pragma once

#include "listed_names.h"
#include "recipe_map.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace recipe {

// The names the recipe list shows: every name of the map in list order, or, while a search text is
// set, those it finds (see ListedNames::rows_matching): the names that contain it, then those whose
// ingredients do, each group in list order. Rows are shown rows; the model holds no item per
// recipe.
class RecipeListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QString &name_at(int row) const;
    // The shown row of `name`; -1 when it is not a name of the map or the search text hides it.
    int row_of(const QString &name) const;
    bool contains(const QString &name) const { return names.row_of(name) >= 0; }

    // Follows the map: without a search text, a change of one name is inserted or removed in place
    // (no sort, and a view keeps its place); anything else resets the model.
    void show(const RecipeMap &recipes);
    // Shows these names, which the caller made from the map it shows; resets the model.
    void show(ListedNames listed);

    // Shows only the names that `text` finds; empty text shows them all. Resets the model when
    // the text changes.
    void set_search_text(const QString &text);

    // Searches the ingredient names too, from now on (ListedNames::set_ingredients). Resets the
    // model while a search text is set.
    void set_ingredients(ListedIngredients ingredients);
    bool has_ingredients() const noexcept { return names.has_ingredients(); }
    // Every name, in list order, shown or not.
    QStringList listed_names() const { return names.names(); }

private:
    bool searching() const { return !search_text.isEmpty(); }

    ListedNames names;
    QString search_text;
    ListedNames::Matches shown; // while searching: the rows of names shown
};

} // namespace recipe
