/*
 * Builds one pan's line of inputs: a shape box, size field, "×" label, width field and unit box.
 * Each box stores its enum as an int in the item data, and pan() turns the current data back into
 * the enum. The two fields are returned as raw text, with no parsing. show_width_for_shape shows
 * the "×" and the width only for a rectangle; it runs on every shape change and once at
 * construction. Object names are object_prefix plus _shape, _size, _width or _unit.
 */
#include "pan_inputs.h"

#include "measures_messages.h"
#include "widget_sizes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace recipe {

namespace {

// The inputs of one pan follow each other in ScaleInput.
ScaleInput next(ScaleInput input, int steps)
{
    // Steps 1, 2 and 3 from the shape input give the size, the width and the unit input; the cast
    // relies on these three enumerators directly following shape_input.
    return ScaleInput(int(input) + steps);
}

QLineEdit *length_field(ScaleInput input, const QString &object_name)
{
    auto *field = new QLineEdit;
    field->setObjectName(object_name);
    // The field has no visible label, so its label text serves as both accessible name and tool
    // tip.
    field->setAccessibleName(scale_input_label(input));
    field->setToolTip(scale_input_label(input));
    // QLineEdit cuts text at 32767 characters by default; a longer size would be read as another.
    field->setMaxLength(std::numeric_limits<int>::max());
    // Room for '22.5' or '8 1/2' (narrow characters), and for two rectangles in inches on one
    // line of the smallest window.
    field->setFixedWidth(text_width_for(field, 4));
    return field;
}

} // namespace

PanInputs::PanInputs(ScaleInput shape_input, const QString &object_prefix, QWidget *parent)
    : QWidget(parent)
{
    shape = new QComboBox;
    shape->setObjectName(object_prefix + QStringLiteral("_shape"));
    shape->setAccessibleName(scale_input_label(shape_input));
    for (const PanShape each : {PanShape::round, PanShape::square, PanShape::rectangle})
        shape->addItem(pan_shape_name(each), int(each));

    size = length_field(next(shape_input, 1), object_prefix + QStringLiteral("_size"));
    // Read as the dimensions of a rectangle are written: 9 × 13.
    times = new QLabel(tr("\u00d7", "between the two sides of a rectangular pan"));
    width = length_field(next(shape_input, 2), object_prefix + QStringLiteral("_width"));

    unit = new QComboBox;
    unit->setObjectName(object_prefix + QStringLiteral("_unit"));
    unit->setAccessibleName(scale_input_label(next(shape_input, 3)));
    unit->setToolTip(scale_input_label(next(shape_input, 3)));
    for (const LengthUnit each : {LengthUnit::cm, LengthUnit::inch})
        unit->addItem(length_unit_name(each), int(each));

    auto *label = new QLabel(scale_input_label(shape_input));
    label->setBuddy(shape);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(label);
    line->addSpacing(2);
    line->addWidget(shape);
    line->addWidget(size);
    line->addWidget(times);
    line->addWidget(width);
    line->addWidget(unit);

    connect(shape, &QComboBox::currentIndexChanged, this, &PanInputs::show_width_for_shape);
    // The connection is made after the items are added, so the first shape never raised the
    // signal; this call sets the initial visibility.
    show_width_for_shape();
}

PanSize PanInputs::pan() const
{
    // The width text is returned even while the width is hidden for a round or square pan; callers
    // decide whether it counts.
    return {PanShape(shape->currentData().toInt()), size->text(), width->text(),
            LengthUnit(unit->currentData().toInt())};
}

QWidget *PanInputs::follow_in_tab_order(QWidget *previous)
{
    // All four inputs are chained in order, the hidden width included; the two labels take no part
    // in the chain.
    for (QWidget *input : {static_cast<QWidget *>(shape), static_cast<QWidget *>(size), static_cast<QWidget *>(width),
                           static_cast<QWidget *>(unit)}) {
        setTabOrder(previous, input);
        previous = input;
    }
    return previous;
}

void PanInputs::show_width_for_shape()
{
    const bool rectangle = PanShape(shape->currentData().toInt()) == PanShape::rectangle;
    times->setVisible(rectangle);
    width->setVisible(rectangle);
}

} // namespace recipe
