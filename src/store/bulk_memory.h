#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <string>
#include <vector>

// Memory for what reading a large store fills at once. On the virtual machines this program is
// measured on, the first touch of a fresh 4 KB page costs 10 to 100 microseconds, more than
// filling it: 100,000 names in separate allocations cost about 40 ms in page faults alone. Large
// arrays are therefore placed in memory advised for transparent huge pages (one fault per 2 MB),
// and the names of a store read at start-up share one such block.
namespace recipe {

// The size of a huge page, and of the allocations from which they are advised: an allocation of at
// least bulk_threshold is rounded up to whole huge pages. Measured there, a huge page is zeroed in
// 0.3 to 0.8 ms, while 256 KB in small pages take about as long in faults (1 MB takes 3 ms); so
// below that an allocation keeps its small pages, and the memory a huge page would leave unused.
inline constexpr std::size_t huge_page_size = std::size_t(2) << 20;
inline constexpr std::size_t bulk_threshold = std::size_t(256) << 10;

void *bulk_allocate(std::size_t bytes);
void bulk_deallocate(void *memory, std::size_t bytes) noexcept;

// A standard allocator that takes large arrays from bulk_allocate.
template<class T>
struct BulkAllocator {
    using value_type = T;

    BulkAllocator() = default;
    template<class U>
    explicit BulkAllocator(const BulkAllocator<U> &) noexcept
    { }

    T *allocate(std::size_t count) { return static_cast<T *>(bulk_allocate(count * sizeof(T))); }
    void deallocate(T *memory, std::size_t count) noexcept { bulk_deallocate(memory, count * sizeof(T)); }

    friend bool operator==(const BulkAllocator &, const BulkAllocator &) noexcept { return true; }
};

// `size` uninitialised bytes for a file read whole. From two huge pages on, they start at a
// huge-page boundary (the array's start is moved there, which costs no copy) in memory advised for
// huge pages: unaligned, the parts before the first and after the last boundary would fault page
// by page, which for a 10 MB file doubles the time its read takes.
QByteArray bulk_byte_array(qsizetype size);

template<class T>
using BulkVector = std::vector<T, BulkAllocator<T>>;
using BulkBytes = std::basic_string<char, std::char_traits<char>, BulkAllocator<char>>;

// Texts that live as long as the program: each is copied into one block and handed out as a
// QString that refers to it (QString::fromRawData), which costs no allocation per text. The
// QStrings, and any copies made of them, stay valid until the program ends; a change to one copies
// it first, as for any QString. Meant for the names of a store read at start-up, once per window:
// the block is never given back. For a room smaller than a huge page, and where the system
// offers no mapping of its own, each text is an ordinary QString.
class LastingTexts {
public:
    // Reserves room (address space only) for texts of at most `max_units` UTF-16 units in all.
    explicit LastingTexts(std::size_t max_units);
    // Gives back the room not used.
    ~LastingTexts();
    LastingTexts(const LastingTexts &) = delete;
    LastingTexts &operator=(const LastingTexts &) = delete;

    // text must fit in the room left.
    QString add(std::u16string_view text);

private:
    char16_t *block_ = nullptr;
    std::size_t reserved_bytes_ = 0;
    std::size_t used_ = 0; // units
};

} // namespace recipe
