// The window's history: undo and redo of changes to the collection and to the ingredient table.
#include "window_history.h"

#include "command_messages.h"
#include "guarded_application.h"
#include "ingredient_table.h"
#include "open_collection.h"
#include "recipe_list.h"
#include "store_error.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QUndoStack>

#include <exception>
#include <utility>

namespace recipe {

namespace {

constexpr qsizetype LONGEST_STEP_NAME = 40;

} // namespace

QString step_name(const QString &name)
{
    if (name.size() <= LONGEST_STEP_NAME)
        return name;
    qsizetype cut = LONGEST_STEP_NAME - 1;
    if (name[cut - 1].isHighSurrogate())
        --cut;
    return name.first(cut) + u'\u2026';
}

// A change to the collection. Done by its command before it is pushed; undone and done again by
// writing through the collection.
class RecipeScalerApp::CollectionStep final : public HistoryStep {
public:
    CollectionStep(RecipeScalerApp &window, const QString &text, RecipeChange change, RecipeChange taking_back,
                   EditorState before, EditorState after)
        : HistoryStep(text)
        , window(window)
        , change(std::move(change))
        , taking_back(std::move(taking_back))
        , before(std::move(before))
        , after(std::move(after))
    { }

    // The collection can always take a change; another writer's recipes stay whatever it does.
    bool applies_for_undo() const override { return true; }
    bool applies_for_redo() const override { return true; }

    void undo() override { window.take_collection_step(taking_back, after, before, nullptr); }

    void redo() override
    {
        // QUndoStack::push calls this once its command has done the change already.
        if (std::exchange(pushed, false))
            return;
        // Taken back afresh each time: another writer may have changed these recipes meanwhile.
        window.take_collection_step(change, before, after, &taking_back);
    }

private:
    RecipeScalerApp &window;
    RecipeChange change;
    RecipeChange taking_back;
    EditorState before;
    EditorState after;
    bool pushed = true;
};

// A change to the ingredient table of the recipe in the editor, kept as the rows before and after.
// It applies only while the editor holds that recipe (the same session) and its rows are as the
// step left them (or found them, to do it again).
class RecipeScalerApp::TableStep final : public HistoryStep {
public:
    TableStep(RecipeScalerApp &window, const QString &text, std::uint64_t session,
              std::vector<IngredientRowTexts> before, std::vector<IngredientRowTexts> after)
        : HistoryStep(text)
        , window(window)
        , session(session)
        , before(std::move(before))
        , after(std::move(after))
    { }

    bool applies_for_undo() const override { return applies_to(after); }
    bool applies_for_redo() const override { return applies_to(before); }

    void undo() override
    {
        if (!applies_for_undo()) {
            setObsolete(true);
            return;
        }
        window.set_table_rows(before);
    }

    void redo() override
    {
        if (std::exchange(pushed, false))
            return;
        if (!applies_for_redo()) {
            setObsolete(true);
            return;
        }
        window.set_table_rows(after);
    }

private:
    bool applies_to(const std::vector<IngredientRowTexts> &rows) const
    {
        return window.editor_session == session && window.table_rows() == rows;
    }

