#pragma once

#include <QByteArrayView>

#include <optional>
#include <string>

// The one home of UTF-8 in the program: every check of bytes as UTF-8 and every encoding of code
// points into UTF-8 goes through here.
//
// Checking is strict: a sequence is well-formed only in its shortest form, never encodes a
// surrogate (U+D800..U+DFFF) and never goes beyond U+10FFFF. The lead byte alone fixes the length;
// its first continuation byte carries the extra limits.
namespace recipe::utf8 {

// A decoded sequence; length 0 when the bytes are not well-formed.
struct Sequence {
    char32_t code_point = 0;
    int length = 0;
};

// Decodes the sequence that starts at p, a byte of 0x80 or more, and ends before end (p < end).
// Length 0 when the lead byte starts no sequence, a continuation byte is out of its range, or the
// sequence is cut short by end. Inline: the store's reader calls it for every non-ASCII character.
inline Sequence decode_multibyte(const char *p, const char *end) noexcept
{
    const auto byte = [p](int i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0xC2 || lead > 0xF4)
        return {}; // a continuation byte, a lead of overlong forms only, or beyond U+10FFFF
    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code_point = lead & (0x7F >> length);
    unsigned char low = 0x80; // bounds of the first continuation byte
    unsigned char high = 0xBF;
    switch (lead) {
    case 0xE0:
    case 0xF0:
        low = lead == 0xE0 ? 0xA0 : 0x90; // below are the overlong forms
        break;
    case 0xED:
        high = 0x9F; // beyond are the surrogates
        break;
    case 0xF4:
        high = 0x8F; // beyond is past U+10FFFF
        break;
    default:
        break;
    }
    if (end - p < length)
        return {};
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return {};
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return {code_point, length};
}

// The offset of the first byte where no well-formed sequence starts (a stray continuation byte,
// a byte that leads nothing, or a lead whose sequence is ill-formed or cut short by the end);
// nullopt when all the bytes are UTF-8. A byte-order mark is an ordinary character here. ASCII
// runs are checked sixteen bytes at a time.
std::optional<qsizetype> first_invalid_byte(QByteArrayView bytes) noexcept;

// Appends the code point (at most U+10FFFF) in one to four bytes to a byte string (std::string,
// QByteArray). A surrogate code point is encoded like any other, as WTF-8 does, so that bytes
// compare as the code points do; callers that must write well-formed UTF-8 pass none.
template<class Bytes>
void append(Bytes &out, char32_t code_point)
{
    const char32_t c = code_point;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace recipe::utf8
