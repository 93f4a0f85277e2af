#include "recipe_search_field.h"

#include "recipe_list.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace recipe {

RecipeSearchField::RecipeSearchField(RecipeList &list, QWidget *parent)
    : QLineEdit(parent)
    , list(list)
{
    setPlaceholderText(tr("Search recipes"));
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { this->list.set_search_text(text); });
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
