// Import Web: a recipe page downloaded from a link; and the reading of any page, downloaded or
// saved, on another thread.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "command_messages.h"
#include "file_names.h"
#include "guarded_application.h"
#include "input_error.h"
#include "page_download.h"
#include "page_reading.h"
#include "user_dialogs.h"
#include "web_link.h"

#include <QProgressBar>
#include <QProgressDialog>

namespace recipe {

void RecipeScalerApp::import_web()
{
    // The progress dialog is modal and the buttons are off while a page loads; this is the last
    // guard against a second download.
    if (download || page_reading)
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
    show_page_progress(tr("Downloading %1\u2026").arg(link.toDisplayString()));

    const QString fallback_name = link_fallback_name(link);
    // The bar is set directly: the modal dialog's setValue() would run the event loop inside the
    // socket's signal, where the socket takes in data without saying so again, and a fast download
    // then waits for ever on its full buffer.
    connect(download, &PageDownload::progress, page_progress, [this](qint64 received, qint64 total) {
        auto *bar = page_progress ? page_progress->findChild<QProgressBar *>() : nullptr;
        if (total > 0 && bar) {
            bar->setMaximum(int(std::min<qint64>(total, MAX_PAGE_BYTES)));
            bar->setValue(int(std::min(received, total)));
        }
    });
    connect(download, &PageDownload::failed, this, [this](const QString &description) {
        run_guarded([this, &description] {
            end_download();
            close_page_progress();
            show_error(web_import_failed_message(description));
        });
    });
    connect(download, &PageDownload::finished, this, [this, fallback_name, link](const DownloadedPage &page) {
        run_guarded([this, &page, &fallback_name, &link] {
            // The dialog stays open: the user sees one from the download to the end of the reading.
            begin_page_reading(link);
            end_download();
            page_reading->start(page.bytes, fallback_name, page.charset);
        });
    });
    download->start(link);
}

void RecipeScalerApp::end_download()
{
    // Called from the download's own signals, so it goes once they have returned.
    download->cancel();
    download->deleteLater();
    download = nullptr;
    update_commands();
}

void RecipeScalerApp::import_web_page_file(const QString &path)
{
    begin_page_reading(std::nullopt);
    page_reading->start_file(path, import_fallback_name(path));
}

void RecipeScalerApp::begin_page_reading(const std::optional<QUrl> &link)
{
    page_reading = new PageReading(this);
    update_commands();
    show_page_progress(tr("Reading the page\u2026"));
    connect(page_reading, &PageReading::finished, this,
            [this, link] { run_guarded([this, &link] { finish_page_reading(link); }); });
}

void RecipeScalerApp::finish_page_reading(const std::optional<QUrl> &link)
{
    PageReadingOutcome outcome = page_reading->take_outcome();
    end_page_reading();
    close_page_progress();
    if (outcome.cancelled)
        return;
    const ImportSource source{web_import_succeeded_message, web_import_failed_message};
    if (!outcome.recipe) {
        show_error(source.failure_message(outcome.failure));
        return;
    }
    // The link the page came from, rather than any the page gives for itself.
    if (link)
        outcome.recipe->recipe.source = link->toString();
    import_recipe(source, *outcome.recipe);
}

void RecipeScalerApp::end_page_reading()
{
    // Called from the reading's own signal, so it goes once that has returned; its destructor
    // waits for the thread, which stops within milliseconds of cancel().
    page_reading->disconnect(this);
    page_reading->cancel();
    page_reading->deleteLater();
    page_reading = nullptr;
    update_commands();
}

void RecipeScalerApp::cancel_page_import()
{
    if (download)
        end_download();
    if (page_reading)
        end_page_reading();
    close_page_progress();
}

void RecipeScalerApp::show_page_progress(const QString &label)
{
    if (!page_progress) {
        page_progress = new QProgressDialog(label, tr("Cancel"), 0, 0, this);
        page_progress->setWindowTitle(APP_TITLE);
        page_progress->setWindowModality(Qt::WindowModal);
        page_progress->setMinimumDuration(0);
        page_progress->setAutoClose(false);
        page_progress->setAutoReset(false);
        connect(page_progress, &QProgressDialog::canceled, this,
                [this] { run_guarded([this] { cancel_page_import(); }); });
        page_progress->open();
        return;
    }
    // The reading after a download: how much is done is not known, so the bar only moves.
    page_progress->setLabelText(label);
    page_progress->setRange(0, 0);
}

void RecipeScalerApp::close_page_progress()
{
    if (!page_progress)
        return;
    page_progress->disconnect(this);
    page_progress->close();
    page_progress->deleteLater();
    page_progress = nullptr;
}

} // namespace recipe
