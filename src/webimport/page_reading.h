#pragma once

#include "imported_recipe.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>
#include <thread>

namespace recipe {

// What one reading of a page came to: the recipe, or the failure's sentence for the user (the
// message of a UserFacingError, else the exception's text), or a stop before the end.
struct PageReadingOutcome {
    std::optional<ImportedRecipe> recipe;
    QString failure; // empty when read or cancelled
    bool cancelled = false; // the reading stopped on cancel(); no recipe, no failure
};

// The reading of one web page (read_page_recipe) on a thread of its own, so that a slow page never
// holds up the owner's thread and can be stopped. `finished` is emitted once on the owner's
// thread after start() or start_file(), also after cancel(); take_outcome() then gives the result.
// Nothing escapes the thread: every failure is kept in the outcome.
//
// cancel() asks the reader to stop, which it does within milliseconds; a reading that had ended
// already keeps its outcome. Destroying the object stops the reading and waits for its thread (no
// `finished` comes then). One object serves one reading.
class PageReading : public QObject {
    Q_OBJECT

public:
    explicit PageReading(QObject *parent = nullptr);
    ~PageReading() override;

    PageReading(const PageReading &) = delete;
    PageReading &operator=(const PageReading &) = delete;

    // A downloaded page, with the charset its server declared (empty when none).
    void start(QByteArray page, QString fallback_name, QByteArray http_charset = {});
    // A saved page: the file is read on the thread too (read_page_file; its failures are outcomes).
    void start_file(QString path, QString fallback_name);
    void cancel();

    // Once `finished` was emitted.
    PageReadingOutcome take_outcome();

Q_SIGNALS:
    void finished();

private:
    void run(std::function<ImportedRecipe(std::stop_token)> read);

    PageReadingOutcome outcome_; // written by the thread, read after `finished`
    std::jthread thread_;
};

} // namespace recipe
