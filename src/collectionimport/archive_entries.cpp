/*
 * Turns archive bytes held in memory into their content through libarchive: for_each_zip_entry
 * walks a zip's entries and gunzip inflates one gzip member, and both pull data through read_data.
 * One InflateBudget is shared across every layer of an archive and charged for each chunk before
 * it is kept, so gzip streams inside zip entries draw from the same allowance as the zip itself.
 * The reader is held in a unique_ptr that frees it on every exit, the InputError throws included.
 * gunzip checks the stream's trailer with its own CRC-32 table.
 */
#include "archive_entries.h"

#include "collection_messages.h"
#include "input_error.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <cstdint>
#include <memory>

namespace recipe {

namespace {

// Size of the stack buffer read_data fills on each call; each chunk is checked against the limits
// before it is kept.
constexpr qsizetype READ_CHUNK = qsizetype{64} * 1024;

struct ArchiveCloser {
    void operator()(archive *reader) const noexcept { archive_read_free(reader); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveCloser>;

// Every reader is made here, so a null from archive_read_new becomes bad_alloc instead of a null
// pointer handed to later libarchive calls.
ArchiveReader new_reader()
{
    ArchiveReader reader(archive_read_new());
    if (!reader)
        throw std::bad_alloc();
    return reader;
}

// An empty string when libarchive has no error text, so messages built from it always get an
// argument.
QString error_of(archive *reader)
{
    const char *text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QString();
}

// The UTF-8 path comes first; otherwise the raw bytes are read as Latin-1, which maps every byte
// to some character; an entry with neither gets an empty name.
QString entry_name(archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *raw = archive_entry_pathname(entry))
        return QString::fromLatin1(raw);
    return {};
}

// Folders and what macOS adds to the archives it makes.
bool is_passed_over(const QString &name, archive_entry *entry)
{
    // Anything but a regular file, such as a folder or a link, is passed over.
    if (archive_entry_filetype(entry) != AE_IFREG)
        return true;
    // lastIndexOf gives -1 when there is no '/', and -1 + 1 is 0, so base is then the whole name;
    // a name ending in '/' gives an empty base, which is passed over.
    const QStringView base = QStringView(name).sliced(name.lastIndexOf(u'/') + 1);
    return name.startsWith(u"__MACOSX/") || base.startsWith(u"._") || base.isEmpty();
}

// CRC-32 as gzip uses it (reflected, polynomial 0xEDB88320). libarchive inflates a gzip stream
// without looking at its trailer, so a damaged stream that still inflates is caught here.
constexpr std::array<std::uint32_t, 256> CRC_TABLE = [] {
    // Entry i is the CRC of the single byte i: eight shift steps, each xoring in the polynomial
    // when the low bit is set, all worked out at compile time.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

std::uint32_t crc32_of(QByteArrayView bytes) noexcept
{
    // The register starts at all ones and is inverted at the end, so empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : bytes)
        crc = CRC_TABLE[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

// Assembled from the highest byte down: bytes 01 02 03 04 starting at `at` give 0x04030201. The
// caller keeps at + 3 in range.
std::uint32_t little_endian_at(QByteArrayView bytes, qsizetype at) noexcept
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The trailer of a one-member stream: the content's CRC-32 and its size modulo 2^32.
bool trailer_matches(QByteArrayView gzip, QByteArrayView content) noexcept
{
    // 18 is a 10-byte gzip header plus the 8-byte trailer. The CRC is the first four of the last
    // eight bytes and the size is the last four, compared with the content's size cut to 32 bits.
    return gzip.size() >= 18 && little_endian_at(gzip, gzip.size() - 8) == crc32_of(content) &&
        little_endian_at(gzip, gzip.size() - 4) == std::uint32_t(content.size());
}

// failed concerns the current entry only, and the next header can still be read; fatal means the
// archive cannot go on.
enum class DataResult { read, too_large, failed, fatal };

// Reads the current entry's data into `into`, at most max_bytes; the budget pays for each chunk.
DataResult read_data(archive *reader, qint64 max_bytes, InflateBudget *budget, QByteArray &into)
{
    char chunk[READ_CHUNK];
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, chunk, sizeof chunk);
        if (got == 0)
            return DataResult::read;
        if (got < 0)
            return got == ARCHIVE_FATAL ? DataResult::fatal : DataResult::failed;
        // Checked before spending or appending: with max_bytes 100, 90 bytes held and a chunk of
        // 20, the result is too_large and this chunk is never charged.
        if (into.size() + got > max_bytes)
            return DataResult::too_large;
        // spend may throw InputError, which leaves through every caller and ends the whole
        // archive.
        if (budget)
            budget->spend(got);
        into.append(chunk, got);
    }
}

} // namespace

bool looks_like_zip(QByteArrayView bytes) noexcept
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

bool looks_like_gzip(QByteArrayView bytes) noexcept
{
    return bytes.startsWith("\x1f\x8b");
}

// Fixed once per archive; for example a floor of 1 MiB and a ratio of 100 on a 2 MiB archive allow
// 201 MiB in all.
InflateBudget::InflateBudget(const ImportLimits &limits, qint64 archive_bytes)
    : left_(limits.inflated_floor_bytes + limits.max_inflation_ratio * archive_bytes)
{ }

void InflateBudget::spend(qint64 bytes)
{
    left_ -= bytes;
    // Only going below zero fails; reaching exactly zero is allowed. The subtraction comes first,
    // so left_ stays negative and every later spend throws too.
    if (left_ < 0)
        throw InputError(collection_messages::archive_inflates_too_much());
}

void for_each_zip_entry(QByteArrayView zip, const ImportLimits &limits, InflateBudget &budget,
                        const ZipEntryVisitor &entry, const ZipEntryFailure &entry_failed, const std::stop_token &stop)
{
    const ArchiveReader reader = new_reader();
    // Only the zip format is enabled, so other content fails at open or at the first header.
    archive_read_support_format_zip(reader.get());
    // From memory the reader can seek, so it trusts the archive's central directory.
    if (archive_read_open_memory(reader.get(), zip.data(), std::size_t(zip.size())) != ARCHIVE_OK)
        throw InputError(collection_messages::broken_archive(error_of(reader.get())));

    // Every header counts toward max_entries, including failed entries, folders and skipped files.
    qint64 entries = 0;
    for (;;) {
        // Checked before each header, so a stop takes effect between entries, never in the middle
        // of one.
        if (stop.stop_requested())
            return;
        archive_entry *header = nullptr;
        const int status = archive_read_next_header(reader.get(), &header);
        if (status == ARCHIVE_EOF)
            return;
        if (status == ARCHIVE_FATAL || header == nullptr)
            throw InputError(collection_messages::broken_archive(error_of(reader.get())));
        if (++entries > limits.max_entries)
            throw InputError(collection_messages::too_many_entries(limits.max_entries));
        const QString name = entry_name(header);
        // ARCHIVE_FAILED on a header marks only this entry as unreadable; it is reported and the
        // loop moves on.
        if (status == ARCHIVE_FAILED) {
            entry_failed(name, collection_messages::broken_entry(error_of(reader.get())));
            continue;
        }
        if (is_passed_over(name, header))
            continue;

        QByteArray bytes;
        // Each entry starts from an empty buffer, so max_entry_bytes applies per entry while the
        // budget runs across all of them.
        switch (read_data(reader.get(), limits.max_entry_bytes, &budget, bytes)) {
        case DataResult::read:
            entry(name, std::move(bytes));
            break;
        case DataResult::too_large:
            entry_failed(name, collection_messages::entry_too_large(limits.max_entry_bytes));
            break;
        case DataResult::failed:
            entry_failed(name, collection_messages::broken_entry(error_of(reader.get())));
            break;
        case DataResult::fatal:
            throw InputError(collection_messages::broken_archive(error_of(reader.get())));
        }
    }
}

QByteArray gunzip(QByteArrayView gzip, qint64 max_bytes, InflateBudget *budget)
{
    if (!looks_like_gzip(gzip))
        throw InputError(collection_messages::broken_gzip(QString()));
    const ArchiveReader reader = new_reader();
    // The gzip filter with the raw format gives the inflated bytes as one entry. Checking that
    // filter 0 is gzip makes sure the bytes were inflated and not passed through unchanged by the
    // raw format.
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_raw(reader.get());
    archive_entry *header = nullptr;
    if (archive_read_open_memory(reader.get(), gzip.data(), std::size_t(gzip.size())) != ARCHIVE_OK ||
        archive_read_next_header(reader.get(), &header) != ARCHIVE_OK ||
        archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_GZIP)
        throw InputError(collection_messages::broken_gzip(error_of(reader.get())));

    QByteArray content;
    switch (read_data(reader.get(), max_bytes, budget, content)) {
    case DataResult::read:
        // The trailer can only be compared once all data is read; a stream that still inflates but
        // was changed or cut short is stopped here.
        if (!trailer_matches(gzip, content))
            throw InputError(collection_messages::broken_gzip(collection_messages::gzip_checksum()));
        return content;
    case DataResult::too_large:
        throw InputError(collection_messages::entry_too_large(max_bytes));
    case DataResult::failed:
    // Both read errors fall through to the one broken_gzip throw after the switch.
    case DataResult::fatal:
        break;
    }
    throw InputError(collection_messages::broken_gzip(error_of(reader.get())));
}

} // namespace recipe
