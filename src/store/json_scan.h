#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Byte tests of the store's JSON reader; the word-at-a-time ones carry most of a store's bytes.
namespace recipe::json_scan {

inline bool is_space(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool is_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

inline int hex_value(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether any of the 8 bytes at p ends a plain ASCII run in a string: a quotation mark, a
// backslash, a control character, DEL or a byte beyond ASCII. Word-at-a-time zero-byte tests; only the
// yes/no answer is exact, which is all the caller needs before it looks byte by byte.
inline bool has_special_byte(const char *p) noexcept
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t quote = word ^ (ones * '"');
    const std::uint64_t backslash = word ^ (ones * '\\');
    const std::uint64_t del = word ^ (ones * 0x7F);
    const std::uint64_t below_space = (word - ones * 0x20) & ~word;
    const std::uint64_t matches = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) | ((del - ones) & ~del);
    return ((below_space | matches) & high) != 0 || (word & high) != 0;
}

// The first byte from p on that is no space, eight at a time.
inline const char *skip_indentation(const char *p, const char *end) noexcept
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t spaces = 0x2020202020202020u;
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (word != spaces)
                return p + std::countr_zero(word ^ spaces) / 8;
            p += 8;
        }
    }
    while (p != end && *p == ' ')
        ++p;
    return p;
}

} // namespace recipe::json_scan
