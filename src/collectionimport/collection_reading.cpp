/*
 * Finds the files behind the paths the user picked, reads each into recipes and failures, runs
 * that reading on a thread of its own, and writes the final summary text. collect_import_sources
 * expands folders. read_collection passes each file to read_collection_file and catches its
 * InputError or bad_alloc, so one bad file never ends the run. CollectionImport shares three
 * atomic counters with the owner's thread for progress, and hands over reading_ only through
 * take_reading, which joins the thread first. import_summary_text combines the plan's outcomes
 * with the reading into one text.
 */
#include "collection_reading.h"

#include "input_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <exception>

namespace recipe {

ImportSources collect_import_sources(const QStringList &picked, const std::stop_token &stop)
{
    ImportSources sources;
    for (const QString &path : picked) {
        const QFileInfo info(path);
        // Anything that is not a directory, including a path that no longer exists, is passed on
        // as a file, so its reader reports it as not read.
        if (!info.isDir()) {
            sources.files.push_back(path);
            continue;
        }
        QStringList found;
        // Without QDirIterator::FollowSymlinks, symbolic links to folders are not entered; Hidden
        // and System also take in dot files.
        QDirIterator walk(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        // A stop ends the walk early but keeps what was found; read_collection then sees the same
        // stop and marks the reading cancelled.
        while (walk.hasNext() && !stop.stop_requested()) {
            const QString file = walk.next();
            if (has_collection_suffix(file))
                found.push_back(file);
            else
                ++sources.passed_over;
        }
        // The sort is per picked folder: picking b.json and then a folder holding z.cook and
        // a.cook gives b.json, a.cook, z.cook.
        found.sort();
        sources.files += found;
    }
    return sources;
}

CollectionReading read_collection(const ImportSources &sources, const ReadContext &context,
                                  std::atomic<qint64> *files_done)
{
    CollectionReading reading;
    reading.passed_over = sources.passed_over;
    for (const QString &file : sources.files) {
        // The stop is checked before each file, so a file already begun runs until its reader
        // returns.
        if (context.stop.stop_requested()) {
            reading.cancelled = true;
            return reading;
        }
        ++reading.files;
        try {
            FileReading read = read_collection_file(file, context);
            // Counted per file here; an archive counts its entries' recipes as it goes.
            if (context.recipes_read && !read.recipes.empty())
                context.recipes_read->store(static_cast<qint64>(reading.recipes.size()) +
                                                static_cast<qint64>(read.recipes.size()),
                                            std::memory_order_relaxed);
            for (FoundRecipe &recipe : read.recipes)
                reading.recipes.push_back({std::move(recipe), file});
            for (QString &failure : read.failures)
                reading.failures.push_back({file, std::move(failure)});
            if (read.windows_1252)
                reading.windows_1252_files.push_back(file);
        } catch (const InputError &failure) {
            // A file that throws adds no recipes, only this one failure, because its FileReading
            // was never returned.
            reading.failures.push_back({file, failure.message()});
        } catch (const std::bad_alloc &) {
            reading.failures.push_back(
                {file, QCoreApplication::translate("CollectionImport", "There is not enough memory to read it.")});
        }
        // Failed files are counted too, so files_done reaches files_total when every file has been
        // tried.
        if (files_done)
            files_done->fetch_add(1, std::memory_order_relaxed);
    }
    // A stop requested while the last file was read still marks the reading cancelled.
    reading.cancelled = context.stop.stop_requested();
    return reading;
}

CollectionImport::CollectionImport(QStringList picked, ImportLimits limits, QObject *parent)
    : QObject(parent)
    , picked_(std::move(picked))
    , limits_(limits)
{ }

// The thread's lambda uses this object's members, so it must be stopped and joined before any
// member is destroyed.
CollectionImport::~CollectionImport()
{
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

void CollectionImport::start()
{
    thread_ = std::jthread([this](const std::stop_token &stop) {
        CollectionReading reading;
        try {
            const ImportSources sources = collect_import_sources(picked_, stop);
            // Set only once the whole walk is done, which is why progress shows a total of 0 while
            // folders are searched.
            files_total_.store(qint64(sources.files.size()), std::memory_order_relaxed);
            // The stop token lets the readers stop between archive entries, and recipes_ receives
            // the running recipe count.
            reading = read_collection(sources, ReadContext{limits_, stop, &recipes_, nullptr}, &files_done_);
        } catch (const std::exception &failure) { // nothing may end the thread unseen
            // A failure with no file name stands for an error outside any one file; the reading
            // gathered so far in this call is lost, since reading is assigned only on return.
            reading.failures.push_back({QString(), QString::fromUtf8(failure.what())});
        }
        // Written before finished is queued. The owner reads it only after take_reading's join,
        // which orders this write before that read.
        reading_ = std::move(reading);
        // Queued to the owner's thread, where the destructor waits for this thread first.
        QMetaObject::invokeMethod(this, &CollectionImport::finished, Qt::QueuedConnection);
    });
}

void CollectionImport::cancel()
{
    // Only a request: the thread still ends normally and emits finished with a reading marked
    // cancelled.
    thread_.request_stop();
}

CollectionImport::Progress CollectionImport::progress() const
{
    // Relaxed loads of independent counters: a snapshot may show recipes from a file that
    // files_done does not count yet.
    return {files_done_.load(std::memory_order_relaxed), files_total_.load(std::memory_order_relaxed),
            recipes_.load(std::memory_order_relaxed)};
}

CollectionReading CollectionImport::take_reading()
{
    // Called before the reading ends, this blocks the caller until the thread finishes.
    if (thread_.joinable())
        thread_.join();
    return std::move(reading_);
}

QString import_summary_text(const ImportPlan &plan, const CollectionReading &reading)
{
    qint64 added = 0;
    QStringList renamed;
    QStringList duplicates;
    QStringList left_out;
    QStringList estimated;
    // Duplicates skip the left-out and estimate checks through continue, since nothing of them was
    // stored; added and renamed outcomes fall through to both.
    for (const ImportOutcome &outcome : plan.outcomes) {
        switch (outcome.kind) {
        case ImportOutcome::Kind::added:
            ++added;
            break;
        case ImportOutcome::Kind::renamed:
            renamed.push_back(QCoreApplication::translate("CollectionImport", "  '%1' stored as '%2' (%3)")
                                  .arg(outcome.read_name, outcome.stored_name, outcome.file));
            break;
        case ImportOutcome::Kind::duplicate:
            duplicates.push_back(QCoreApplication::translate("CollectionImport", "  '%1' equals the stored '%2' (%3)")
                                     .arg(outcome.read_name, outcome.stored_name, outcome.file));
            continue; // nothing of it was stored
        }
        if (!outcome.skipped_lines.isEmpty())
            left_out.push_back(
                QStringLiteral("  '%1': %2").arg(outcome.stored_name, outcome.skipped_lines.join(u"; ")));
        if (outcome.servings_estimated)
            estimated.push_back(outcome.stored_name);
    }

    // Renamed recipes were stored as well, so they count as imported: 5 added, 2 renamed and 1
    // duplicate give "Recipes imported: 7".
    const qint64 imported = added + renamed.size();
    QStringList text;
    text.push_back(QCoreApplication::translate("CollectionImport", "Recipes imported: %1. Files read: %2.")
                       .arg(imported)
                       .arg(reading.files));
    // An empty list adds nothing, so no heading with a count of 0 appears; each section starts
    // after a blank line.
    const auto section = [&text](const QString &heading, const QStringList &lines) {
        if (lines.isEmpty())
            return;
        text.push_back(QString());
        text.push_back(heading);
        text += lines;
    };
    section(
        QCoreApplication::translate("CollectionImport", "Renamed, because the name was taken: %1").arg(renamed.size()),
        renamed);
    section(QCoreApplication::translate("CollectionImport", "Skipped as duplicates of stored recipes: %1")
                .arg(duplicates.size()),
            duplicates);
    QStringList failures;
    for (const FileFailure &failure : reading.failures)
        failures.push_back(QStringLiteral("  %1: %2").arg(failure.file, failure.reason));
    section(QCoreApplication::translate("CollectionImport", "Not read: %1").arg(failures.size()), failures);
    QStringList legacy;
    for (const QString &file : reading.windows_1252_files)
        legacy.push_back(
            QCoreApplication::translate("CollectionImport", "  %1: not UTF-8, read as Windows-1252").arg(file));
    section(QCoreApplication::translate("CollectionImport", "Read as Windows-1252, not UTF-8: %1").arg(legacy.size()),
            legacy);
    section(QCoreApplication::translate("CollectionImport", "Lines left out (no amount), per recipe: %1")
                .arg(left_out.size()),
            left_out);
    // The estimated names are joined onto one indented line, unlike the other sections, which have
    // one line per item.
    if (!estimated.isEmpty())
        section(QCoreApplication::translate("CollectionImport", "Servings estimated from the ingredients' volume: %1")
                    .arg(estimated.size()),
                {QStringLiteral("  ") + estimated.join(QStringLiteral(", "))});
    // Passed-over files get a count only, with no list of names.
    if (reading.passed_over > 0) {
        text.push_back(QString());
        text.push_back(QCoreApplication::translate("CollectionImport",
                                                   "Other files in the folders, passed over (no recipe format): %1")
                           .arg(reading.passed_over));
    }
    return text.join(u'\n');
}

} // namespace recipe
