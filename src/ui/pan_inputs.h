#pragma once

#include "pan_size.h"
#include "scale_choices.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace recipe {

// One baking pan on one line: its label, the shape ("Round", "Square", "Rectangle"), the size, the
// width (shown for a rectangle only, after a "×") and the unit ("cm", "in"). The label names
// the shape box; the size, width and unit carry their own labels as accessible names and tool
// tips, which keeps two pans on one line. `shape_input` is the pan's first input (recipe_pan_shape
// or your_pan_shape); the others follow it in ScaleInput's order.
class PanInputs : public QWidget {
    Q_OBJECT

public:
    PanInputs(ScaleInput shape_input, const QString &object_prefix, QWidget *parent = nullptr);

    PanSize pan() const;
    // Puts the pan's inputs after `previous` in the tab order; returns the last of them.
    QWidget *follow_in_tab_order(QWidget *previous);

private:
    void show_width_for_shape();

    QComboBox *shape = nullptr;
    QLineEdit *size = nullptr;
    QLabel *times = nullptr;
    QLineEdit *width = nullptr;
    QComboBox *unit = nullptr;
};

} // namespace recipe
