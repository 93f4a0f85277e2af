/*
 * Writes a recipe collection as a deflated zip through libarchive, with a QSaveFile as the output.
 * libarchive hands each block to write_block, which writes it to the save file and keeps the first
 * write error in the shared Sink. Every failure goes through fail, which picks the best message it
 * has, cancels the save file so the target is never replaced, and throws. File names are made once
 * for the whole list and matched to recipes by index.
 */
#include "collection_export.h"

#include "exported_recipe.h"
#include "json_writer.h"
#include "user_facing_error.h"

#include <QDateTime>
#include <QSaveFile>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace recipe {

namespace {

constexpr qsizetype MAX_STEM = 80;

QString file_stem(const QString &name)
{
    const auto kept = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' ||
            u == u'_' || u == u'-';
    };
    QString stem;
    bool in_run = false;
    // Example: 'Crème Brûlée!' becomes 'Cr_me_Br_l_e_', since each accented letter, the space and
    // '!' each give one '_'; trimming then drops the last '_'.
    for (const QChar c : name) {
        if (kept(c)) {
            stem += c;
            in_run = false;
        } else if (!in_run) {
            stem += u'_';
            in_run = true;
        }
    }
    const auto is_edge = [](QChar c) { return c == u'_' || c == u'.'; };
    while (!stem.isEmpty() && is_edge(stem.front()))
        stem.remove(0, 1);
    // Cutting to 80 characters can leave a trailing '_' or '.', which is why the end is trimmed
    // only after the cut.
    stem.truncate(MAX_STEM);
    while (!stem.isEmpty() && is_edge(stem.back()))
        stem.chop(1);
    return stem.isEmpty() ? QStringLiteral("recipe") : stem;
}

struct ArchiveWriterFree {
    void operator()(archive *writer) const noexcept { archive_write_free(writer); }
};
struct EntryFree {
    void operator()(archive_entry *entry) const noexcept { archive_entry_free(entry); }
};

// Where libarchive's output goes: the save file, every byte checked.
struct Sink {
    // Not owned; the QSaveFile lives in export_collection_file for the whole write.
    QSaveFile *file;
    // Holds the first error only; later failed writes do not overwrite it.
    QString failure;
};

la_ssize_t write_block(archive *, void *client, const void *buffer, std::size_t length)
{
    auto *sink = static_cast<Sink *>(client);
    const qint64 written = sink->file->write(static_cast<const char *>(buffer), qint64(length));
    // A short write counts as failure. Returning -1 makes the libarchive call that is writing
    // report an error, which the caller's status check then sees.
    if (written != qint64(length)) {
        if (sink->failure.isEmpty())
            sink->failure = sink->file->errorString();
        return -1;
    }
    return la_ssize_t(written);
}

// Uses the file's first write error, then libarchive's text, then the file's current error.
// Calling cancelWriting before the throw keeps a later commit from replacing the target.
[[noreturn]] void fail(const Sink &sink, archive *writer)
{
    QString message = sink.failure;
    if (message.isEmpty() && writer)
        if (const char *text = archive_error_string(writer))
            message = QString::fromUtf8(text);
    if (message.isEmpty())
        message = sink.file->errorString();
    sink.file->cancelWriting();
    throw UserFacingError(message);
}

} // namespace

QStringList exported_file_names(const QStringList &recipe_names)
{
    QStringList names;
    names.reserve(recipe_names.size());
    // Keys are case-folded, so 'Soup.json' and 'soup.json' collide.
    QSet<QString> taken; // folded
    for (const QString &recipe_name : recipe_names) {
        const QString stem = file_stem(recipe_name);
        QString name = stem + QStringLiteral(".json");
        // Recipes 'Soup', 'soup', 'Soup' give 'Soup.json', 'soup-2.json' and 'Soup-3.json', since
        // folded 'soup-2.json' is already taken when the third looks.
        for (int number = 2; taken.contains(name.toCaseFolded()); ++number)
            name = stem + QStringLiteral("-%1.json").arg(number);
        taken.insert(name.toCaseFolded());
        names.push_back(name);
    }
    return names;
}

void export_collection_file(const RecipeMap &recipes, const QString &path)
{
    QSaveFile file(path);
    Sink sink{&file, {}};
    // With a null writer, fail uses the file's own error text.
    if (!file.open(QIODevice::WriteOnly))
        fail(sink, nullptr);

    // The unique_ptr frees the writer on every exit, including the throws from fail.
    const std::unique_ptr<archive, ArchiveWriterFree> writer(archive_write_new());
    if (!writer)
        throw std::bad_alloc();
    archive *zip = writer.get();
    // Blocks are for tapes: a zip file ends where its data ends.
    if (archive_write_set_format_zip(zip) != ARCHIVE_OK ||
        archive_write_zip_set_compression_deflate(zip) != ARCHIVE_OK ||
        archive_write_set_bytes_per_block(zip, 64 * 1024) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(zip, 1) != ARCHIVE_OK ||
        archive_write_open(zip, &sink, nullptr, write_block, nullptr) != ARCHIVE_OK)
        fail(sink, zip);

    // names and file_names share indices; that is how each recipe gets its file name.
    const QStringList names = recipes.names();
    const QStringList file_names = exported_file_names(names);
    // One entry object serves every recipe: it is cleared each time before its fields are set.
    const std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    if (!entry)
        throw std::bad_alloc();
    // Every entry gets the same modification time.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray json =
            serialise_json(exported_recipe_object(names[i], *recipes.find(names[i])), LineEnding::Lf);
        archive_entry_clear(entry.get());
        // toLatin1 loses nothing here, because file_stem keeps only ASCII characters.
        archive_entry_set_pathname(entry.get(), file_names[i].toLatin1().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), json.size());
        archive_entry_set_mtime(entry.get(), now, 0);
        if (archive_write_header(zip, entry.get()) != ARCHIVE_OK ||
            archive_write_data(zip, json.constData(), std::size_t(json.size())) != la_ssize_t(json.size()))
            fail(sink, zip);
    }
    // Closing writes the last data through write_block; the save file is committed only after that
    // succeeds.
    if (archive_write_close(zip) != ARCHIVE_OK)
        fail(sink, zip);
    // commit can still fail after every byte was written, and QSaveFile then leaves the target
    // untouched.
    if (!file.commit())
        throw UserFacingError(file.errorString());
}

} // namespace recipe
