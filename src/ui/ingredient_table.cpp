/*
 * Builds and refills the three-column rows (name, amount, unit) of the ingredient table and
 * collects the selected rows. ingredient_row sets the centring once and fills its text through
 * set_ingredient_row, so new and edited rows write the same columns.
 */
#include "ingredient_table.h"

#include <QTreeWidget>

namespace recipe {

QTreeWidgetItem *ingredient_row(const QString &name, const QString &amount, const QString &unit)
{
    auto *row = new QTreeWidgetItem;
    row->setTextAlignment(1, Qt::AlignCenter);
    row->setTextAlignment(2, Qt::AlignCenter);
    set_ingredient_row(row, name, amount, unit);
    return row;
}

void set_ingredient_row(QTreeWidgetItem *row, const QString &name, const QString &amount, const QString &unit)
{
    row->setText(0, name);
    row->setText(1, amount);
    row->setText(2, unit);
}

QList<QTreeWidgetItem *> selected_rows_in_display_order(const QTreeWidget &table)
{
    QList<QTreeWidgetItem *> rows;
    const int count = table.topLevelItemCount();
    // Only top-level items are scanned, so child rows are never returned.
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *row = table.topLevelItem(i);
        if (row->isSelected())
            rows.append(row);
    }
    return rows;
}

} // namespace recipe
