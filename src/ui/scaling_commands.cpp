// Estimate Servings, Scale Recipe and Copy Output.
#include "recipe_scaler_app.h"

#include "estimate_messages.h"
#include "input_error.h"
#include "number_text.h"
#include "unicode_text.h"
#include "units.h"
#include "user_dialogs.h"

#include <QLineEdit>

namespace recipe {

void RecipeScalerApp::estimate_servings_for_editor()
{
    ServingsEstimate estimate;
    try {
        // An InputError from reading the rows or from the estimate ends the command with its
        // message, before either servings field is touched.
        const std::vector<Ingredient> ingredients = gather_ingredients(table_rows());
        if (ingredients.empty())
            throw InputError(tr("Add ingredients first."));
        estimate = estimate_servings_from_ingredients(ingredients);
    } catch (const InputError &failure) {
        show_error(failure.message());
        return;
    }

    const QString estimated = number_text(estimate.estimated);
    original_servings_var->setText(estimated);
    // The estimate always replaces Original Servings, but People Eating only when it is blank or
    // exactly "0". With People Eating "6" and an estimate of 8, only Original Servings becomes 8.
    const QString people = trimmed(people_eating_var->text());
    if (people.isEmpty() || people == u"0")
        people_eating_var->setText(estimated);

    show_information(servings_estimate_report(estimate));
}

void RecipeScalerApp::scale_recipe()
{
    // The result is not needed here; scale_and_show has already shown any failure.
    scale_and_show();
}

std::optional<ScaledOutput> RecipeScalerApp::scale_and_show()
{
    std::optional<ScaledOutput> output = scaled_output_or_show_error();
    if (!output)
        return std::nullopt;
    // The estimate sentence comes as its own box before the text reaches the panel.
    if (output->estimated_message)
        show_information(*output->estimated_message);
    set_output(output->text);
    return output;
}

void RecipeScalerApp::copy_output()
{
    // The panel is copied, not rebuilt: it holds what the last Scale Recipe or Export TXT put there.
    const QString text = trimmed(output_shown);
    // A panel of only whitespace counts as nothing to copy.
    if (text.isEmpty()) {
        show_information(tr("Nothing to copy yet."));
        return;
    }
    dialogs.set_clipboard(text);
    show_information(tr("Scaled recipe copied to clipboard."));
}

} // namespace recipe
