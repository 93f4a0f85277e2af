#include "recipe_search_field.h"

#include "recipe_list.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace recipe {

RecipeSearchField::RecipeSearchField(RecipeList &list, QWidget *parent)
    : QLineEdit(parent)
    , list(list)
{
    setPlaceholderText(tr("Search recipes"));
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        Q_EMIT about_to_search();
        this->list.set_search_text(text);
    });
}

void RecipeSearchField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Only when the user moves to the field: the window may hand it the focus when it first shows,
    // and reading the ingredients then would compete with the start-up.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        Q_EMIT about_to_search();
        break;
    default:
        break;
    }
}

void RecipeSearchField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        QCoreApplication::sendEvent(&list, event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        list.pick_first();
        return event->accept();
    case Qt::Key_Escape:
        if (!text().isEmpty()) {
            clear();
            return event->accept();
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace recipe
