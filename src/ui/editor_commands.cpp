// Moving recipes between the map and the editor: loading, clearing, saving, selecting, deleting.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "editor_recipe.h"
#include "ingredient_table.h"
#include "input_error.h"
#include "number_text.h"
#include "open_collection.h"
#include "recipe_change.h"
#include "recipe_list.h"
#include "recipe_search_field.h"
#include "scaled_recipe.h"
#include "unicode_text.h"
#include "user_dialogs.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <utility>

namespace recipe {

void RecipeScalerApp::on_recipe_select()
{
    if (const std::optional<QString> name = recipe_list->selected_name())
        load_recipe_into_editor(*name);
}

void RecipeScalerApp::load_recipe_into_editor(const QString &name)
{
    const std::optional<EditorRecipe> shown = editor_recipe_from_stored(collection->find(name));
    if (!shown)
        return;
    current_recipe_name = name;
    recipe_name_var->setText(name);
    recipe_name_var->setCursorPosition(0); // a name longer than the field shows its beginning
    original_servings_var->setText(shown->servings_text);
    people_eating_var->setText(shown->servings_text);

    tree->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(shown->rows.size()));
    for (const IngredientRowTexts &row : shown->rows)
        rows.append(ingredient_row(row[0], row[1], row[2]));
    tree->addTopLevelItems(rows);

    set_output({});
}

void RecipeScalerApp::clear_editor()
{
    current_recipe_name.reset();
    recipe_name_var->clear();
    original_servings_var->setText(QStringLiteral("4"));
    people_eating_var->setText(QStringLiteral("4"));
    tree->clear();
    set_output({});
}

void RecipeScalerApp::new_recipe()
{
    clear_editor();
}

void RecipeScalerApp::save_current_recipe()
{
    QString recipe_name;
    std::vector<Ingredient> ingredients;
    OriginalServings original;
    try {
        recipe_name = trimmed(recipe_name_var->text());
        if (recipe_name.isEmpty())
            throw InputError(tr("Recipe name cannot be blank."));
        ingredients = gather_ingredients(table_rows());
        if (ingredients.empty())
            throw InputError(tr("Add at least one ingredient."));
        original = read_or_estimate_servings(original_servings_var->text(), ingredients);
        if (original.estimate)
            original_servings_var->setText(number_text(original.servings));
    } catch (const InputError &failure) {
        show_error(failure.message());
        return;
    }

    // A rename removes the name the editor was loaded from or last saved as, if it is still there.
    const std::optional<QString> renamed_from = std::exchange(current_recipe_name, recipe_name);
    if (!save_recipes_file_or_show_error(
            RecipeChange::put(recipe_name, Recipe{std::move(original.servings), std::move(ingredients)}, renamed_from)))
        return;
    refresh_recipe_list();
    select_recipe_in_list(recipe_name);
    show_information(tr("Saved '%1'.").arg(recipe_name));
}

void RecipeScalerApp::select_recipe_in_list(const QString &recipe_name)
{
    // A search that would hide the name is given up, so the name is always shown selected.
    if (recipe_list->hides(recipe_name))
        recipe_search->clear();
    recipe_list->select_name(recipe_name);
}

void RecipeScalerApp::delete_recipe()
{
    // A name the search hides is not selected.
    const std::optional<QString> selected = recipe_list->selected_name();
    if (!selected) {
        show_information(tr("Select a recipe to delete."));
        return;
    }
    const QString &name = *selected;
    if (!dialogs.question(this, APP_TITLE, tr("Delete '%1'?").arg(name)))
        return;
    if (!save_recipes_file_or_show_error(RecipeChange::remove(name)))
        return;
    refresh_recipe_list();
    clear_editor();
}

} // namespace recipe
