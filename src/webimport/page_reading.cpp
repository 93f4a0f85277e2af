/*
 * Runs one page reading on a std::jthread and turns every way it can end into a
 * PageReadingOutcome. start and start_file wrap read_page_recipe in a callable and hand it to run,
 * which starts the thread. The thread stores the outcome and then queues finished to the object's
 * thread. take_outcome joins the thread before moving the outcome out, so the outcome is never
 * read while the thread is writing it.
 */
#include "page_reading.h"

#include "page_file.h"
#include "page_recipe.h"
#include "read_cancellation.h"
#include "user_facing_error.h"

#include <exception>
#include <utility>

namespace recipe {

PageReading::PageReading(QObject *parent)
    : QObject(parent)
{ }

PageReading::~PageReading()
{
    // Stop is requested before the join, so a reading still running ends within milliseconds
    // instead of holding up the destructor.
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

void PageReading::start(QByteArray page, QString fallback_name, QByteArray http_charset)
{
    run([page = std::move(page), fallback_name = std::move(fallback_name), http_charset = std::move(http_charset)](
            const std::stop_token &stop) { return read_page_recipe(page, fallback_name, http_charset, stop); });
}

void PageReading::start_file(QString path, QString fallback_name)
{
    run([path = std::move(path), fallback_name = std::move(fallback_name)](const std::stop_token &stop) {
        return read_page_recipe(read_page_file(path), fallback_name, {}, stop);
    });
}

void PageReading::run(std::function<ImportedRecipe(std::stop_token)> read)
{
    thread_ = std::jthread([this, read = std::move(read)](const std::stop_token &stop) {
        PageReadingOutcome outcome;
        try {
            // ReadCancelled is itself a std::exception, so it must be caught first; otherwise a
            // cancel would become a failure with the text "reading cancelled".
            outcome.recipe = read(stop);
        } catch (const ReadCancelled &) {
            outcome.cancelled = true;
        } catch (const UserFacingError &failure) {
            outcome.failure = failure.message();
        } catch (const std::exception &failure) { // nothing may end the thread unseen
            outcome.failure = QString::fromUtf8(failure.what());
        }
        // outcome_ is written before finished is queued; the join in take_outcome makes this write
        // visible to the reader.
        outcome_ = std::move(outcome);
        // Queued to the owner's thread, where the destructor waits for this thread first.
        QMetaObject::invokeMethod(this, &PageReading::finished, Qt::QueuedConnection);
    });
}

void PageReading::cancel()
{
    thread_.request_stop();
}

PageReadingOutcome PageReading::take_outcome()
{
    // By the time finished is handled the thread has at most its last statement left, so this join
    // waits only briefly.
    if (thread_.joinable())
        thread_.join();
    return std::move(outcome_);
}

} // namespace recipe
