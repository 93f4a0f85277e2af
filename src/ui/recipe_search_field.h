#pragma once

#include <QLineEdit>

namespace recipe {

class RecipeList;

// The search field above the recipe list. Its text narrows the list as it is typed; it never
// picks by itself. Up and Down move through the list as the list's own arrow keys do (a pick per
// move), Return picks the first name shown when none is selected, Escape empties the field. A
// clear button empties it too.
class RecipeSearchField : public QLineEdit {
public:
    // `list` must outlive the field.
    explicit RecipeSearchField(RecipeList &list, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    RecipeList &list;
};

} // namespace recipe
