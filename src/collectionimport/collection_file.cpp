/*
 * Works out what kind of content a collection file holds and hands it to the matching reader,
 * gathering the results in one FileReading. read_collection_file loads the file and calls
 * read_collection_bytes, which tells zip, gzip and text apart by their first bytes. A gzip's
 * content goes back through read_collection_bytes, and zip entries go through read_archive, which
 * calls it again for each entry. The same ReadContext reaches every level, and inside an archive
 * its budget points to that archive's one InflateBudget. Failures of single entries are kept as
 * messages, while an InputError that escapes ends the whole file.
 */
#include "collection_file.h"

#include "archive_entries.h"
#include "collection_messages.h"
#include "cooklang_recipe.h"
#include "file_names.h"
#include "input_error.h"
#include "mealmaster_recipes.h"
#include "page_recipe.h"
#include "recipe_json_file.h"
#include "text_decoding.h"
#include "text_recipe.h"
#include "unicode_text.h"

#include <QFile>
#include <QFileInfo>

namespace recipe {

namespace {

// Files at most this large are read; larger ones are mapped.
constexpr qint64 READ_WHOLE_BYTES = qint64{4} * 1024 * 1024;
// How far into a text its kind is looked for.
constexpr qsizetype SNIFF_CHARS = qsizetype{64} * 1024;

QString suffix_of(const QString &file_name)
{
    return QFileInfo(file_name).suffix().toLower();
}

bool looks_like_markup(QStringView text)
{
    // Only the first 64K characters are searched, and only when the trimmed text starts with '<';
    // text that opens with another tag still counts if one of these appears in that stretch.
    const QStringView start = trimmed_view(text.first(std::min(text.size(), SNIFF_CHARS)));
    if (!start.startsWith(u'<'))
        return false;
    for (const char16_t *tag : {u"<html", u"<!doctype html", u"<head", u"<body", u"<script", u"<meta"})
        if (start.contains(QStringView(tag), Qt::CaseInsensitive))
            return true;
    return false;
}

bool looks_like_json(QStringView text)
{
    // Leading whitespace of 64 or more characters leaves this view empty, so such a file does not
    // look like JSON.
    const QStringView start = trimmed_view(text.first(std::min(text.size(), qsizetype(64))));
    return start.startsWith(u'{') || start.startsWith(u'[');
}

// Relaxed order is enough because the counter is only read as a progress figure.
void count_read(const ReadContext &context, qsizetype recipes)
{
    if (context.recipes_read)
        context.recipes_read->fetch_add(recipes, std::memory_order_relaxed);
}

void read_archive(QByteArrayView zip, const ReadContext &context, FileReading &reading)
{
    // One budget per archive, sized from its stored size; gzip entries are charged to it through
    // entry_context.budget.
    InflateBudget budget(context.limits, zip.size());
    ReadContext entry_context = context;
    entry_context.budget = &budget;
    bool any_entry = false;
    for_each_zip_entry(
        zip, context.limits, budget,
        [&](const QString &name, const QByteArray &bytes) {
            // Entries without a known suffix are ignored and do not count as content.
            if (!has_collection_suffix(name))
                return;
            any_entry = true;
            FileReading entry;
            try {
                // An inner zip is refused before reading, so archives never nest.
                if (looks_like_zip(bytes))
                    throw InputError(collection_messages::nested_archive());
                entry = read_collection_bytes(bytes, name, entry_context);
            } catch (const InputError &failure) {
                reading.failures.push_back(collection_messages::entry_failure(name, failure.message()));
                return;
            }
            // Checked over the whole archive before the entry's recipes are added: with a limit of
            // 1000, 990 held and 20 more, the throw leaves the visitor and ends the archive.
            if (static_cast<qint64>(reading.recipes.size()) + static_cast<qint64>(entry.recipes.size()) >
                context.limits.max_recipes_per_file)
                throw InputError(collection_messages::too_many_recipes(context.limits.max_recipes_per_file));
            count_read(context, qsizetype(entry.recipes.size()));
            for (FoundRecipe &recipe : entry.recipes)
                reading.recipes.push_back(std::move(recipe));
            for (const QString &failure : entry.failures)
                reading.failures.push_back(collection_messages::entry_failure(name, failure));
            // One entry read as Windows-1252 marks the whole file.
            reading.windows_1252 = reading.windows_1252 || entry.windows_1252;
        },
        [&](const QString &name, const QString &reason) {
            // A failed entry counts as content, so an archive of nothing but broken entries gives
            // failures instead of unknown_content.
            any_entry = true;
            reading.failures.push_back(collection_messages::entry_failure(name, reason));
        },
        context.stop);
    // Also reached when a stop comes before any matching entry.
    if (!any_entry)
        throw InputError(collection_messages::unknown_content());
}

void read_text(QByteArrayView bytes, const QString &file_name, const ReadContext &context, FileReading &reading)
{
    if (bytes.size() > context.limits.max_text_bytes)
        throw InputError(collection_messages::file_too_large(context.limits.max_text_bytes));
    // A NUL byte marks binary content, so no text format is tried.
    if (bytes.contains('\0'))
        throw InputError(collection_messages::unknown_content());
    const QString suffix = suffix_of(file_name);
    const QString fallback = import_fallback_name(file_name);
    DecodedText decoded = decode_recipe_text(bytes);
    const QString &text = decoded.text;

    // Tested first, so a '.txt' file whose text starts with '{' or '[' is read as JSON.
    if (looks_like_json(text)) {
        // After a Windows-1252 fallback the JSON reader gets the decoded text as UTF-8; otherwise
        // it gets the original bytes.
        read_recipe_json(decoded.windows_1252 ? text.toUtf8() : bytes, fallback, context.limits, reading);
        return; // JSON is UTF-8 by definition: a stray byte is not a sign of an old archive
    }
    if (looks_like_markup(text) || suffix == u"html" || suffix == u"htm") {
        reading.recipes.push_back({read_page_recipe(bytes, fallback)}); // the page reader decodes pages itself
        return;
    }
    // Set only on the text paths below; the JSON and page returns above leave it false.
    reading.windows_1252 = decoded.windows_1252;
    if (looks_like_mealmaster(text) || suffix == u"mmf" || suffix == u"mm") {
        read_mealmaster(text, fallback, context.limits, reading);
    } else if (looks_like_cooklang(text) || suffix == u"cook") {
        reading.recipes.push_back({read_cooklang(text, fallback)});
    } else if (suffix == u"json" || suffix == u"jsonld") {
        throw InputError(collection_messages::broken_json());
    } else {
        reading.recipes.push_back({parse_txt_recipe(text, fallback)});
    }
}

} // namespace

const QStringList &collection_file_suffixes()
{
    // Built once on first use; C++ makes that first initialisation safe when several threads race
    // to it.
    static const QStringList suffixes{
        QStringLiteral("txt"),           QStringLiteral("text"),
        QStringLiteral("html"),          QStringLiteral("htm"),
        QStringLiteral("json"),          QStringLiteral("jsonld"),
        QStringLiteral("zip"),           QStringLiteral("paprikarecipes"),
        QStringLiteral("paprikarecipe"), QStringLiteral("cook"),
        QStringLiteral("mmf"),           QStringLiteral("mm"),
    };
    return suffixes;
}

bool has_collection_suffix(const QString &file_name)
{
    return collection_file_suffixes().contains(suffix_of(file_name));
}

FileReading read_collection_bytes(QByteArrayView bytes, const QString &file_name, const ReadContext &context)
{
    // Input made only of whitespace counts as empty.
    if (bytes.trimmed().isEmpty())
        throw InputError(collection_messages::empty_file());
    FileReading reading;
    if (looks_like_zip(bytes)) {
        read_archive(bytes, context, reading);
    } else if (looks_like_gzip(bytes)) {
        // The content is capped at max_entry_bytes and charged to the archive's budget when inside
        // one; budget is null for a gzip file on its own.
        const QByteArray content = gunzip(bytes, context.limits.max_entry_bytes, context.budget);
        // Content that is itself an archive is refused, so the deepest nesting is a zip holding
        // gzip entries.
        if (looks_like_zip(content) || looks_like_gzip(content))
            throw InputError(collection_messages::nested_archive());
        // 'Soup.paprikarecipe' holds JSON; a name such as 'x.json.gz' says what its content is.
        QString inner_name = file_name;
        if (inner_name.endsWith(u".gz", Qt::CaseInsensitive))
            inner_name.chop(3);
        // The recursive call returns directly, so the limit checks below run there.
        return read_collection_bytes(content, inner_name, context);
    } else {
        read_text(bytes, file_name, context, reading);
    }
    if (qint64(reading.recipes.size()) > context.limits.max_recipes_per_file)
        throw InputError(collection_messages::too_many_recipes(context.limits.max_recipes_per_file));
    // Failures alone are enough to return a reading.
    if (reading.recipes.empty() && reading.failures.isEmpty())
        throw InputError(collection_messages::unknown_content());
    return reading;
}

FileReading read_collection_file(const QString &path, const ReadContext &context)
{
    const QFileInfo info(path);
    // A missing path reports QFile's error text; something that exists but is not a file, such as
    // a folder, reports not_a_file.
    if (!info.isFile())
        throw InputError(info.exists() ? collection_messages::not_a_file() : QFile(path).errorString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(file.errorString());
    const qint64 size = file.size();
    // The size is checked before any byte is read.
    if (size > context.limits.max_file_bytes)
        throw InputError(collection_messages::file_too_large(context.limits.max_file_bytes));
    if (size > READ_WHOLE_BYTES) {
        // A successful mapping is read in place; file stays open until read_collection_bytes has
        // returned, so the view stays valid. A null map falls through to readAll.
        if (const uchar *mapped = file.map(0, size))
            return read_collection_bytes(QByteArrayView(reinterpret_cast<const char *>(mapped), qsizetype(size)),
                                         info.fileName(), context);
    }
    // Small (mapping failed or was not worth it): read whole, never asking for more than it holds.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw InputError(file.errorString());
    // Checked again on the bytes actually read, since the file can grow between size() and
    // readAll().
    if (bytes.size() > context.limits.max_file_bytes)
        throw InputError(collection_messages::file_too_large(context.limits.max_file_bytes));
    return read_collection_bytes(bytes, info.fileName(), context);
}

} // namespace recipe
