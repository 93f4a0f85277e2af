#include "scaled_recipe.h"

#include "amounts.h"
#include "estimate_messages.h"
#include "input_error.h"
#include "number_text.h"
#include "rule_messages.h"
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
        given = parse_positive_float(text, rule_messages::original_servings_field());
    return servings_given_or_estimated(given, ingredients);
}

ScaledOutput build_scaled_output_text(const EditorValues &editor,
                                      const std::function<void(const QString &)> &write_original_servings)
{
    QString recipe_name = trimmed(editor.recipe_name);
    if (recipe_name.isEmpty())
        recipe_name = rule_messages::untitled_recipe();

    const std::vector<Ingredient> ingredients = gather_ingredients(editor.rows);
    if (ingredients.empty())
        throw InputError(rule_messages::add_at_least_one_ingredient());

    const OriginalServings read = read_or_estimate_servings(editor.original_servings, ingredients);
    const NumberValue &original = read.servings;
    std::optional<QString> estimated_message;
    if (read.estimate) {
        // Written before People Eating is read, so the editor keeps the estimate if that fails.
        write_original_servings(number_text(original));
        estimated_message = original_servings_estimated_message(*read.estimate);
    }

    const double target = parse_positive_float(editor.people_eating, rule_messages::people_eating_field());
    const double factor = target / original.to_double();
    if (!std::isfinite(factor))
        throw NumberTooLargeError(rule_messages::factor_too_large());

    QStringList lines;
    lines << recipe_name << QString(code_point_count(recipe_name), u'=')
          << rule_messages::original_servings_label() + to_pretty_fraction(original)
          << rule_messages::people_eating_label() + to_pretty_fraction(target)
          << rule_messages::scale_factor_label() + two_decimals_text(factor) << QString()
          << rule_messages::ingredients_heading();
    for (const Ingredient &ingredient : ingredients) {
        const double scaled = ingredient.amount.to_double() * factor;
        if (!std::isfinite(scaled))
            throw NumberTooLargeError(rule_messages::scaled_amount_too_large(ingredient.name));
        QString line = QStringLiteral("- ") + ingredient.name + QStringLiteral(": ") + to_pretty_fraction(scaled);
        if (!ingredient.unit.isEmpty())
            line += u' ' + ingredient.unit;
        lines << line;
    }
    return {lines.join(QStringLiteral("\n\n")), estimated_message, recipe_name};
}

} // namespace recipe