    RecipeScalerApp &window;
    std::uint64_t session;
    std::vector<IngredientRowTexts> before;
    std::vector<IngredientRowTexts> after;
    bool pushed = true;
};

RecipeScalerApp::CollectionStepRecorder::CollectionStepRecorder(RecipeScalerApp &window, QString step_text)
    : window(window)
    , text(std::move(step_text))
    , before(window.editor_state())
{ }

RecipeScalerApp::CollectionStepRecorder::~CollectionStepRecorder()
{
    if (!written)
        return;
    // May run while a failed write unwinds: nothing may leave it.
    try {
        window.history->push(new CollectionStep(window, text, std::move(*written), std::move(undo), std::move(before),
                                                window.editor_state()));
    } catch (const std::exception &failure) {
        report_unexpected_failure(failure.what());
    }
}

void RecipeScalerApp::CollectionStepRecorder::write(const RecipeChange &change)
{
    Q_ASSERT(!written);
    written = change;
    const std::optional<KeptStoreCopy> kept = window.collection->apply(change, undo);
    if (kept)
        window.show_information(kept_store_copy_message(*kept));
}

bool RecipeScalerApp::CollectionStepRecorder::write_or_show_error(const RecipeChange &change)
{
    try {
        write(change);
        return true;
    } catch (const StoreError &failure) {
        window.show_error(store_save_failed_message(window.collection->path(), failure.message()));
        return false;
    }
}

RecipeScalerApp::EditorState RecipeScalerApp::editor_state() const
{
    return {editor_session, current_recipe_name, editor_values()};
}

void RecipeScalerApp::restore_editor(const EditorState &state)
{
    editor_session = state.session;
    current_recipe_name = state.recipe;
    recipe_name_var->setText(state.values.recipe_name);
    recipe_name_var->setCursorPosition(0);
    original_servings_var->setText(state.values.original_servings);
    people_eating_var->setText(state.values.people_eating);
    set_table_rows(state.values.rows);
    show_directions_and_notes(state.values.directions_and_notes);
}

void RecipeScalerApp::begin_editor_session()
{
    editor_session = ++last_editor_session;
    update_commands();
}

void RecipeScalerApp::set_table_rows(const std::vector<IngredientRowTexts> &rows)
{
    tree->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (const IngredientRowTexts &row : rows)
        items.append(ingredient_row(row[0], row[1], row[2]));
    tree->addTopLevelItems(items);
    update_commands();
}

void RecipeScalerApp::change_table(const QString &step_text, const std::function<void()> &change)
{
    const std::vector<IngredientRowTexts> before = table_rows();
    change();
    std::vector<IngredientRowTexts> after = table_rows();
    if (after != before)
        history->push(new TableStep(*this, step_text, editor_session, before, std::move(after)));
}

void RecipeScalerApp::take_collection_step(const RecipeChange &change, const EditorState &from, const EditorState &to,
                                           RecipeChange *undo)
{
    // Called by QUndoStack: nothing may leave it. A failed write leaves the change in the collection,
    // which its next save writes, as for any command; the list and the editor stay as they are.
    RecipeChange taking_back;
    try {
        const std::optional<KeptStoreCopy> kept = collection->apply(change, taking_back);
        if (kept)
            history_note = kept_store_copy_message(*kept);
    } catch (const StoreError &failure) {
        history_failure = store_save_failed_message(collection->path(), failure.message());
    } catch (const std::exception &failure) {
        history_failure = QString::fromUtf8(failure.what());
    }
    if (undo)
        *undo = std::move(taking_back);
    if (history_failure)
        return;

    refresh_recipe_list();
    if (editor_state() == from) {
        // The editor has not changed since the step: it goes with the step.
        restore_editor(to);
    } else if (from.session == to.session && editor_session == from.session && current_recipe_name == from.recipe) {
        // Edited since, but still the recipe this save named: it belongs to the name the step gives.
        current_recipe_name = to.recipe;
    }
    // The list shows the recipe the step stored or brought back.
    for (const RecipeChange::Step &step : change.steps) {
        if (step.value && collection->recipes().contains(step.name)) {
            select_recipe_in_list(step.name);
            break;
        }
    }
}

const RecipeScalerApp::HistoryStep *RecipeScalerApp::next_undo_step() const
{
    for (int i = history->index() - 1; i >= 0; --i) {
        const auto *step = static_cast<const HistoryStep *>(history->command(i));
        if (step->applies_for_undo())
            return step;
    }
    return nullptr;
}

const RecipeScalerApp::HistoryStep *RecipeScalerApp::next_redo_step() const
{
    for (int i = history->index(); i < history->count(); ++i) {
        const auto *step = static_cast<const HistoryStep *>(history->command(i));
        if (step->applies_for_redo())
            return step;
    }
    return nullptr;
}

void RecipeScalerApp::undo_last()
{
    // Steps that no longer apply are dropped on the way (their undo() marks them obsolete).
    while (history->canUndo() &&
           !static_cast<const HistoryStep *>(history->command(history->index() - 1))->applies_for_undo())
        history->undo();
    if (!history->canUndo())
        return;
    history->undo();
    show_history_outcome();
}

void RecipeScalerApp::redo_last()
{
    while (history->canRedo() &&
           !static_cast<const HistoryStep *>(history->command(history->index()))->applies_for_redo())
        history->redo();
    if (!history->canRedo())
        return;
    history->redo();
    show_history_outcome();
}

void RecipeScalerApp::show_history_outcome()
{
    if (const std::optional<QString> failure = std::exchange(history_failure, std::nullopt))
        show_error(*failure);
    else if (const std::optional<QString> note = std::exchange(history_note, std::nullopt))
        show_information(*note);
}

} // namespace recipe
