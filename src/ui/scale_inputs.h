#pragma once

#include "scale_choices.h"
#include "scaled_recipe_text.h"

#include <QList>
#include <QObject>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace recipe {

class IngredientChoice;
class PanInputs;

// How the window scales a recipe and shows its amounts: the "Scale by" and "Measures" boxes, and
// the inputs of each way of scaling but People, whose input is People Eating. Only the chosen
// way's inputs are shown: People Eating and its label (`people_only`) while People is chosen, a
// line of the other way's inputs otherwise. Every input is named to screen readers by its label
// (scale_input_label).
//
// Both choices are kept between runs (QSettings, "scaling/scale_by" and "scaling/measures", as the
// numbers of ScaleBy and Measures); a value kept by another version that names no choice gives the
// default, People and As written. Nothing else is kept: the inputs start empty.
class ScaleInputs : public QObject {
    Q_OBJECT

public:
    // `table` is the ingredient table, whose named rows "Ingredient" offers; it must outlive this.
    ScaleInputs(const QTreeWidget &table, QList<QWidget *> people_only, QObject *parent);

    // Puts the widgets into `grid`, once, after the grid is in the window: "Scale by" and
    // "Measures" as two columns of a label above its box, at (label_row, column) and (label_row,
    // column + 1), and the line of the chosen way's inputs at (line_row, 0), across `columns`
    // columns. Tab moves from `previous` to "Scale by", "Measures" and the chosen way's inputs.
    void place(QGridLayout &grid, int label_row, int column, int line_row, int columns, QWidget *previous);

    // What the inputs hold now; only the chosen way's inputs are read by build_scaled_recipe.
    ScaleRequest request();
    Measures measures() const;

private:
    void show_inputs_of_choice();
    QWidget *build_factor_inputs();
    QWidget *build_on_hand_inputs(const QTreeWidget &table);
    QWidget *build_pan_inputs();

    QList<QWidget *> people_only;
    QComboBox *scale_by = nullptr;
    QComboBox *measures_choice = nullptr;
    QStackedWidget *way_inputs = nullptr; // one page for each way but People
    QLineEdit *factor = nullptr;
    IngredientChoice *ingredient = nullptr;
    QLineEdit *amount_on_hand = nullptr;
    QLineEdit *unit_on_hand = nullptr;
    PanInputs *recipe_pan = nullptr;
    PanInputs *your_pan = nullptr;
};

} // namespace recipe
