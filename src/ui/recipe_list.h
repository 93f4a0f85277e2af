#pragma once

#include "listed_names.h"

#include <QListView>
#include <QString>

#include <optional>

namespace recipe {

class RecipeListModel;

// The saved-recipe list: the names of the map in list order, all of them or those that contain a
// search text (RecipeListModel), one entry selected at most.
//
// picked() comes once for every pick by the user: a click with the first button (also on the
// entry already selected), a drag with it held (once, on release), a key that moves the current
// entry, or pick_first(). What the program does through the other functions raises nothing.
//
// The list remembers the name last selected, by the user or the program, while a search text
// hides it: the list then shows no selection, and a search text that shows the name again selects
// it again, unless the selection changed meanwhile. show_names() forgets it.
class RecipeList : public QListView {
    Q_OBJECT

public:
    explicit RecipeList(QWidget *parent = nullptr);

    // 30 characters wide and 25 rows high, scroll bar included.
    QSize sizeHint() const override;

    // Lists the map's names, with nothing selected. A change of one name since the last call is
    // followed in place, without sorting again.
    void show_names(const RecipeMap &recipes);
    // The same for names already in list order (sorted where they were read).
    void show_listed(ListedNames listed);
    // Shows only the names that `text` finds (ListedNames::rows_matching: by name, then by
    // ingredient once given); empty text shows every name.
    void set_search_text(const QString &text);
    // Searches the ingredient names too, from now on (read for listed_names(), see
    // OpenCollection::read_ingredients); the selection stays as a new search text keeps it.
    void set_ingredients(ListedIngredients ingredients);
    // False until given, and again once the names were sorted afresh or many values changed.
    bool has_ingredients() const;
    // Every name listed, in list order, shown under the search text or not.
    QStringList listed_names() const;
    // True when `name` is listed but the search text hides it.
    bool hides(const QString &name) const;

    // The names shown, top to bottom.
    QStringList shown_names() const;
    // The selected name; nullopt when no entry shown is selected.
    std::optional<QString> selected_name() const;
    // Selects `name`, makes it the current entry and scrolls it into view; nothing when it is not
    // shown.
    void select_name(const QString &name);
    // The name last selected, also while the search text hides it; nothing after show_names.
    const std::optional<QString> &chosen_name() const { return chosen; }
    // After show_names: selects `name` again when it is still listed and shown, or keeps it chosen
    // for when the search text shows it again. Raises no pick.
    void keep_choice(const QString &name);
    // When no entry is selected, selects the first one shown as a pick.
    void pick_first();
    // From a handler of picked(): puts the selection back as it was before that pick (the user
    // cancelled it). Raises no pick.
    void undo_pick();

Q_SIGNALS:
    void picked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void note_press(QMouseEvent *event);
    // Reports a pick; afterwards what it selected is where undo_pick() of a later pick goes back to.
    void emit_picked();

    RecipeListModel *entries = nullptr;
    std::optional<QString> chosen; // the name last selected, shown or not
    std::optional<QString> settled; // `chosen` after the last pick or change by the program
    bool quiet = false; // the program is changing the rows or the selection
    bool button_down = false;
    bool pressed_on_entry = false;
    bool row_changed_while_down = false;
};

} // namespace recipe
