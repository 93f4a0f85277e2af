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

ScaledRecipeBasis read_scaled_recipe_basis(const EditorValues &editor,
                                           const std::function<void(const QString &)> &write_original_servings)
{
    QString recipe_name = trimmed(editor.recipe_name);
    if (recipe_name.isEmpty())
        recipe_name = rule_messages::untitled_recipe();

    std::vector<Ingredient> ingredients = gather_ingredients(editor.rows);
    if (ingredients.empty())
        throw InputError(rule_messages::add_at_least_one_ingredient());

    OriginalServings read = read_or_estimate_servings(editor.original_servings, ingredients);
    std::optional<QString> estimated_message;
    if (read.estimate) {
        // Written before People Eating is read, so the editor keeps the estimate if that fails.
        write_original_servings(number_text(read.servings));
        estimated_message = original_servings_estimated_message(*read.estimate);
    }
    return {std::move(recipe_name), std::move(ingredients), std::move(read.servings), std::move(estimated_message)};
}

double read_people_eating(QStringView people_eating)
{
    return parse_positive_float(people_eating, rule_messages::people_eating_field());
}

double people_scale_factor(double people_eating, const NumberValue &original_servings)
{
    const double factor = people_eating / original_servings.to_double();
    if (!std::isfinite(factor))
        throw NumberTooLargeError(rule_messages::factor_too_large());
    return factor;
}

QString amount_with_unit_text(const QString &amount, const QString &unit)
{
    return unit.isEmpty() ? amount : amount + u' ' + unit;
}

QString scaled_text(const ScaledTextLines &lines)
{
    QStringList all;
    all << lines.recipe_name << QString(code_point_count(lines.recipe_name), u'=')
        << rule_messages::original_servings_label() + lines.original_servings
        << rule_messages::people_eating_label() + lines.people_eating
        << rule_messages::scale_factor_label() + lines.scale_factor << lines.after_factor << QString()
        << rule_messages::ingredients_heading();
    for (const auto &[name, amount] : lines.ingredients)
        all << QStringLiteral("- ") + name + QStringLiteral(": ") + amount;
    return all.join(QStringLiteral("\n\n"));
}

ScaledOutput build_scaled_output_text(const EditorValues &editor,
                                      const std::function<void(const QString &)> &write_original_servings)
{
    ScaledRecipeBasis basis = read_scaled_recipe_basis(editor, write_original_servings);
    const double target = read_people_eating(editor.people_eating);
    const double factor = people_scale_factor(target, basis.original_servings);

    ScaledTextLines lines{basis.recipe_name,
                          to_pretty_fraction(basis.original_servings),
                          to_pretty_fraction(target),
                          two_decimals_text(factor),
                          {},
                          {}};
    lines.ingredients.reserve(basis.ingredients.size());
    for (const Ingredient &ingredient : basis.ingredients) {
        const double scaled = ingredient.amount.to_double() * factor;
        if (!std::isfinite(scaled))
            throw NumberTooLargeError(rule_messages::scaled_amount_too_large(ingredient.name));
        lines.ingredients.emplace_back(ingredient.name,
                                       amount_with_unit_text(to_pretty_fraction(scaled), ingredient.unit));
    }
    return {scaled_text(lines), std::move(basis.estimated_message), std::move(basis.recipe_name)};
}

} // namespace recipe
