#pragma once

#include <QListWidget>

namespace recipe {

// The saved-recipe list. picked() comes once for every pick by the user: a click with the first
// button (also on the entry already selected), a drag with it held (once, on release), or a key
// that moves the current entry. Selections the program makes under a QSignalBlocker raise nothing.
class RecipeList : public QListWidget {
    Q_OBJECT

public:
    explicit RecipeList(QWidget *parent = nullptr);

    // 30 characters wide and 25 rows high, scroll bar included.
    QSize sizeHint() const override;

Q_SIGNALS:
    void picked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void note_press(QMouseEvent *event);

    bool button_down = false;
    bool pressed_on_entry = false;
    bool row_changed_while_down = false;
};

} // namespace recipe
