/*
 * Builds the scaled recipe for every combination of way and measures except People with As
 * written, which goes straight to build_scaled_output_text. First it reads the recipe basis. Then
 * it finds the factor: People Eating over Original Servings for People, or else the factor of the
 * chosen way. Finally parts_for_factor renders the parts. When the factor carries π, the parts are
 * built from both ends of factor_bounds at doubling precision until the two results agree, so
 * every rounding follows the exact factor.
 */
#include "scaled_recipe_text.h"

#include "amount_on_hand.h"
#include "exact_numbers.h"
#include "input_error.h"
#include "measures_messages.h"
#include "number_text.h"

namespace recipe {

namespace {

// The loop runs at 64, 128, and so on up to 65536 bits, which is at most 11 rounds.
constexpr unsigned long FIRST_BITS = 64;
constexpr unsigned long LAST_BITS = 1UL << 16;

// chosen owns the gathered ingredient, and the returned reference points into it, so the caller's
// vector must outlive that reference. A missing or out-of-range row, or a row that gathers to
// nothing, leaves chosen empty and raises InputError.
const Ingredient &ingredient_on_hand(const EditorValues &editor, const ScaleRequest &request,
                                     std::vector<Ingredient> &chosen)
{
    if (request.ingredient_row && *request.ingredient_row < editor.rows.size())
        chosen = gather_ingredients({editor.rows[*request.ingredient_row]});
    if (chosen.empty())
        throw InputError(no_ingredient_chosen_message());
    return chosen.front();
}

ScaleFactor chosen_factor(const EditorValues &editor, const ScaleRequest &request)
{
    switch (request.by) {
    case ScaleBy::factor:
        return factor_from_text(request.factor);
    case ScaleBy::ingredient_on_hand: {
        std::vector<Ingredient> chosen;
        const Ingredient &ingredient = ingredient_on_hand(editor, request, chosen);
        return factor_from_amount_on_hand(ingredient, request.amount_on_hand, request.unit_on_hand);
    }
    case ScaleBy::pan_size:
        return factor_from_pans(request.recipe_pan, request.your_pan);
    case ScaleBy::people:
        break;
    }
    // Only the People case reaches this point. build_scaled_recipe never calls this function for
    // People, because it works out that factor itself.
    return {};
}

// What the text needs besides the factor.
struct TextInputs {
    // These members are references to build_scaled_recipe's locals and the editor, so a TextInputs
    // must not outlive that call.
    const ScaledRecipeBasis &basis;
    Measures measures;
    ScaleBy by;
    const QString &scaled_for;
    // For People: the servings and factor lines as build_scaled_output_text writes them.
    QString people_eating;
    QString scale_factor;
    const DirectionsAndNotes &directions_and_notes;
};

ScaledRecipe parts_for_factor(const TextInputs &in, const mpq_class &factor)
{
    ScaledRecipe lines;
    lines.name = in.basis.recipe_name;
    lines.original_servings = to_pretty_fraction(in.basis.original_servings);
    if (in.by == ScaleBy::people) {
        lines.people_eating = in.people_eating;
        lines.scale_factor = in.scale_factor;
    } else {
        // Example: Original Servings 4 with a factor of 3/2 shows 6 people eating.
        const mpq_class people = exact_value(in.basis.original_servings) * factor;
        if (beyond_double_range(people))
            throw NumberTooLargeError(factor_too_large_message(in.by));
        lines.people_eating = to_pretty_fraction(people);
        lines.scale_factor = two_decimals_text(factor);
        // The "Scaled for:" sentence goes on its own line after the factor line.
        lines.after_factor << in.scaled_for;
    }
    lines.ingredients.reserve(in.basis.ingredients.size());
    for (const Ingredient &ingredient : in.basis.ingredients) {
        // Each amount is scaled exactly. Any amount beyond the double range ends the build, naming
        // its ingredient.
        const mpq_class scaled = exact_value(ingredient.amount) * factor;
        if (beyond_double_range(scaled))
            throw NumberTooLargeError(scaled_amount_too_large_message(ingredient.name));
        // The measured text carries its own units.
        lines.ingredients.push_back({ingredient.name, measured_amount_text(scaled, ingredient.unit, in.measures), {}});
    }
    set_scaled_directions_and_notes(lines, in.directions_and_notes);
    return lines;
}

} // namespace

ScaledOutput build_scaled_recipe(const EditorValues &editor, const ScaleRequest &request, Measures measures,
                                 const std::function<void(const QString &)> &write_original_servings)
{
    // This path keeps the text byte for byte as the unscaled builder writes it.
    if (request.by == ScaleBy::people && measures == Measures::as_written)
        return build_scaled_output_text(editor, write_original_servings);

    // The basis is read first, so its failures, and its write-back of Original Servings, come
    // before any input of the chosen way is read.
    ScaledRecipeBasis basis = read_scaled_recipe_basis(editor, write_original_servings);
    ScaleFactor factor;
    QString people_eating;
    QString scale_factor;
    if (request.by == ScaleBy::people) {
        const double target = read_people_eating(editor.people_eating);
        scale_factor = two_decimals_text(people_scale_factor(target, basis.original_servings));
        people_eating = to_pretty_fraction(target);
        // For People the factor is the ratio of the two values read, taken as rationals, so the
        // amounts are scaled exactly rather than by the two-decimal factor that is shown.
        factor.rational = exact_value(target) / exact_value(basis.original_servings);
    } else {
        factor = chosen_factor(editor, request);
    }

    const TextInputs inputs{
        basis, measures, request.by, factor.scaled_for, people_eating, scale_factor, editor.directions_and_notes};
    ScaledRecipe parts;
    // A rational factor has equal bounds and breaks out after one build. An irrational one builds
    // twice per round until the lower end matches the upper end or the bits reach 65536.
    for (unsigned long bits = FIRST_BITS;; bits *= 2) {
        const FactorBounds bounds = factor_bounds(factor, bits);
        parts = parts_for_factor(inputs, bounds.upper);
        if (factor.pi_power == 0 || bits >= LAST_BITS || parts_for_factor(inputs, bounds.lower) == parts)
            break;
    }
    QString text = scaled_text(parts);
    return {std::move(text), std::move(basis.estimated_message), std::move(basis.recipe_name), std::move(parts)};
}

} // namespace recipe
