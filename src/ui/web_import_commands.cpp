// Import Web: a recipe page downloaded from a link.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "command_messages.h"
#include "guarded_application.h"
#include "input_error.h"
#include "page_download.h"
#include "page_recipe.h"
#include "user_dialogs.h"
#include "web_link.h"

#include <QProgressBar>
#include <QProgressDialog>

namespace recipe {

void RecipeScalerApp::import_web()
{
    // The progress dialog is modal and the buttons are off while a page loads; this is the last
    // guard against a second download.
    if (download)
        return;
    const std::optional<QString> text = dialogs.ask_text(
        this, {tr("Import recipe from the web"), tr("Link to a recipe page (http:// or https://):"), QString()});
    if (!text)
        return;
    QUrl link;
    try {
        link = web_link(*text);
    } catch (const InputError &failure) {
        show_error(web_import_failed_message(failure.message()));
        return;
    }
    start_download(link);
}

void RecipeScalerApp::start_download(const QUrl &link)
{
    // No nested event loop: the dialog is opened, not executed, and the download's signals end it.
    download = new PageDownload({}, this);
    update_commands();
    download_progress =
        new QProgressDialog(tr("Downloading %1\u2026").arg(link.toDisplayString()), tr("Cancel"), 0, 0, this);
    download_progress->setWindowTitle(APP_TITLE);
    download_progress->setWindowModality(Qt::WindowModal);
    download_progress->setMinimumDuration(0);
    download_progress->setAutoClose(false);
    download_progress->setAutoReset(false);

    const QString fallback_name = link_fallback_name(link);
    // The bar is set directly: the modal dialog's setValue() would run the event loop inside the
    // socket's signal, where the socket takes in data without saying so again, and a fast download
    // then waits for ever on its full buffer.
    connect(download, &PageDownload::progress, download_progress, [this](qint64 received, qint64 total) {
        auto *bar = download_progress ? download_progress->findChild<QProgressBar *>() : nullptr;
        if (total > 0 && bar) {
            bar->setMaximum(int(std::min<qint64>(total, MAX_PAGE_BYTES)));
            bar->setValue(int(std::min(received, total)));
        }
    });
    connect(download_progress, &QProgressDialog::canceled, this, [this] { run_guarded([this] { end_download(); }); });
    connect(download, &PageDownload::failed, this, [this](const QString &description) {
        run_guarded([this, &description] {
            end_download();
            show_error(web_import_failed_message(description));
        });
    });
    connect(download, &PageDownload::finished, this, [this, fallback_name, link](const DownloadedPage &page) {
        run_guarded([this, &page, &fallback_name, &link] {
            end_download();
            import_recipe({web_import_succeeded_message, web_import_failed_message}, [&page, &fallback_name, &link] {
                ImportedRecipe imported = read_page_recipe(page.bytes, fallback_name, page.charset);
                // The link the page came from, rather than any the page gives for itself.
                imported.recipe.source = link.toString();
                return imported;
            });
        });
    });
    download_progress->open();
    download->start(link);
}

void RecipeScalerApp::end_download()
{
    // Called from the download's own signals, so it goes once they have returned.
    download->cancel();
    download->deleteLater();
    download = nullptr;
    download_progress->disconnect(this);
    download_progress->close();
    download_progress->deleteLater();
    download_progress = nullptr;
    update_commands();
}

} // namespace recipe
