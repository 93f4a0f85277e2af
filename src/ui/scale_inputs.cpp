/*
 * Builds the window's scaling controls: two remembered choice boxes, a stacked set of input lines
 * for the factor, ingredient-on-hand and pan-size ways, and the People Eating widgets, which are
 * shown only for People. The constructor creates everything but adds nothing to a layout. place()
 * must then be called once to put the boxes and the stacked line into the window's grid, chain the
 * tab order and show the inputs of the restored choice. show_inputs_of_choice runs again on every
 * change of "Scale by". request() and measures() read the boxes' item data back as ScaleBy and
 * Measures numbers.
 */
#include "scale_inputs.h"

#include "ingredient_choice.h"
#include "measures_messages.h"
#include "pan_inputs.h"
#include "widget_sizes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStackedWidget>

#include <limits>

namespace recipe {

namespace {

// The stored value is the chosen item's enum number, not its index or its text, so reordering the
// items does not change what a kept value means.
const QString SCALE_BY_KEY = QStringLiteral("scaling/scale_by");
const QString MEASURES_KEY = QStringLiteral("scaling/measures");

// The space between the inputs of one way and the next group on the same line.
constexpr int GROUP_SPACING = 12;

// The kept choice, when it is one of `values`; the first value (the default) otherwise.
template<typename Choice, std::size_t N>
Choice kept_choice(const QString &key, const Choice (&values)[N])
{
    // A key that is missing or holds no number leaves `number` false, so no value matches and
    // values[0] is returned. A stored number that no element of `values` casts to, such as 7, also
    // falls through to the default.
    bool number = false;
    const int kept = QSettings().value(key).toInt(&number);
    for (const Choice value : values)
        if (number && kept == int(value))
            return value;
    return values[0];
}

// A combo box listing `values` by their names, each item carrying the value's number as data. It
// starts on the kept choice and stores every later change under settings_key.
template<typename Choice, std::size_t N>
QComboBox *choice_box(const QString &object_name, ScaleInput input, const Choice (&values)[N], QString (*name)(Choice),
                      const QString &settings_key)
{
    auto *box = new QComboBox;
    box->setObjectName(object_name);
    box->setAccessibleName(scale_input_label(input));
    for (const Choice value : values)
        box->addItem(name(value), int(value));
    // kept_choice only returns members of `values`, and each was added above, so findData always
    // finds an item here.
    box->setCurrentIndex(box->findData(int(kept_choice(settings_key, values))));
    // Only the user's choices are kept; the one restored above is not written back.
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [box, settings_key] { QSettings().setValue(settings_key, box->currentData().toInt()); });
    return box;
}

// A text field named for screen readers by the input's label and fixed to the width of about
// `characters` characters.
QLineEdit *short_field(ScaleInput input, const QString &object_name, int characters)
{
    auto *field = new QLineEdit;
    field->setObjectName(object_name);
    field->setAccessibleName(scale_input_label(input));
    // QLineEdit cuts text at 32767 characters by default; a longer amount would be read as another.
    field->setMaxLength(std::numeric_limits<int>::max());
    // A fixed width, so the field neither grows with its text nor stretches with the window.
    field->setFixedWidth(text_width_for(field, characters));
    return field;
}

QLabel *label_for(QWidget *field, ScaleInput input)
{
    auto *label = new QLabel(scale_input_label(input));
    // The buddy ties the label to its field, so a shortcut in the label's text moves the focus to
    // the field.
    label->setBuddy(field);
    return label;
}

// A line of label-and-field pairs, from the left.
QWidget *inputs_line(const QList<std::pair<QLabel *, QWidget *>> &pairs)
{
    auto *page = new QWidget;
    auto *line = new QHBoxLayout(page);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    for (const auto &[label, field] : pairs) {
        // The layout already puts 6 pixels between widgets, so the added 12 - 6 = 6 makes the gap
        // before each later label 12 pixels. The first pair gets none.
        if (line->count() > 0)
            line->addSpacing(GROUP_SPACING - line->spacing());
        line->addWidget(label);
        line->addWidget(field);
    }
    // The stretch takes the leftover width, keeping the pairs packed at the left.
    line->addStretch(1);
    return page;
}

} // namespace

ScaleInputs::ScaleInputs(const QTreeWidget &table, QList<QWidget *> people_only, QObject *parent)
    : QObject(parent)
    , people_only(std::move(people_only))
{
    // The order of these arrays is the order of the items in the boxes. Their first element is the
    // default that kept_choice falls back to.
    constexpr ScaleBy ways[] = {ScaleBy::people, ScaleBy::factor, ScaleBy::ingredient_on_hand, ScaleBy::pan_size};
    constexpr Measures measures_shown[] = {Measures::as_written, Measures::kitchen, Measures::metric, Measures::us};
    scale_by = choice_box(QStringLiteral("scale_by"), ScaleInput::scale_by, ways, scale_by_name, SCALE_BY_KEY);
    measures_choice =
        choice_box(QStringLiteral("measures"), ScaleInput::measures, measures_shown, measures_name, MEASURES_KEY);

    way_inputs = new QStackedWidget;
    way_inputs->setObjectName(QStringLiteral("scale_inputs"));
    // The same space below as below the servings fields.
    way_inputs->setContentsMargins(0, 0, 0, 8);
    // Page order matters: show_inputs_of_choice shows page 0 for factor, 1 for ingredient on hand
    // and 2 for pan size. People has no page.
    way_inputs->addWidget(build_factor_inputs());
    way_inputs->addWidget(build_on_hand_inputs(table));
    way_inputs->addWidget(build_pan_inputs());

    // Only later changes trigger this. The first showing of the restored choice is done by
    // place().
    connect(scale_by, &QComboBox::currentIndexChanged, this, &ScaleInputs::show_inputs_of_choice);
}

