#include "recipe_list.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace recipe {

RecipeList::RecipeList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The mouse changes the current row on press and while dragging; that pick is reported once, on
    // release, so a click does not load twice.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (button_down)
            row_changed_while_down = true;
        else
            Q_EMIT picked();
    });
}

QSize RecipeList::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int frame = 2 * frameWidth();
    const int row_height = metrics.height() + 2;
    return {30 * metrics.averageCharWidth() + verticalScrollBar()->sizeHint().width() + frame, 25 * row_height + frame};
}

void RecipeList::note_press(QMouseEvent *event)
{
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
    QListWidget::mousePressEvent(event);
}

void RecipeList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->accept();
    note_press(event);
    QListWidget::mouseDoubleClickEvent(event);
}

void RecipeList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->accept();
    QListWidget::mouseReleaseEvent(event);
    if (!button_down)
        return;
    button_down = false;
    if (pressed_on_entry || row_changed_while_down)
        Q_EMIT picked();
}

} // namespace recipe
