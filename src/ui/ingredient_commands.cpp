// The ingredient table's commands: add and edit through IngredientDialog, remove the selection.
#include "recipe_scaler_app.h"

#include "ingredient_dialog.h"
#include "ingredient_table.h"
#include "number_text.h"

#include <QTreeWidget>

namespace recipe {

void RecipeScalerApp::add_ingredient()
{
    auto *dialog = new IngredientDialog(this, dialogs, [this](const QString &name, double amount, const QString &unit) {
        change_table(tr("Add Ingredient"), [&] { insert_ingredient(name, amount, unit); });
    });
    dialog->open();
}

void RecipeScalerApp::insert_ingredient(const QString &name, double amount, const QString &unit)
{
    tree->addTopLevelItem(ingredient_row(name, number_text(amount), unit));
}

void RecipeScalerApp::edit_selected_ingredient()
{
    const QList<QTreeWidgetItem *> selected = selected_rows_in_display_order(*tree);
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *row = selected.constFirst();
    auto *dialog = new IngredientDialog(
        this, dialogs,
        [this, row](const QString &name, double amount, const QString &unit) {
            // The dialog is modal, but a row can still go away under it (loading a recipe from the
            // program); never touch a row that left the table.
            if (tree->indexOfTopLevelItem(row) >= 0)
                change_table(tr("Edit Ingredient"), [&] { set_ingredient_row(row, name, number_text(amount), unit); });
        },
        row->text(0), row->text(1), row->text(2));
    dialog->open();
}

void RecipeScalerApp::remove_selected_ingredient()
{
    const QList<QTreeWidgetItem *> selected = selected_rows_in_display_order(*tree);
    if (selected.isEmpty()) {
        show_information(tr("Select an ingredient to remove."));
        return;
    }
    change_table(selected.size() == 1 ? tr("Remove Ingredient") : tr("Remove Ingredients"),
                 [&selected] { qDeleteAll(selected); });
}

} // namespace recipe
