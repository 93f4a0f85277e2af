/*
 * Builds zip and gzip archives in memory with libarchive's writer. Every archive goes through
 * append_to into a QByteArray owned by the building function. A unique_ptr frees the writer
 * whether or not a step throws. The needed order is: format and filter, open, then for each entry
 * its header followed by its data, and finally close. Only after close does out hold the whole
 * archive.
 */
#include "archive_fixture.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>

namespace recipe::testing {

namespace {

// client is the QByteArray given to archive_write_open; returning the full length tells libarchive
// that every byte was taken.
la_ssize_t append_to(archive *, void *client, const void *buffer, std::size_t length)
{
    static_cast<QByteArray *>(client)->append(static_cast<const char *>(buffer), qsizetype(length));
    return la_ssize_t(length);
}

struct WriterFree {
    void operator()(archive *writer) const noexcept { archive_write_free(writer); }
};
struct EntryFree {
    void operator()(archive_entry *entry) const noexcept { archive_entry_free(entry); }
};

// Any status below ARCHIVE_OK fails the fixture, a warning included, with libarchive's own message
// when it has one.
void check(int status, archive *writer)
{
    if (status < ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer) ? archive_error_string(writer) : "libarchive failed");
}

void write_entry(archive *writer, const QString &name, QByteArrayView bytes)
{
    const std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), name.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    // The size goes into the entry's header, so it is set before archive_write_header writes that
    // header.
    archive_entry_set_size(entry.get(), bytes.size());
    check(archive_write_header(writer, entry.get()), writer);
    // An empty entry writes no data. A short write is passed to check as ARCHIVE_FATAL, so it
    // throws with the writer's error string.
    if (!bytes.isEmpty() && archive_write_data(writer, bytes.data(), std::size_t(bytes.size())) != bytes.size())
        check(ARCHIVE_FATAL, writer);
}

} // namespace

QByteArray zip_of(const std::vector<ArchiveFile> &files, bool deflate)
{
    QByteArray out;
    const std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive *zip = writer.get();
    check(archive_write_set_format_zip(zip), zip);
    check(deflate ? archive_write_zip_set_compression_deflate(zip) : archive_write_zip_set_compression_store(zip), zip);
    // With 1 the last block is not padded, so the output ends exactly where the archive ends.
    check(archive_write_set_bytes_in_last_block(zip, 1), zip);
    check(archive_write_open(zip, &out, nullptr, append_to, nullptr), zip);
    for (const ArchiveFile &file : files)
        write_entry(zip, file.name, file.bytes);
    check(archive_write_close(zip), zip);
    return out;
}

QByteArray gzip_of(QByteArrayView bytes)
{
    QByteArray out;
    const std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive *gz = writer.get();
    // The raw format writes only the one entry's bytes, so the result is a single gzip stream of
    // them.
    check(archive_write_set_format_raw(gz), gz);
    check(archive_write_add_filter_gzip(gz), gz);
    check(archive_write_set_bytes_in_last_block(gz, 1), gz);
    check(archive_write_open(gz, &out, nullptr, append_to, nullptr), gz);
    write_entry(gz, QStringLiteral("data"), bytes);
    check(archive_write_close(gz), gz);
    return out;
}

} // namespace recipe::testing
