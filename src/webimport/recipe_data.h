#pragma once

#include <QString>
#include <QStringList>

namespace recipe {

// What a page's schema.org Recipe data says, as plain one-line texts and before this program's
// rules read it.
struct RecipeData {
    QString name; // may be empty
    QStringList yields; // every recipeYield value, in order
    QStringList ingredient_lines; // recipeIngredient (or the older ingredients), in order, none empty
    QStringList directions; // recipeInstructions as steps, in order, none empty
    QString description; // the first one, may be empty
};

} // namespace recipe
