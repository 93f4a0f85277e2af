// Import Collection (many recipes from other programs' files, read on another thread) and Export
// Collection (every recipe into one zip of schema.org Recipe JSON files).
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "collection_export.h"
#include "collection_reading.h"
#include "command_messages.h"
#include "guarded_application.h"
#include "import_plan.h"
#include "open_collection.h"
#include "page_download.h"
#include "page_reading.h"
#include "recipe_list.h"
#include "store_error.h"
#include "user_dialogs.h"
#include "user_facing_error.h"
#include "window_history.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QTimer>

namespace recipe {

namespace {

// How often the progress dialog shows the counts.
constexpr int PROGRESS_INTERVAL_MS = 100;

QStringList collection_file_filters()
{
    return {
        QCoreApplication::translate("RecipeScalerApp",
                                    "Recipe Files (*.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe "
                                    "*.cook *.mmf *.mm)"),
        QCoreApplication::translate("RecipeScalerApp", "All Files (*)")};
}

QString progress_text(const CollectionImport::Progress &progress)
{
    if (progress.files_total == 0)
        return QCoreApplication::translate("RecipeScalerApp", "Looking for recipe files\u2026");
    return QCoreApplication::translate("RecipeScalerApp", "Files read: %1 of %2\nRecipes found: %3")
        .arg(progress.files_done)
        .arg(progress.files_total)
        .arg(progress.recipes);
}

} // namespace

void RecipeScalerApp::import_collection()
{
    const std::optional<QStringList> paths =
        dialogs.open_files_and_folders(this, {tr("Import Collection"), collection_file_filters(), {}, {}});
    if (paths && !paths->isEmpty())
        import_collection_paths(*paths);
}

void RecipeScalerApp::import_collection_paths(const QStringList &paths)
{
    if (collection_import || download || page_reading || paths.isEmpty())
        return;
    collection_import = new CollectionImport(paths, {}, this);
    update_commands();

    // No nested event loop: the dialog is opened, not executed, and the reading's signal ends it.
    import_progress = new QProgressDialog(progress_text({}), tr("Cancel"), 0, 0, this);
    import_progress->setObjectName(QStringLiteral("import_progress"));
    import_progress->setWindowTitle(tr("Import Collection"));
    import_progress->setWindowModality(Qt::WindowModal);
    import_progress->setMinimumDuration(0);
    import_progress->setAutoClose(false);
    import_progress->setAutoReset(false);
    import_progress_timer = new QTimer(this);
    connect(import_progress_timer, &QTimer::timeout, this, [this] {
        if (collection_import && import_progress)
            import_progress->setLabelText(progress_text(collection_import->progress()));
    });
    // Cancel imports nothing: the reading is stopped and thrown away.
    connect(import_progress, &QProgressDialog::canceled, this,
            [this] { run_guarded([this] { end_collection_import(); }); });
    connect(collection_import, &CollectionImport::finished, this,
            [this] { run_guarded([this] { finish_collection_import(); }); });
    import_progress->open();
    import_progress_timer->start(PROGRESS_INTERVAL_MS);
    collection_import->start();
}

void RecipeScalerApp::finish_collection_import()
{
    const CollectionReading reading = collection_import->take_reading();
    end_collection_import();
    if (reading.cancelled)
        return;

    // One change, saved once and undone in one step: what the store holds now decides the names.
    const ImportPlan plan = plan_import(collection->recipes(), reading.recipes);
    QString store_failure;
    if (!plan.change.empty()) {
        try {
            CollectionStepRecorder step(*this, tr("Import Collection"));
            step.write(plan.change);
        } catch (const StoreError &failure) {
            // The recipes stay in the window; its next save writes them.
            store_failure = store_save_failed_message(collection->path(), failure.message());
        }
        refresh_recipe_list();
    }
    if (!store_failure.isEmpty())
        show_error(store_failure);
    dialogs.report(this, tr("Import Collection"), import_summary_text(plan, reading));
}

void RecipeScalerApp::end_collection_import()
{
    // Called from the reading's and the dialog's own signals, so both go once they have returned;
    // the reading's destructor stops its thread and waits for it.
    if (collection_import) {
        collection_import->disconnect(this);
        collection_import->cancel();
        collection_import->deleteLater();
        collection_import = nullptr;
    }
    if (import_progress_timer) {
        import_progress_timer->stop();
        import_progress_timer->deleteLater();
        import_progress_timer = nullptr;
    }
    if (import_progress) {
        import_progress->disconnect(this);
        import_progress->close();
        import_progress->deleteLater();
        import_progress = nullptr;
    }
    update_commands();
}

void RecipeScalerApp::export_collection()
{
    const std::optional<QString> path = dialogs.save_file(
        this, {tr("Export Collection"), {tr("Zip Archives (*.zip)")}, QStringLiteral("zip"), tr("recipes.zip")});
    if (!path)
        return;
    const RecipeMap &recipes = collection->recipes();
    try {
        export_collection_file(recipes, *path);
    } catch (const UserFacingError &failure) {
        show_error(export_failed_message(failure.message()));
        return;
    }
    show_information(tr("Exported %1 recipes to %2.").arg(recipes.size()).arg(*path));
}

} // namespace recipe