QWidget *ScaleInputs::build_factor_inputs()
{
    factor = short_field(ScaleInput::factor, QStringLiteral("factor_var"), 8);
    return inputs_line({{label_for(factor, ScaleInput::factor), factor}});
}

QWidget *ScaleInputs::build_on_hand_inputs(const QTreeWidget &table)
{
    ingredient = new IngredientChoice(table);
    ingredient->setObjectName(QStringLiteral("ingredient_choice"));
    ingredient->setAccessibleName(scale_input_label(ScaleInput::ingredient));
    amount_on_hand = short_field(ScaleInput::amount_on_hand, QStringLiteral("amount_on_hand_var"), 6);
    unit_on_hand = short_field(ScaleInput::unit_on_hand, QStringLiteral("unit_on_hand_var"), 6);
    return inputs_line({{label_for(ingredient, ScaleInput::ingredient), ingredient},
                        {label_for(amount_on_hand, ScaleInput::amount_on_hand), amount_on_hand},
                        {label_for(unit_on_hand, ScaleInput::unit_on_hand), unit_on_hand}});
}

QWidget *ScaleInputs::build_pan_inputs()
{
    recipe_pan = new PanInputs(ScaleInput::recipe_pan_shape, QStringLiteral("recipe_pan"));
    your_pan = new PanInputs(ScaleInput::your_pan_shape, QStringLiteral("your_pan"));
    auto *page = new QWidget;
    auto *line = new QHBoxLayout(page);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(GROUP_SPACING);
    line->addWidget(recipe_pan);
    line->addWidget(your_pan);
    line->addStretch(1);
    return page;
}

void ScaleInputs::place(QGridLayout &grid, int label_row, int column, int line_row, int columns, QWidget *previous)
{
    // The two boxes take adjacent columns: with `column` 3, "Scale by" goes in column 3 and
    // "Measures" in column 4, each box one row below its label.
    int at = column;
    for (QComboBox *box : {scale_by, measures_choice}) {
        auto *label = new QLabel(box->accessibleName());
        label->setBuddy(box);
        // Spaced as the servings fields: 10 pixels from the field before, 8 below.
        auto *label_cell = new QHBoxLayout;
        label_cell->setContentsMargins(10, 0, 0, 0);
        label_cell->addWidget(label, 0, Qt::AlignLeft);
        grid.addLayout(label_cell, label_row, at);
        auto *box_cell = new QHBoxLayout;
        box_cell->setContentsMargins(10, 0, 0, 8);
        box_cell->addWidget(box);
        grid.addLayout(box_cell, label_row + 1, at);
        ++at;
    }
    // The line of way inputs starts at column 0 whatever `column` is, spanning `columns` columns.
    grid.addWidget(way_inputs, line_row, 0, 1, columns);
    // Hidden inputs are passed over.
    for (QWidget *input : std::initializer_list<QWidget *>{scale_by, measures_choice, factor, ingredient,
                                                           amount_on_hand, unit_on_hand}) {
        // Chain order: previous, Scale by, Measures, factor, ingredient, amount and unit on hand,
        // then the recipe pan's and your pan's inputs. Each follow_in_tab_order result is what the
        // next chain follows.
        QWidget::setTabOrder(previous, input);
        previous = input;
    }
    your_pan->follow_in_tab_order(recipe_pan->follow_in_tab_order(previous));
    // Shows the restored choice's inputs, since the connection in the constructor only fires on
    // later changes.
    show_inputs_of_choice();
}

ScaleRequest ScaleInputs::request()
{
    ScaleRequest request;
    // Every input is read whatever the choice; the texts go on as typed, unparsed.
    request.by = ScaleBy(scale_by->currentData().toInt());
    request.factor = factor->text();
    request.ingredient_row = ingredient->row();
    request.amount_on_hand = amount_on_hand->text();
    request.unit_on_hand = unit_on_hand->text();
    request.recipe_pan = recipe_pan->pan();
    request.your_pan = your_pan->pan();
    return request;
}

Measures ScaleInputs::measures() const
{
    return Measures(measures_choice->currentData().toInt());
}

void ScaleInputs::show_inputs_of_choice()
{
    // The box's data is the ScaleBy number that choice_box attached to each item.
    const auto chosen = ScaleBy(scale_by->currentData().toInt());
    for (QWidget *widget : people_only)
        widget->setVisible(chosen == ScaleBy::people);
    switch (chosen) {
    case ScaleBy::people:
        break;
    case ScaleBy::factor:
        way_inputs->setCurrentIndex(0);
        break;
    case ScaleBy::ingredient_on_hand:
        way_inputs->setCurrentIndex(1);
        break;
    case ScaleBy::pan_size:
        way_inputs->setCurrentIndex(2);
        break;
    }
    // For People, the stack keeps whatever page it had but is hidden, and the people_only widgets
    // show instead.
    way_inputs->setVisible(chosen != ScaleBy::people);
}

} // namespace recipe
