/*
 * Turns the editor's texts into a scaled recipe. It checks the name, the ingredients, the servings
 * and People Eating in a fixed order, and throws on the first failure. The factor is people eating
 * divided by original servings. Each ingredient's amount is multiplied by that factor and written
 * as a kitchen fraction, and the parts are then laid out as text. The only effect outside the
 * returned value is the write_original_servings callback, which runs when servings are estimated.
 */
#include "scaled_recipe.h"

#include "amounts.h"
#include "directions_and_notes.h"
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
    // The row count is an upper bound, since rows with a blank name are dropped.
    ingredients.reserve(rows.size());
    for (const IngredientRowTexts &row : rows) {
        QString name = trimmed(row[0]);
        // A blank name skips the row before its amount cell is parsed, so leftover text in an
        // unnamed row never raises an error.
        if (name.isEmpty())
            continue;
        const double amount = parse_amount_cell(row[1]);
        // Amounts always take the floating kind, even when the cell holds a whole number.
        ingredients.push_back({std::move(name), NumberValue::floating(amount), trimmed(row[2])});
    }
    return ingredients;
}

OriginalServings read_or_estimate_servings(QStringView original_servings, std::span<const Ingredient> ingredients)
{
    const QStringView text = trimmed_view(original_servings);
    std::optional<double> given;
    // Whitespace-only text counts as blank and leads to an estimate; the parser receives the
    // trimmed text.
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
    // This check follows gather_ingredients, so a bad amount cell is reported before an empty list
    // is.
    if (ingredients.empty())
        throw InputError(rule_messages::add_at_least_one_ingredient());

    OriginalServings read = read_or_estimate_servings(editor.original_servings, ingredients);
    std::optional<QString> estimated_message;
    // An estimate is present only when Original Servings was blank; the estimated servings are
    // then of integer kind.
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
    // An estimated integer is rounded to the nearest double first. For example, 6 people over 4
    // servings gives 1.5. A quotient that overflows to infinity, or one that is not a number, is
    // rejected here rather than spreading into every amount.
    const double factor = people_eating / original_servings.to_double();
    if (!std::isfinite(factor))
        throw NumberTooLargeError(rule_messages::factor_too_large());
    return factor;
}

QString amount_with_unit_text(const QString &amount, const QString &unit)
{
    // An empty unit gives just "2", with no trailing space.
    return unit.isEmpty() ? amount : amount + u' ' + unit;
}

QString scaled_text(const ScaledRecipe &recipe)
{
    QStringList all;
    // The underline counts code points, not UTF-16 units, so a character outside the Basic
    // Multilingual Plane adds a single "=".
    all << recipe.name << QString(code_point_count(recipe.name), u'=')
        << rule_messages::original_servings_label() + recipe.original_servings
        << rule_messages::people_eating_label() + recipe.people_eating
        << rule_messages::scale_factor_label() + recipe.scale_factor << recipe.after_factor << QString()
        << rule_messages::ingredients_heading();
    for (const ScaledIngredient &ingredient : recipe.ingredients)
        all << QStringLiteral("- ") + ingredient.name + QStringLiteral(": ") +
                amount_with_unit_text(ingredient.amount, ingredient.unit);
    all << directions_and_notes_lines(recipe.directions, recipe.notes, recipe.source);
    return all.join(QStringLiteral("\n\n"));
}

void set_scaled_directions_and_notes(ScaledRecipe &recipe, const DirectionsAndNotes &area)
{
    // A temporary Recipe is filled through set_directions_and_notes so the area is read exactly as
    // saving reads it. Only its three text fields are kept.
    Recipe saved;
    set_directions_and_notes(saved, area);
    recipe.directions = std::move(saved.directions);
    recipe.notes = std::move(saved.notes);
    recipe.source = std::move(saved.source);
}

ScaledOutput build_scaled_output_text(const EditorValues &editor,
                                      const std::function<void(const QString &)> &write_original_servings)
{
    ScaledRecipeBasis basis = read_scaled_recipe_basis(editor, write_original_servings);
    const double target = read_people_eating(editor.people_eating);
    const double factor = people_scale_factor(target, basis.original_servings);

    ScaledRecipe parts;
    parts.name = basis.recipe_name;
    parts.original_servings = to_pretty_fraction(basis.original_servings);
    parts.people_eating = to_pretty_fraction(target);
    parts.scale_factor = two_decimals_text(factor);
    parts.ingredients.reserve(basis.ingredients.size());
    for (const Ingredient &ingredient : basis.ingredients) {
        const double scaled = ingredient.amount.to_double() * factor;
        // Checked per ingredient, so the error names the first ingredient whose scaled amount
        // overflows.
        if (!std::isfinite(scaled))
            throw NumberTooLargeError(rule_messages::scaled_amount_too_large(ingredient.name));
        parts.ingredients.push_back({ingredient.name, to_pretty_fraction(scaled), ingredient.unit});
    }
    set_scaled_directions_and_notes(parts, editor.directions_and_notes);
    // A braced list evaluates left to right, so scaled_text reads parts before parts is moved out.
    // parts.name already holds a copy of the recipe name being moved here.
    return {scaled_text(parts), std::move(basis.estimated_message), std::move(basis.recipe_name), std::move(parts)};
}

} // namespace recipe
