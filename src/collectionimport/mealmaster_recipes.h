#pragma once

#include "found_recipe.h"
#include "import_limits.h"

#include <QString>
#include <QStringView>

namespace recipe {

// Whether text holds a MealMaster recipe: a line that starts with "MMMMM" or "-----" and names
// Meal-Master, or such a line followed by a 'Title:' line.
bool looks_like_mealmaster(QStringView text);

// The program's unit word for a MealMaster unit code: 't' and 'ts' give 'tsp', 'T' and 'tb'
// 'tbsp', 'c' 'cup', 'fl' 'fl oz', 'pt', 'qt', 'ga' 'gal', 'oz' 'oz wt' (MealMaster's ounce is a
// weight; this program's 'oz' is a fluid ounce), 'lb', 'g', 'kg', 'mg', 'ml', 'cl', 'dl', 'l',
// 'pn' 'pinch', 'dr' 'drop', 'ds' 'dash', 'cn' 'can', 'pk' 'package', 'ct' 'carton', 'bn' 'bunch',
// 'sl' 'slice', 'cb' 'cc'. Size words ('sm', 'md', 'lg') and counts ('ea', 'x') give no unit
// (see mealmaster_size_word); an unknown code none either.
QString mealmaster_unit_word(QStringView code);
// 'small', 'medium' or 'large' for 'sm', 'md' and 'lg', which go in front of the name; else empty.
QString mealmaster_size_word(QStringView code);

// Reads every recipe of a MealMaster text into `reading`: from each header line to its end line
// ("MMMMM" or "-----" alone) or the next header. A recipe has 'Title:', 'Categories:' and
// 'Servings:' or 'Yield:' lines (the first number gives the servings), then ingredient lines in
// columns (amount in columns 1-7, unit code in 9-10, text from 12; two such columns side by side
// are read left column first), '-' lines continuing the ingredient above, section lines
// ('MMMMM-----SAUCE-----') between them, then the directions: each paragraph is a step. A recipe
// that cannot be read is listed in reading.failures with its title. Raises InputError when the text
// holds no recipe at all, or more than max_recipes_per_file.
void read_mealmaster(QStringView text, const QString &fallback_name, const ImportLimits &limits, FileReading &reading);

} // namespace recipe
