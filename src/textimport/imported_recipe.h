#pragma once

#include "ingredient.h"
#include "recipe.h"
#include "units.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace recipe {

// What every reader of recipes from outside (a text file, a web page, another program's export)
// hands to the program: the recipe, the name to store it under, the lines it left out and how the
// servings were found. The window takes any of them in the same way.
struct ImportedRecipe {
    QString name;
    Recipe recipe;
    // In source order (a page's lines as plain text, a text file's trimmed): lines that looked like
    // ingredients but that the reader could not take.
    QStringList skipped_lines;
    std::optional<ServingsEstimate> estimate; // set when the source gave no servings

    // "No servings were listed, so I estimated ..." when the servings were estimated; empty otherwise.
    QString estimate_sentence() const;
    // "Not imported (no amount): a; b" with at most ten lines, then "; and N more" for the rest.
    // Empty when no line was left out.
    QString skipped_lines_note() const;
};

// A reader's findings made into an ImportedRecipe: servings given are kept, missing ones are
// estimated from the ingredients' volume (the estimate's InputError propagates).
ImportedRecipe imported_recipe(QString name, std::optional<double> servings_given, std::vector<Ingredient> ingredients,
                               QStringList skipped_lines = {});

// The note of ImportedRecipe::skipped_lines_note for any list of lines.
QString skipped_lines_note(const QStringList &skipped_lines);

} // namespace recipe
