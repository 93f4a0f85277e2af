#pragma once

#include "collection_file.h"
#include "import_plan.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <stop_token>
#include <thread>
#include <vector>

namespace recipe {

// The files behind what the user picked: a file as it is, a folder with every file below it
// (sub-folders too, symbolic links to folders not followed) whose name has one of
// collection_file_suffixes(), sorted by path within each folder. passed_over counts the other files
// found in folders.
struct ImportSources {
    QStringList files;
    qint64 passed_over = 0;
};
ImportSources collect_import_sources(const QStringList &picked, const std::stop_token &stop = {});

// A file, or a recipe or entry in it, that was not read, and why.
struct FileFailure {
    QString file;
    QString reason;
};

// Everything one Import Collection read, before anything is stored.
struct CollectionReading {
    std::vector<SourcedRecipe> recipes; // in the order of the files and within each file
    std::vector<FileFailure> failures;
    QStringList windows_1252_files; // files whose text was read as Windows-1252
    qint64 files = 0; // files looked at
    qint64 passed_over = 0; // other files in the folders picked
    bool cancelled = false; // a stop was requested: the reading is incomplete
};

// Reads every file of `sources`, one after another; a file that fails is listed and the next one is
// read. files_done (may be null) counts the files finished, for a progress display.
CollectionReading read_collection(const ImportSources &sources, const ReadContext &context,
                                  std::atomic<qint64> *files_done = nullptr);

// Import Collection's reading on a thread of its own, so the window stays responsive: finds the
// files behind the paths picked, reads them, and emits `finished` on the owner's thread. Nothing is
// stored here: the owner plans and applies the change (plan_import) once it has the result.
// progress() may be asked at any time from the owner's thread. Destroying the object stops the
// reading and waits for the thread (a stop takes effect between files and between archive
// entries).
class CollectionImport : public QObject {
    Q_OBJECT

public:
    explicit CollectionImport(QStringList picked, ImportLimits limits = {}, QObject *parent = nullptr);
    ~CollectionImport() override;

    CollectionImport(const CollectionImport &) = delete;
    CollectionImport &operator=(const CollectionImport &) = delete;

    void start();
    // Asks the reading to stop; `finished` still comes, with a reading marked cancelled.
    void cancel();

    struct Progress {
        qint64 files_done = 0;
        qint64 files_total = 0; // 0 while the folders are being searched
        qint64 recipes = 0;
    };
    Progress progress() const;

    // The reading, once `finished` was emitted.
    CollectionReading take_reading();

Q_SIGNALS:
    void finished();

private:
    QStringList picked_;
    ImportLimits limits_;
    std::atomic<qint64> files_done_{0};
    std::atomic<qint64> files_total_{0};
    std::atomic<qint64> recipes_{0};
    CollectionReading reading_; // written by the thread, read after `finished`
    std::jthread thread_;
};

// The summary shown at the end: how many recipes were imported, renamed and skipped as duplicates,
// the files not read with their reasons, the files read as Windows-1252, and the lines left out of
// each imported recipe. Plain text, one item a line.
QString import_summary_text(const ImportPlan &plan, const CollectionReading &reading);

} // namespace recipe
