/*
 * Collects a recipe from the parts other formats give into a RecipeDraft, sending every ingredient
 * through read_spelt_out_ingredient after one shared cleaning. finished_recipe then hands the
 * name, servings, ingredients and skipped lines to imported_recipe and moves the directions, notes
 * and source onto the result. direction_steps splits method text into lines without their step
 * numbers.
 */
#include "recipe_draft.h"

#include "collection_messages.h"
#include "ingredient_line.h"
#include "input_error.h"
#include "page_text.h"
#include "servings_phrase.h"
#include "unicode_text.h"
#include "vulgar_fractions.h"

#include <QRegularExpression>

namespace recipe {

namespace {

// Empty parts are skipped, so a missing unit gives '2 eggs' with a single space.
QString joined_parts(std::initializer_list<QStringView> parts)
{
    QString line;
    for (const QStringView part : parts) {
        if (part.isEmpty())
            continue;
        if (!line.isEmpty())
            line += u' ';
        line += part;
    }
    return line;
}

// Markup and entities are read before fractions are spelt out, so '&frac12;' is spelt out just
// like '½'.
QString cleaned_part(QStringView part)
{
    return spell_out_fractions(clean_text(part));
}

} // namespace

QString clean_text(QStringView text)
{
    return text_from_markup(text);
}

void RecipeDraft::add_line(QStringView line)
{
    const QString cleaned = cleaned_part(line);
    if (cleaned.isEmpty())
        return;
    if (std::optional<Ingredient> ingredient = read_spelt_out_ingredient(cleaned))
        ingredients.push_back(std::move(*ingredient));
    else
        skipped_lines.push_back(cleaned);
}

void RecipeDraft::add_parts(QStringView amount_part, QStringView unit_part, QStringView name_part)
{
    const QString amount = cleaned_part(amount_part);
    const QString unit = clean_text(unit_part);
    const QString name = cleaned_part(name_part);
    if (name.isEmpty())
        return; // an amount of nothing names no ingredient
    const QString whole = joined_parts({amount, unit, name});
    std::optional<Ingredient> ingredient = read_spelt_out_ingredient(whole);
    // Example: for the parts '2', 'bunch' and 'parsley', when the reader's unit is not 'bunch'
    // (case ignored), '2 parsley' is read instead and its unit set back to 'bunch'.
    if (ingredient && !unit.isEmpty() && ingredient->unit.compare(unit, Qt::CaseInsensitive) != 0) {
        // The reader does not know this unit: read amount and name alone and keep the unit as
        // given. A unit word the reader then finds at the start of the name belongs to the name.
        // When amount and name alone do not read, the whole line as the reader took it stays.
        if (std::optional<Ingredient> without_unit = read_spelt_out_ingredient(joined_parts({amount, name}))) {
            if (!without_unit->unit.isEmpty())
                without_unit->name = without_unit->unit + u' ' + without_unit->name;
            without_unit->unit = unit;
            ingredient = std::move(without_unit);
        }
    }
    if (ingredient)
        ingredients.push_back(std::move(*ingredient));
    else
        skipped_lines.push_back(whole);
}

void RecipeDraft::set_servings_text(QStringView text)
{
    if (const std::optional<double> number = first_servings_number(text))
        servings = number;
}

ImportedRecipe finished_recipe(RecipeDraft draft, const QString &fallback_name)
{
    // The message tells apart a recipe with no ingredient lines from one whose lines all lacked an
    // amount.
    if (draft.ingredients.empty())
        throw InputError(draft.skipped_lines.isEmpty() ? collection_messages::no_ingredients()
                                                       : collection_messages::no_ingredient_with_amount());
    QString name = draft.name.isEmpty() ? fallback_name : draft.name;
    ImportedRecipe imported =
        imported_recipe(std::move(name), draft.servings, std::move(draft.ingredients), std::move(draft.skipped_lines));
    imported.recipe.directions = std::move(draft.directions);
    imported.recipe.notes = std::move(draft.notes);
    imported.recipe.source = std::move(draft.source);
    return imported;
}

QStringList direction_steps(QStringView text)
{
    // The pattern is anchored at the start and needs a blank after the mark. 'Step 3: Bake'
    // becomes 'Bake' and '2) Stir' becomes 'Stir', but '1.5 cups milk' is kept whole.
    static const QRegularExpression step_number(QStringLiteral("^(?:step\\s*)?\\d{1,3}\\s*[.):]\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList steps;
    for (const QStringView line : text.split(u'\n')) {
        // The line is cleaned first, so leading markup or blanks do not hide the step number.
        QString step = clean_text(line);
        step.remove(step_number);
        if (!step.isEmpty())
            steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace recipe
