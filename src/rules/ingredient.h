#pragma once

#include "number_value.h"

#include <QString>

namespace recipe {

// One ingredient line of a recipe. Ingredients the application creates have a trimmed, non-blank
// name, an amount of floating kind and a trimmed (possibly empty) unit.
struct Ingredient {
    QString name;
    NumberValue amount;
    QString unit;

    friend bool operator==(const Ingredient &, const Ingredient &) = default;
};

} // namespace recipe
