#pragma once

#include "ingredient.h"
#include "number_value.h"
#include "servings.h"
#include "units.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace recipe {

// The three cell texts of one ingredient table row: name, amount, unit.
using IngredientRowTexts = std::array<QString, 3>;

// Reads the ingredient table back into records, in display order: a row whose name is blank is
// skipped without reading its amount; otherwise name and unit are trimmed and the amount cell is
// read as decimal number text (any sign). An amount cell that is no number raises an InputError
// naming the cell's text.
std::vector<Ingredient> gather_ingredients(const std::vector<IngredientRowTexts> &rows);

// Blank Original Servings (after trimming) means the servings are estimated from the ingredients
// (integer kind); any other text is read by parse_positive_float as "Original servings" (floating
// kind). Raises the InputError of either.
OriginalServings read_or_estimate_servings(QStringView original_servings, std::span<const Ingredient> ingredients);

// What the editor holds when a scaled recipe is built.
struct EditorValues {
    QString recipe_name;
    QString original_servings;
    QString people_eating;
    std::vector<IngredientRowTexts> rows;
};

struct ScaledOutput {
    QString text;
    std::optional<QString> estimated_message;
    QString recipe_name;
};

// Builds the scaled recipe text. When Original Servings is blank the servings are estimated and
// write_original_servings receives the estimate's text before People Eating is read, so the editor
// keeps the estimate even if a later check fails. Raises InputError on the first failed check.
ScaledOutput build_scaled_output_text(const EditorValues &editor,
                                      const std::function<void(const QString &)> &write_original_servings);

} // namespace recipe
