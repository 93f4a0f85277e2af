#pragma once

#include "ingredient.h"
#include "number_value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace recipe {

// One recipe as the program works with it; the name is the key it is stored under. Directions,
// notes and source are empty for a recipe that has none (most recipes written before they
// existed).
struct Recipe {
    NumberValue servings;
    std::vector<Ingredient> ingredients;
    // Initialised, so that Recipe{servings, ingredients} names every member it needs.
    QStringList directions = {}; // the steps in order, without numbers
    QString notes = {};
    QString source = {}; // a link or a text naming where the recipe came from

    friend bool operator==(const Recipe &, const Recipe &) = default;
};

} // namespace recipe
