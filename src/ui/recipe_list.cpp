/*
 * Shows recipe names from a RecipeListModel and emits picked() when the user settles on one.
 * Program changes set `quiet` through QScopedValueRollback, so the selection signals they cause
 * are ignored. Two names are kept: chosen follows the user's selection and survives a filter that
 * hides it, and settled is the last name reported or set by the program, which undo_pick restores.
 * Mouse presses are held until release, so a click emits picked at most once.
 */
#include "recipe_list.h"

#include "recipe_list_model.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace recipe {

RecipeList::RecipeList(QWidget *parent)
    : QListView(parent)
    , entries(new RecipeListModel(this))
{
    setModel(entries);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row one line high: the view then lays out any number of names at once.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The mouse changes the current row on press and while dragging; that pick is reported once, on
    // release, so a click does not load twice.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (quiet)
            return;
        // While the button is held, the change is only noted; mouseReleaseEvent emits picked.
        if (button_down)
            row_changed_while_down = true;
        else
            emit_picked();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Only user changes update chosen. When a filter clears the selection under quiet, chosen
        // keeps the name, so set_search_text can select it again.
        if (!quiet)
            chosen = selected_name();
    });
}

QSize RecipeList::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int frame = 2 * frameWidth();
    const int row_height = metrics.height() + 2;
    // Room for 30 average characters plus the scroll bar, and 25 rows of font height + 2. For
    // example, a 16-pixel font gives 25 × 18 = 450 pixels plus the frame.
    return {30 * metrics.averageCharWidth() + verticalScrollBar()->sizeHint().width() + frame, 25 * row_height + frame};
}

void RecipeList::show_names(const RecipeMap &recipes)
{
    // A new list forgets both names; quiet keeps the cleared selection from changing chosen.
    const QScopedValueRollback program_change(quiet, true);
    entries->show(recipes);
    selectionModel()->clear();
    chosen.reset();
    settled.reset();
}

void RecipeList::show_listed(ListedNames listed)
{
    const QScopedValueRollback program_change(quiet, true);
    entries->show(std::move(listed));
    selectionModel()->clear();
    chosen.reset();
    settled.reset();
}

void RecipeList::set_search_text(const QString &text)
{
    {
        const QScopedValueRollback program_change(quiet, true);
        entries->set_search_text(text);
    }
    // select_name does nothing when the choice is now filtered out, so chosen keeps it until a
    // later filter shows it again.
    if (chosen)
        select_name(*chosen);
}

void RecipeList::set_ingredients(ListedIngredients ingredients)
{
    {
        const QScopedValueRollback program_change(quiet, true);
        entries->set_ingredients(std::move(ingredients));
    }
    if (chosen)
        select_name(*chosen);
}

bool RecipeList::has_ingredients() const
{
    return entries->has_ingredients();
}

QStringList RecipeList::listed_names() const
{
    return entries->listed_names();
}

// True only for a name the model holds but the current filter leaves out.
bool RecipeList::hides(const QString &name) const
{
    return entries->contains(name) && entries->row_of(name) < 0;
}

QStringList RecipeList::shown_names() const
{
    QStringList names;
    const int count = entries->rowCount();
    names.reserve(count);
    for (int row = 0; row < count; ++row)
        names.append(entries->name_at(row));
    return names;
}

std::optional<QString> RecipeList::selected_name() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    // Selection is single, so the first index is the only one.
    return entries->name_at(selected.constFirst().row());
}

void RecipeList::select_name(const QString &name)
{
    const int row = entries->row_of(name);
    if (row < 0)
        return;
    const QModelIndex entry = entries->index(row);
    {
        const QScopedValueRollback program_change(quiet, true);
        // Program selection: picked is not emitted, and chosen and settled both become the name.
        selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    }
    chosen = name;
    settled = name;
    scrollTo(entry);
}

// Unknown names are ignored; a hidden name is still recorded so that a later filter change selects
// it.
void RecipeList::keep_choice(const QString &name)
{
    if (!entries->contains(name))
        return;
    if (entries->row_of(name) >= 0) {
        select_name(name);
    } else {
        chosen = name;
        settled = name;
    }
}

void RecipeList::pick_first()
{
    if (selected_name() || entries->rowCount() == 0)
        return;
    const std::optional<QString> before = chosen;
    select_name(entries->name_at(0));
    // During picked(), settled still holds the earlier choice, so a slot calling undo_pick goes
    // back to it; emit_picked then copies chosen into settled.
    settled = before; // the pick may be undone
    emit_picked();
}

void RecipeList::emit_picked()
{
    // Emitted before settling: if a slot calls undo_pick, chosen becomes the old settled name, and
    // the assignment below keeps that.
    Q_EMIT picked();
    settled = chosen;
}

void RecipeList::undo_pick()
{
    const QScopedValueRollback program_change(quiet, true);
    // When the settled name is gone or hidden, the selection is cleared, and chosen becomes
    // settled, possibly empty.
    if (settled && entries->row_of(*settled) >= 0) {
        const QModelIndex entry = entries->index(entries->row_of(*settled));
        selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
        scrollTo(entry);
    } else {
        selectionModel()->clear();
    }
    chosen = settled;
}

void RecipeList::note_press(QMouseEvent *event)
{
    // The first press of a gesture resets the flags. A double-click sends a second press, which
    // only adds to them until the release.
    if (!button_down) {
        button_down = true;
        pressed_on_entry = false;
        row_changed_while_down = false;
    }
    if (indexAt(event->position().toPoint()).isValid())
        pressed_on_entry = true;
}

// Only the first button selects: a stray right or middle click would otherwise load another
// recipe over the user's unsaved edits.
void RecipeList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->accept();
    note_press(event);
    QListView::mousePressEvent(event);
}

void RecipeList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->accept();
    note_press(event);
    QListView::mouseDoubleClickEvent(event);
}

void RecipeList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->accept();
    QListView::mouseReleaseEvent(event);
    // A release with no recorded press does nothing.
    if (!button_down)
        return;
    button_down = false;
    // A click on a row emits picked even if that row was already current. A press on empty space
    // that changes no row emits nothing.
    if (pressed_on_entry || row_changed_while_down)
        emit_picked();
}

} // namespace recipe
