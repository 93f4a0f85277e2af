#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace recipe::utf8 {

namespace {

// Whether none of the sixteen bytes at p has its high bit set, that is all are ASCII.
bool sixteen_ascii(const char *p) noexcept
{
    std::uint64_t first;
    std::uint64_t second;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&second, p + 8, sizeof second);
    return ((first | second) & 0x8080808080808080u) == 0;
}

} // namespace

std::optional<qsizetype> first_invalid_byte(QByteArrayView bytes) noexcept
{
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *p = begin;
    while (p != end) {
        while (end - p >= 16 && sixteen_ascii(p))
            p += 16;
        // Byte by byte up to the next non-ASCII character, then through its sequence.
        while (p != end && static_cast<unsigned char>(*p) < 0x80)
            ++p;
        if (p == end)
            break;
        const Sequence sequence = decode_multibyte(p, end);
        if (sequence.length == 0)
            return p - begin;
        p += sequence.length;
    }
    return std::nullopt;
}

} // namespace recipe::utf8
