/*
 * Each function looks up one user-facing sentence or label at call time, so the result follows
 * whatever translator is installed when it runs. The source texts are marked with
 * QT_TRANSLATE_NOOP under the "RecipeRules" context, which only lists them for extraction. The
 * anonymous-namespace text helper then translates them under that same context. Sentences with a
 * %1 placeholder are translated first and filled with arg afterwards, so a translation can move
 * the placeholder.
 */
#include "rule_messages.h"

#include <QCoreApplication>

namespace recipe::rule_messages {

namespace {

// The context here must stay identical to the one in every QT_TRANSLATE_NOOP below, or lookups
// miss and the English source text is returned unchanged.
QString text(const char *source)
{
    return QCoreApplication::translate("RecipeRules", source);
}

} // namespace

QString amount_blank()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Amount cannot be blank."));
}

QString amount_not_a_number(QStringView amount)
{
    // The amount is inserted after translation, so the user's own text is never part of the lookup
    // key.
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Amount '%1' is not a number like 2, 1/2, or 1 1/2.")).arg(amount);
}

QString must_be_positive(const QString &field_name)
{
    // field_name is expected to be an already translated name such as original_servings_field(),
    // giving for example "Original servings must be a number greater than 0."
    return text(QT_TRANSLATE_NOOP("RecipeRules", "%1 must be a number greater than 0.")).arg(field_name);
}

QString amount_cell_not_a_number(QStringView cell)
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Amount '%1' is not a number.")).arg(cell);
}

QString add_at_least_one_ingredient()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Add at least one ingredient."));
}

QString factor_too_large()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules",
                                  "The scale factor is too large to work with. Check Original Servings and People "
                                  "Eating."));
}

QString scaled_amount_too_large(const QString &ingredient_name)
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "The scaled amount of %1 is too large to show.")).arg(ingredient_name);
}

QString volume_too_large()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules",
                                  "Couldn't estimate servings because the total volume of the "
                                  "ingredients is too large to measure."));
}

QString no_measurable_volume()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules",
                                  "Couldn't estimate servings from volume because none of the ingredients used "
                                  "measurable volume units like cups, tbsp, tsp, oz, ml, or liters."));
}

QString original_servings_field()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Original servings"));
}

QString people_eating_field()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "People eating"));
}

QString untitled_recipe()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Untitled Recipe"));
}

QString original_servings_label()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Original servings: "));
}

// The trailing spaces belong to the source text and so to the translation key; changing the
// padding changes the key that translations are matched against.
QString people_eating_label()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "People eating:    "));
}

QString scale_factor_label()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Scale factor:     "));
}

QString ingredients_heading()
{
    return text(QT_TRANSLATE_NOOP("RecipeRules", "Ingredients:"));
}

} // namespace recipe::rule_messages
