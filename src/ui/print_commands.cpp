// Print…, Export PDF… and opening the recipe's source in the browser.
#include "recipe_scaler_app.h"

#include "command_messages.h"
#include "file_names.h"
#include "recipe_page.h"
#include "text_files.h"
#include "unicode_text.h"
#include "user_dialogs.h"
#include "web_address.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QUrl>

namespace recipe {

// The page is built from the same output the panel now shows. The unique_ptr keeps it alive until
// print_preview returns, which that preview's repaints depend on.
void RecipeScalerApp::print_recipe()
{
    // The panel shows what is printed, as after Export TXT.
    const std::optional<ScaledOutput> output = scale_and_show();
    if (!output)
        return;
    const std::unique_ptr<QTextDocument> page = recipe_page_document(output->parts);
    dialogs.print_preview(this, tr("Print '%1'").arg(output->recipe_name), *page);
}

void RecipeScalerApp::export_pdf()
{
    // Unlike print_recipe, the panel is only updated (set_output) after the PDF has been written.
    const std::optional<ScaledOutput> output = scaled_output_or_show_error();
    if (!output)
        return;

    // The dialog suggests stem + ".pdf", and its default suffix "pdf" is added to a typed name
    // that has none.
    const QString stem = export_file_stem(output->recipe_name);
    const std::optional<QString> path = dialogs.save_file(this,
                                                          {tr("Export recipe PDF"),
                                                           {tr("PDF Files (*.pdf)"), tr("All Files (*)")},
                                                           QStringLiteral("pdf"),
                                                           stem + QStringLiteral(".pdf")});
    if (!path)
        return;

    // The temporary page lives until the end of the full expression, long enough for recipe_pdf. A
    // FileError shows the message and leaves the panel untouched; other exceptions pass on.
    try {
        write_file(*path, recipe_pdf(*recipe_page_document(output->parts)));
    } catch (const FileError &failure) {
        show_error(export_failed_message(failure.message()));
        return;
    }
    set_output(output->text);
    const QString exported = tr("PDF exported.");
    // An estimate message, when present, comes first, then a blank line, then "PDF exported.".
    show_information(output->estimated_message ? *output->estimated_message + QStringLiteral("\n\n") + exported
                                               : exported);
}

void RecipeScalerApp::open_source_link()
{
    // The button is off unless the source is a web link.
    const QString source = trimmed(source_var->text());
    if (!is_web_address(source))
        return;
    // The source is parsed in StrictMode; when the desktop cannot open the link, the error names
    // the source text.
    if (!dialogs.open_link(QUrl(source, QUrl::StrictMode)))
        show_error(tr("The web browser could not be opened for %1.").arg(source));
}

} // namespace recipe
