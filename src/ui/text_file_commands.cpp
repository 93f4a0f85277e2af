// Import TXT (which also takes saved web pages) and Export TXT.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "command_messages.h"
#include "file_names.h"
#include "text_files.h"
#include "text_recipe.h"
#include "user_dialogs.h"
#include "user_facing_error.h"
#include "window_history.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include <exception>

namespace recipe {

namespace {

// "All Files" is '*' rather than '*.*': outside Windows, '*.*' would hide names without a point.
QStringList text_file_filters()
{
    // The context "RecipeScalerApp" places these strings with the class's own tr() texts for
    // translation.
    return {QCoreApplication::translate("RecipeScalerApp", "Text Files (*.txt)"),
            QCoreApplication::translate("RecipeScalerApp", "All Files (*)")};
}

// Import TXT also opens web pages saved from a browser; a .txt file is read exactly as before.
QStringList import_file_filters()
{
    return {QCoreApplication::translate("RecipeScalerApp", "Text Files (*.txt)"),
            QCoreApplication::translate("RecipeScalerApp", "Web Pages (*.html *.htm)"),
            QCoreApplication::translate("RecipeScalerApp", "All Files (*)")};
}

// Only the suffix decides, in any case: "Pie.HTML" goes to the page reader, while a page saved as
// .txt is read as text.
bool is_web_page_file(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"html" || suffix == u"htm";
}

// Each non-empty extra follows a blank line. With neither extra, the message is just the first
// sentence.
QString import_success_message(const ImportedRecipe &imported, const QString &first_sentence)
{
    QString message = first_sentence;
    for (const QString &more : {imported.estimate_sentence(), imported.skipped_lines_note()})
        if (!more.isEmpty())
            message += QStringLiteral("\n\n") + more;
    return message;
}

// "Pie (2)", "Pie (3)", ...: the first that is not stored yet.
QString free_name_beside(const RecipeMap &recipes, const QString &name)
{
    // The loop has no bound and stops at the first free number: with "Pie" and "Pie (2)" stored,
    // it returns "Pie (3)".
    for (int n = 2;; ++n) {
        QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!recipes.contains(candidate))
            return candidate;
    }
}

} // namespace

// A UserFacingError gives its own message, and any other std::exception gives its what() text read
// as UTF-8. Either way nothing is imported. On success, the other overload takes over.
void RecipeScalerApp::import_recipe(const ImportSource &source, const std::function<ImportedRecipe()> &read)
{
    const auto fail = [this, &source](const QString &description) { show_error(source.failure_message(description)); };
    ImportedRecipe imported;
    try {
        imported = read();
    } catch (const UserFacingError &failure) {
        fail(failure.message());
        return;
    } catch (const std::exception &failure) {
        fail(QString::fromUtf8(failure.what()));
        return;
    }
    import_recipe(source, imported);
}

void RecipeScalerApp::import_recipe(const ImportSource &source, const ImportedRecipe &imported)
{
    const auto fail = [this, &source](const QString &description) { show_error(source.failure_message(description)); };
    // The recipe goes into the editor: unsaved edits there are asked about first (a save then
    // comes before the question about the name, which may be the one just saved).
    if (!editor_may_be_replaced())
        return;
    QString name = imported.name;
    // Keep both is the default, so pressing Return never overwrites a stored recipe.
    if (const RecipeMap &recipes = recipes_on_disk(); recipes.contains(name)) {
        const ChoiceRequest request{APP_TITLE,
                                    tr("A recipe named '%1' already exists. Replace it, or keep both?").arg(name),
                                    {Choice::replace, Choice::keep_both, Choice::cancel},
                                    Choice::keep_both};
        switch (dialogs.choose(this, request)) {
        case Choice::replace:
            break;
        case Choice::keep_both:
            name = free_name_beside(recipes, name);
            break;
        // Cancel, or a closed box, ends the import with nothing written.
        default:
            return;
        }
    }

    const QString message = import_success_message(imported, source.success_message(name));
    try {
        // The write, list refresh, selection and editor load all run while this step is alive. A
        // throw from any of them shows the failure and skips the success message.
        CollectionStepRecorder step(*this, tr("Import '%1'").arg(step_name(name)));
        step.write(RecipeChange::put(name, imported.recipe));
        refresh_recipe_list();
        select_recipe_in_list(name);
        load_recipe_into_editor(name);
    } catch (const UserFacingError &failure) { // the store
        fail(failure.message());
        return;
    } catch (const std::exception &failure) {
        fail(QString::fromUtf8(failure.what()));
        return;
    }
    // Reached only after every step above has succeeded.
    show_information(message);
}

void RecipeScalerApp::import_txt()
{
    const std::optional<QString> path =
        dialogs.open_file(this, {tr("Import recipe TXT"), import_file_filters(), {}, {}});
    if (!path)
        return;
    // Web pages take the page-reading path, which ends in the other overload once the reading
    // finishes.
    if (is_web_page_file(*path)) {
        import_web_page_file(*path);
        return;
    }
    // The reading runs inside import_recipe. A FileError from opening, reading or bad UTF-8 is a
    // std::exception, so it becomes the import's failure message.
    import_recipe({txt_import_succeeded_message, txt_import_failed_message},
                  [&path] { return parse_txt_recipe(read_utf8_text_file(*path), import_fallback_name(*path)); });
}

void RecipeScalerApp::export_txt()
{
    const std::optional<ScaledOutput> output = scaled_output_or_show_error();
    if (!output)
        return;

    const QString stem = export_file_stem(output->recipe_name);
    // The dialog suggests the stem plus ".txt" and adds "txt" to a name typed without a suffix.
    const std::optional<QString> path = dialogs.save_file(
        this, {tr("Export recipe TXT"), text_file_filters(), QStringLiteral("txt"), stem + QStringLiteral(".txt")});
    if (!path)
        return;

    try {
        write_utf8_text_file(*path, output->text);
    } catch (const FileError &failure) {
        show_error(export_failed_message(failure.message()));
        return;
    }
    // The output field is set only after a successful write. With an estimate, its sentence comes
    // first, then a blank line, then "TXT exported."
    set_output(output->text);
    const QString exported = tr("TXT exported.");
    show_information(output->estimated_message ? *output->estimated_message + QStringLiteral("\n\n") + exported
                                               : exported);
}

} // namespace recipe
