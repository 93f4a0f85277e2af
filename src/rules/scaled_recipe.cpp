#include "scaled_recipe.h"

#include "amounts.h"
#include "estimate_messages.h"
#include "input_error.h"
#include "number_text.h"
#include "unicode_text.h"
#include "units.h"

#include <QStringList>

#include <cmath>

namespace recipe {

std::vector<Ingredient> gather_ingredients(const std::vector<IngredientRowTexts> &rows)
{
    std::vector<Ingredient> ingredients;
    ingredients.reserve(rows.size());
    for (const IngredientRowTexts &row : rows) {
        QString name = trimmed(row[0]);
        if (name.isEmpty())
            continue;
        const double amount = parse_amount_cell(row[1]);
        ingredients.push_back({std::move(name), NumberValue::floating(amount), trimmed(row[2])});
    }
    return ingredients;
}

OriginalServings read_or_estimate_servings(QStringView original_servings, std::span<const Ingredient> ingredients)
{
    const QStringView text = trimmed_view(original_servings);
    std::optional<double> given;
    if (!text.isEmpty())
        given = parse_positive_float(text, QStringLiteral("Original servings"));
    return servings_given_or_estimated(given, ingredients);
}

ScaledOutput build_scaled_output_text(const EditorValues &editor,
                                      const std::function<void(const QString &)> &write_original_servings)
{
    QString recipe_name = trimmed(editor.recipe_name);
    if (recipe_name.isEmpty())
        recipe_name = QStringLiteral("Untitled Recipe");

    const std::vector<Ingredient> ingredients = gather_ingredients(editor.rows);
    if (ingredients.empty())
        throw InputError(QStringLiteral("Add at least one ingredient."));

    const OriginalServings read = read_or_estimate_servings(editor.original_servings, ingredients);
    const NumberValue &original = read.servings;
    std::optional<QString> estimated_message;
    if (read.estimate) {
        // Written before People Eating is read, so the editor keeps the estimate if that fails.
        write_original_servings(number_text(original));
        estimated_message = original_servings_estimated_message(*read.estimate);
    }

    const double target = parse_positive_float(editor.people_eating, QStringLiteral("People eating"));
    const double factor = target / original.to_double();
    if (!std::isfinite(factor))
        throw NumberTooLargeError(
            QStringLiteral("The scale factor is too large to work with. Check Original Servings and People Eating."));

    ScaledRecipe parts{
        recipe_name, to_pretty_fraction(original), to_pretty_fraction(target), two_decimals_text(factor), {}, {}, {},
        {}};
    QStringList lines;
    lines << recipe_name << QString(code_point_count(recipe_name), u'=')
          << QStringLiteral("Original servings: ") + parts.original_servings
          << QStringLiteral("People eating:    ") + parts.people_eating
          << QStringLiteral("Scale factor:     ") + parts.scale_factor << QString() << QStringLiteral("Ingredients:");
    for (const Ingredient &ingredient : ingredients) {
        const double scaled = ingredient.amount.to_double() * factor;
        if (!std::isfinite(scaled))
            throw NumberTooLargeError(
                QStringLiteral("The scaled amount of %1 is too large to show.").arg(ingredient.name));
        parts.ingredients.push_back({ingredient.name, to_pretty_fraction(scaled), ingredient.unit});
        const ScaledIngredient &shown = parts.ingredients.back();
        QString line = QStringLiteral("- ") + shown.name + QStringLiteral(": ") + shown.amount;
        if (!shown.unit.isEmpty())
            line += u' ' + shown.unit;
        lines << line;
    }
    // Read exactly as Save Recipe reads them.
    Recipe saved;
    set_directions_and_notes(saved, editor.directions_and_notes);
    parts.directions = std::move(saved.directions);
    parts.notes = std::move(saved.notes);
    parts.source = std::move(saved.source);
    lines << directions_and_notes_lines(parts.directions, parts.notes, parts.source);
    return {lines.join(QStringLiteral("\n\n")), estimated_message, recipe_name, std::move(parts)};
}

} // namespace recipe
