#pragma once

#include <QLineEdit>

namespace recipe {

class RecipeList;

// The search field above the recipe list. Its text narrows the list as it is typed; it never
// picks by itself. Up and Down move through the list as the list's own arrow keys do (a pick per
// move), Return picks the first name shown when none is selected, Escape empties the field. A
// clear button empties it too.
//
// `about_to_search` comes when the field gets the focus and when its text changes, so that what
// the search needs beyond the names (the ingredients) can be read before the first letter.
class RecipeSearchField : public QLineEdit {
    Q_OBJECT

public:
    // `list` must outlive the field.
    explicit RecipeSearchField(RecipeList &list, QWidget *parent = nullptr);

Q_SIGNALS:
    void about_to_search();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    RecipeList &list;
};

} // namespace recipe
