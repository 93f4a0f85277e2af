#pragma once

#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace recipe {

// A row of the ingredient table: name, amount and unit, the last two centred.
QTreeWidgetItem *ingredient_row(const QString &name, const QString &amount, const QString &unit);
void set_ingredient_row(QTreeWidgetItem *row, const QString &name, const QString &amount, const QString &unit);

// The selected rows in display order (QTreeWidget::selectedItems() gives them in the order they
// were selected).
QList<QTreeWidgetItem *> selected_rows_in_display_order(const QTreeWidget &table);

} // namespace recipe
