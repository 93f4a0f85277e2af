// Import TXT (which also takes saved web pages) and Export TXT.
#include "recipe_scaler_app.h"

#include "estimate_messages.h"
#include "file_names.h"
#include "page_file.h"
#include "page_recipe.h"
#include "text_files.h"
#include "text_recipe.h"
#include "user_dialogs.h"
#include "user_facing_error.h"

#include <QFileInfo>
#include <QLineEdit>

#include <exception>

namespace recipe {

namespace {

// "All Files" is '*' rather than '*.*': outside Windows, '*.*' would hide names without a point.
QStringList text_file_filters()
{
    return {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")};
}

// Import TXT also opens web pages saved from a browser; a .txt file is read exactly as before.
QStringList import_file_filters()
{
    return {QStringLiteral("Text Files (*.txt)"), QStringLiteral("Web Pages (*.html *.htm)"),
            QStringLiteral("All Files (*)")};
}

bool is_web_page_file(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"html" || suffix == u"htm";
}

QString import_success_message(const TextRecipe &recipe)
{
    QString message = QStringLiteral("Imported TXT recipe: '") + recipe.name + QStringLiteral("'.");
    if (recipe.estimate)
        message += QStringLiteral("\n\n") + listed_servings_estimated_message(*recipe.estimate);
    return message;
}

} // namespace

void RecipeScalerApp::import_txt()
{
    const std::optional<QString> path =
        dialogs.open_file(&root, {QStringLiteral("Import recipe TXT"), import_file_filters(), {}, {}});
    if (!path)
        return;
    if (is_web_page_file(*path)) {
        import_web_page_file(*path);
        return;
    }

    QString message;
    const auto fail = [this](const QString &description) {
        show_error(QStringLiteral("TXT import failed:\n") + description);
    };
    try {
        const QString text = read_utf8_text_file(*path);
        const TextRecipe recipe = parse_txt_recipe(text, import_fallback_name(*path));
        // Built before anything changes, so a failure leaves the map as it was.
        message = import_success_message(recipe);
        save_recipes_file(RecipeChange::put(recipe.name, Recipe{recipe.servings, recipe.ingredients}));
        refresh_recipe_list();
        select_recipe_in_list(recipe.name);
        load_recipe_into_editor(recipe.name);
    } catch (const UserFacingError &failure) { // the text, the file or the store
        fail(failure.message());
        return;
    } catch (const std::exception &failure) {
        fail(QString::fromUtf8(failure.what()));
        return;
    }
    show_information(message);
}

void RecipeScalerApp::import_web_page_file(const QString &path)
{
    QByteArray page;
    try {
        page = read_page_file(path);
    } catch (const UserFacingError &failure) {
        show_error(QStringLiteral("Web import failed:\n") + failure.message());
        return;
    }
    import_web_page(page, import_fallback_name(path));
}

void RecipeScalerApp::import_web_page(QByteArrayView page, const QString &fallback_name)
{
    QString message;
    const auto fail = [this](const QString &description) {
        show_error(QStringLiteral("Web import failed:\n") + description);
    };
    try {
        const PageRecipe read = read_page_recipe(page, fallback_name);
        const TextRecipe &recipe = read.recipe;
        // Built before anything changes, so a failure leaves the map as it was.
        message = import_success_message(recipe);
        if (const QString note = skipped_lines_note(read.skipped_lines); !note.isEmpty())
            message += QStringLiteral("\n\n") + note;
        save_recipes_file(RecipeChange::put(recipe.name, Recipe{recipe.servings, recipe.ingredients}));
        refresh_recipe_list();
        select_recipe_in_list(recipe.name);
        load_recipe_into_editor(recipe.name);
    } catch (const UserFacingError &failure) { // the page or the store
        fail(failure.message());
        return;
    } catch (const std::exception &failure) {
        fail(QString::fromUtf8(failure.what()));
        return;
    }
    show_information(message);
}

void RecipeScalerApp::export_txt()
{
    const std::optional<ScaledOutput> output = scaled_output_or_show_error();
    if (!output)
        return;

    const QString stem = export_file_stem(output->recipe_name);
    const std::optional<QString> path = dialogs.save_file(&root,
                                                          {QStringLiteral("Export recipe TXT"), text_file_filters(),
                                                           QStringLiteral("txt"), stem + QStringLiteral(".txt")});
    if (!path)
        return;

    try {
        write_utf8_text_file(*path, output->text);
    } catch (const FileError &failure) {
        show_error(QStringLiteral("Export failed:\n") + failure.message());
        return;
    }
    set_output(output->text);
    show_information(output->estimated_message ? *output->estimated_message + QStringLiteral("\n\nTXT exported.")
                                               : QStringLiteral("TXT exported."));
}

} // namespace recipe
