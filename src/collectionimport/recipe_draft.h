#pragma once

#include "imported_recipe.h"
#include "ingredient.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace recipe {

// A recipe as a reader of another program's format gathers it, before the servings rule applies.
// Every ingredient goes through the program's own ingredient-line reader after the cleaning the
// web import does, so a line reads the same whichever format it came in.
struct RecipeDraft {
    QString name;
    std::optional<double> servings;
    std::vector<Ingredient> ingredients;
    QStringList skipped_lines; // cleaned, in source order: lines without an amount
    QStringList directions;
    QString notes;
    QString source;

    // A whole line such as '1½ cups flour' or '2 &frac12; tbsp <b>butter</b>': markup and entities
    // become text, whitespace one space, vulgar fractions are spelt out, then the line is read. A
    // blank line is ignored; a line the reader cannot take is listed in skipped_lines.
    void add_line(QStringView line);

    // An ingredient given in parts, as Cooklang and MealMaster give them. The parts are cleaned like
    // a line and read as 'amount unit name'. A unit the line reader does not know ('oz wt',
    // 'bunch') is kept as given, and the amount and name are read without it. No amount, or one the
    // reader cannot take ('2-3'), lists the parts as a skipped line; parts without a name are no
    // ingredient and are passed over.
    void add_parts(QStringView amount, QStringView unit, QStringView name);

    // Servings from a yield text ('6 servings', 'Makes 12'): its first number. A text without one
    // changes nothing.
    void set_servings_text(QStringView text);
};

// The draft as an ImportedRecipe: the name (fallback_name when the draft has none), the servings
// given or estimated from volume, and its directions, notes and source. Raises InputError when no
// ingredient could be read, and the estimate's InputError when servings are missing and no
// ingredient has a volume.
ImportedRecipe finished_recipe(RecipeDraft draft, const QString &fallback_name);

// Steps of a method written as text: one step per non-blank line, trimmed, without a leading step
// number ('1.', '2)', 'Step 3:').
QStringList direction_steps(QStringView text);

// Text as one clean line, as the web import cleans a value: markup and entities read as text,
// whitespace runs one space, trimmed.
QString clean_text(QStringView text);

} // namespace recipe
