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
#include "rule_messages.h"
#include "scaled_recipe.h"
#include "unicode_text.h"
#include "user_dialogs.h"
#include "window_history.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <utility>

namespace recipe {

void RecipeScalerApp::on_recipe_select()
{
    const std::optional<QString> name = recipe_list->selected_name();
    // A recipe stored empty loads nothing, so there is nothing to ask.
    if (!name || !editor_recipe_from_stored(collection->find(*name)))
        return;
    if (!editor_may_be_replaced()) {
        recipe_list->undo_pick();
        return;
    }
    // Saving the editor first selected the saved name.
    select_recipe_in_list(*name);
    load_recipe_into_editor(*name);
}

void RecipeScalerApp::load_recipe_into_editor(const QString &name)
{
    const std::optional<EditorRecipe> shown = editor_recipe_from_stored(collection->find(name));
    if (!shown)
        return;
    begin_editor_session();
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
    show_directions_and_notes(shown->directions_and_notes);

    set_output({});
}

void RecipeScalerApp::clear_editor()
{
    begin_editor_session();
    current_recipe_name.reset();
    recipe_name_var->clear();
    original_servings_var->setText(QStringLiteral("4"));
    people_eating_var->setText(QStringLiteral("4"));
    tree->clear();
    show_directions_and_notes({});
    set_output({});
}

void RecipeScalerApp::new_recipe()
{
    if (editor_may_be_replaced())
        clear_editor();
}

bool RecipeScalerApp::has_unsaved_edits()
{
    std::optional<EditorRecipe> stored;
    if (current_recipe_name)
        stored = editor_recipe_from_stored(collection->find(*current_recipe_name));
    if (stored)
        return !editor_shows(editor_values(), *current_recipe_name, *stored);
    // A new recipe, or one whose stored recipe has gone meanwhile: against what New Recipe shows.
    return !editor_shows(editor_values(), QString(), EditorRecipe{QStringLiteral("4"), {}, {}});
}

bool RecipeScalerApp::editor_may_be_replaced()
{
    if (!has_unsaved_edits())
        return true;
    const QString typed = trimmed(recipe_name_var->text());
    QString question;
    if (current_recipe_name)
        question = tr("Save the changes to '%1'?").arg(*current_recipe_name);
    else if (!typed.isEmpty())
        question = tr("Save the new recipe '%1'?").arg(typed);
    else
        question = tr("Save the new recipe?");
    switch (
        dialogs.choose(this, {APP_TITLE, question, {Choice::save, Choice::discard, Choice::cancel}, Choice::save})) {
    case Choice::save:
        return save_editor();
    case Choice::discard:
        return true;
    default:
        return false;
    }
}

const RecipeMap &RecipeScalerApp::recipes_on_disk()
{
    collection->finish_loading();
    collection->follow_now();
    return collection->recipes();
}

void RecipeScalerApp::save_current_recipe()
{
    save_editor();
}

bool RecipeScalerApp::save_editor()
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
            throw InputError(rule_messages::add_at_least_one_ingredient());
        original = read_or_estimate_servings(original_servings_var->text(), ingredients);
    } catch (const InputError &failure) {
        show_error(failure.message());
        return false;
    }

    // Two recipes never become one without a word: saving over another stored recipe is asked
    // first (saving a recipe under its own name is not). No changes nothing.
    if (recipe_name != current_recipe_name && recipes_on_disk().contains(recipe_name) &&
        !dialogs.question(this, APP_TITLE, tr("A recipe named '%1' already exists. Replace it?").arg(recipe_name),
                          QuestionDefault::no))
        return false;

    CollectionStepRecorder step(*this, tr("Save '%1'").arg(step_name(recipe_name)));
    if (original.estimate)
        original_servings_var->setText(number_text(original.servings));
    // A rename removes the name the editor was loaded from or last saved as, if it is still there.
    // Members of a hand-edited recipe that the editor does not show are not kept: the editor's
    // recipe replaces the stored one whole.
    Recipe saved{std::move(original.servings), std::move(ingredients)};
    set_directions_and_notes(saved, directions_and_notes());
    const std::optional<QString> renamed_from = std::exchange(current_recipe_name, recipe_name);
    if (!step.write_or_show_error(RecipeChange::put(recipe_name, saved, renamed_from)))
        return false;
    refresh_recipe_list();
    select_recipe_in_list(recipe_name);
    show_information(tr("Saved '%1'.").arg(recipe_name));
    return true;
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
    if (!dialogs.question(this, APP_TITLE, tr("Delete '%1'?").arg(name), QuestionDefault::yes))
        return;
    // The editor is cleared whatever it held; undoing the delete brings it back with the recipe.
    CollectionStepRecorder step(*this, tr("Delete '%1'").arg(step_name(name)));
    if (!step.write_or_show_error(RecipeChange::remove(name)))
        return;
    refresh_recipe_list();
    clear_editor();
}

} // namespace recipe
