#include "json_skip.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace recipe::json_skip {

namespace {

constexpr std::size_t block_size = 64;

// One bit per byte of a 64-byte block, the first byte in the lowest bit.
struct BlockBits {
    std::uint64_t quote = 0;
    std::uint64_t backslash = 0;
    std::uint64_t opening = 0; // '[' or '{'
    std::uint64_t closing = 0; // ']' or '}'
};

// Setting bit 0x20 turns '[' into '{' and ']' into '}' and no other byte into either, so one
// comparison finds both kinds of a bracket.
BlockBits classify(const char *p) noexcept
{
    BlockBits bits;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i opening = _mm_set1_epi8('{');
    const __m128i closing = _mm_set1_epi8('}');
    const __m128i case_bit = _mm_set1_epi8(0x20);
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + std::ptrdiff_t{16} * part));
        const __m128i folded = _mm_or_si128(bytes, case_bit);
        const auto mask = [](__m128i equal) { return std::uint64_t(std::uint32_t(_mm_movemask_epi8(equal))); };
        const int shift = 16 * part;
        bits.quote |= mask(_mm_cmpeq_epi8(bytes, quote)) << shift;
        bits.backslash |= mask(_mm_cmpeq_epi8(bytes, backslash)) << shift;
        bits.opening |= mask(_mm_cmpeq_epi8(folded, opening)) << shift;
        bits.closing |= mask(_mm_cmpeq_epi8(folded, closing)) << shift;
    }
#else
    for (std::size_t i = 0; i < block_size; ++i) {
        const char c = p[i];
        const char folded = char(c | 0x20);
        const std::uint64_t bit = std::uint64_t(1) << i;
        bits.quote |= c == '"' ? bit : 0;
        bits.backslash |= c == '\\' ? bit : 0;
        bits.opening |= folded == '{' ? bit : 0;
        bits.closing |= folded == '}' ? bit : 0;
    }
#endif
    return bits;
}

// The bytes escaped by a backslash: the one after each backslash that is not itself escaped.
// carried: in, whether the block's first byte is escaped by the block before; out, the same for
// the next block. Backslashes are rare outside escapes of non-ASCII text, so they are walked one by one.
std::uint64_t escaped_bytes(std::uint64_t backslashes, std::uint64_t &carried) noexcept
{
    std::uint64_t escaped = carried;
    carried = 0;
    for (std::uint64_t escaping = backslashes & ~escaped; escaping != 0; escaping &= ~escaped) {
        const int at = std::countr_zero(escaping);
        escaping &= escaping - 1;
        if (at == 63)
            carried = 1;
        else
            escaped |= std::uint64_t(2) << at;
    }
    return escaped;
}

// The number of bits set. std::popcount becomes a library call where the processor's instruction
// is not assumed (the baseline x86-64 build), which costs more than counting here.
int bits_set(std::uint64_t bits) noexcept
{
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((bits * 0x0101010101010101u) >> 56);
}

// Bit i set when an odd number of the bits 0..i are set: from an opening quotation mark up to,
// not including, its closing one.
std::uint64_t prefix_xor(std::uint64_t bits) noexcept
{
    for (int shift = 1; shift < 64; shift *= 2)
        bits ^= bits << shift;
    return bits;
}

} // namespace

const char *container_end(const char *begin, const char *end) noexcept
{
    std::uint64_t in_string = 0; // all ones when the block before ended inside a string
    std::uint64_t escape_carried = 0;
    long depth = 0;
    char last_block[block_size];
    for (const char *block = begin; block < end; block += block_size) {
        const char *bytes = block;
        if (std::size_t(end - block) < block_size) {
            // Spaces after the end: they open, close and escape nothing.
            std::memset(last_block, ' ', block_size);
            std::memcpy(last_block, block, std::size_t(end - block));
            bytes = last_block;
        }
        const BlockBits bits = classify(bytes);
        const std::uint64_t escaped =
            bits.backslash != 0 || escape_carried != 0 ? escaped_bytes(bits.backslash, escape_carried) : 0;
        const std::uint64_t strings = prefix_xor(bits.quote & ~escaped) ^ in_string;
        in_string = std::uint64_t(std::int64_t(strings) >> 63);
        const std::uint64_t opening = bits.opening & ~strings;
        const std::uint64_t closing = bits.closing & ~strings;
        const int closed = bits_set(closing);
        if (closed < depth) { // the depth cannot come down to 0 in this block
            depth += bits_set(opening) - closed;
            continue;
        }
        for (std::uint64_t brackets = opening | closing; brackets != 0; brackets &= brackets - 1) {
            const int at = std::countr_zero(brackets);
            if ((opening >> at) & 1) {
                ++depth;
            } else if (--depth == 0) {
                return block + at + 1;
            }
        }
    }
    return nullptr;
}

} // namespace recipe::json_skip
