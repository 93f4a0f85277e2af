#include "ingredient_choice.h"

#include "unicode_text.h"

#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>

namespace recipe {

IngredientChoice::IngredientChoice(const QTreeWidget &table, QWidget *parent)
    : QComboBox(parent)
    , table(table)
{
    // A long ingredient name is cut short in the box rather than widening the window.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // Filling a table inserts its rows one by one; the list is built once, after the last.
    const QAbstractItemModel *model = table.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &IngredientChoice::list_again_later);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &IngredientChoice::list_again_later);
    connect(model, &QAbstractItemModel::rowsMoved, this, &IngredientChoice::list_again_later);
    connect(model, &QAbstractItemModel::dataChanged, this, &IngredientChoice::list_again_later);
    connect(model, &QAbstractItemModel::modelReset, this, &IngredientChoice::list_again_later);
    connect(model, &QAbstractItemModel::layoutChanged, this, &IngredientChoice::list_again_later);
    list_rows();
}

std::optional<std::size_t> IngredientChoice::row()
{
    if (stale)
        list_rows();
    if (currentIndex() < 0)
        return std::nullopt;
    return std::size_t(currentData().toInt());
}

void IngredientChoice::showPopup()
{
    if (stale)
        list_rows();
    QComboBox::showPopup();
}

void IngredientChoice::list_again_later()
{
    if (stale)
        return;
    stale = true;
    QTimer::singleShot(0, this, [this] {
        if (stale)
            list_rows();
    });
}

void IngredientChoice::list_rows()
{
    stale = false;
    const QString chosen_name = currentText();
    const int chosen_row = currentIndex() < 0 ? -1 : currentData().toInt();

    QSignalBlocker quiet(this);
    clear();
    int same_name = -1; // the item of the chosen name nearest to the chosen row
    for (int row = 0; row < table.topLevelItemCount(); ++row) {
        const QString name = trimmed(table.topLevelItem(row)->text(0));
        if (name.isEmpty())
            continue;
        addItem(name, row);
        const int item = count() - 1;
        if (name == chosen_name &&
            (same_name < 0 || std::abs(row - chosen_row) < std::abs(itemData(same_name).toInt() - chosen_row)))
            same_name = item;
    }
    setCurrentIndex(same_name >= 0 ? same_name : count() > 0 ? 0 : -1);
}

} // namespace recipe
