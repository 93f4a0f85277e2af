/*
 * Serves large allocations from memory advised for transparent huge pages on Linux; elsewhere
 * every function falls back to ordinary allocation. bulk_allocate and bulk_deallocate pick their
 * path by byte count alone, so a release must pass the same count as its allocation.
 * bulk_byte_array aligns a QByteArray's start to a huge page. LastingTexts copies texts into one
 * mapped block and hands out QStrings that point into it.
 */
#include "bulk_memory.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#define RECIPE_SCALER_HUGE_PAGES 1
#endif

namespace recipe {

namespace {

std::size_t rounded_up(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

void *bulk_allocate(std::size_t bytes)
{
    // Below the threshold the memory comes from operator new, and bulk_deallocate makes the same
    // test to choose operator delete.
    if (bytes < bulk_threshold)
        return ::operator new(bytes);
    // Aligned to a huge page and a whole number of them, so that every page of it can be one.
    const std::size_t size = rounded_up(bytes, huge_page_size);
    // aligned_alloc needs the size to be a multiple of the alignment, which the rounding ensures:
    // 300 KB becomes 2 MB.
    void *memory = std::aligned_alloc(huge_page_size, size);
    if (!memory)
        throw std::bad_alloc();
#ifdef RECIPE_SCALER_HUGE_PAGES
    madvise(memory, size, MADV_HUGEPAGE); // only a hint: without it the pages are small
#endif
    return memory;
}

void bulk_deallocate(void *memory, std::size_t bytes) noexcept
{
    if (bytes < bulk_threshold)
        ::operator delete(memory);
    else
        std::free(memory);
}

QByteArray bulk_byte_array(qsizetype size)
{
#ifdef RECIPE_SCALER_HUGE_PAGES
    const auto huge_page = qsizetype(huge_page_size);
    if (size >= 2 * huge_page) {
        // One extra huge page, so that size bytes are still left after skipping up to a boundary.
        QByteArray bytes(size + huge_page, Qt::Uninitialized);
        const auto address = qsizetype(reinterpret_cast<std::uintptr_t>(bytes.constData()));
        // With address % 2 MB at 4 KB, 2 MB - 4 KB are skipped; an aligned start skips 0, thanks
        // to the outer modulo.
        const qsizetype skipped = (huge_page - address % huge_page) % huge_page;
        const auto page = qsizetype(sysconf(_SC_PAGESIZE));
        // The advised length is cut down to whole small pages.
        madvise(bytes.data() + skipped, std::size_t((bytes.size() - skipped) / page * page), MADV_HUGEPAGE);
        bytes.remove(0, skipped); // Qt moves the start of an unshared array instead of its bytes
        bytes.truncate(size);
        return bytes;
    }
#endif
    return QByteArray(size, Qt::Uninitialized);
}

#ifdef RECIPE_SCALER_HUGE_PAGES

LastingTexts::LastingTexts(std::size_t max_units)
{
    // Below 1,048,576 units no block is mapped, and add returns ordinary QString copies.
    if (max_units * sizeof(char16_t) < huge_page_size)
        return; // few texts: ordinary QStrings cost little, and their memory is given back
    // One extra huge page, so that the block can start at a huge-page boundary.
    reserved_bytes_ = rounded_up(std::max<std::size_t>(max_units, 1) * sizeof(char16_t), huge_page_size);
    const std::size_t mapped = reserved_bytes_ + huge_page_size;
    // MAP_NORESERVE reserves address space only; pages are taken when first written.
    void *memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    auto *const start = static_cast<char *>(memory);
    const auto address = std::uintptr_t(start);
    // The head before the first boundary and the tail past reserved_bytes_ are unmapped, leaving a
    // block that starts on a huge page.
    char *const aligned = start + (rounded_up(address, huge_page_size) - address);
    if (aligned != start)
        munmap(start, std::size_t(aligned - start));
    const std::size_t after = std::size_t(start + mapped - (aligned + reserved_bytes_));
    if (after != 0)
        munmap(aligned + reserved_bytes_, after);
    madvise(aligned, reserved_bytes_, MADV_HUGEPAGE);
    block_ = reinterpret_cast<char16_t *>(aligned);
}

LastingTexts::~LastingTexts()
{
    if (!block_)
        return;
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    // The used part, rounded up to a small page, stays mapped because the QStrings from add still
    // point into it.
    const std::size_t kept = rounded_up(used_ * sizeof(char16_t), page);
    if (kept < reserved_bytes_)
        munmap(reinterpret_cast<char *>(block_) + kept, reserved_bytes_ - kept);
}

QString LastingTexts::add(std::u16string_view text)
{
    if (!block_)
        return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
    // No room check here: the caller keeps the total within max_units.
    char16_t *const at = block_ + used_;
    std::memcpy(at, text.data(), text.size() * sizeof(char16_t));
    used_ += text.size();
    return QString::fromRawData(reinterpret_cast<const QChar *>(at), qsizetype(text.size()));
}

#else

LastingTexts::LastingTexts(std::size_t) { }

LastingTexts::~LastingTexts() = default;

QString LastingTexts::add(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

#endif

} // namespace recipe
