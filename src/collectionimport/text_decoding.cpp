/*
 * Turns raw bytes from another program's file into text. A leading UTF-8 byte-order mark is
 * dropped first. Bytes that pass the UTF-8 check are decoded as UTF-8, and anything else is mapped
 * byte by byte through Windows-1252, so every input yields text. The flag in the result tells the
 * caller which of the two was used.
 */
#include "text_decoding.h"

#include "utf8.h"

namespace recipe {

namespace {

// Windows-1252's bytes 0x80..0x9F; the rest agree with Latin-1.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QByteArrayView without_bom(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

} // namespace

bool is_utf8(QByteArrayView bytes)
{
    return !utf8::first_invalid_byte(bytes);
}

QString from_windows_1252(QByteArrayView bytes)
{
    // Each Windows-1252 byte becomes exactly one UTF-16 unit, so the string is sized once and
    // filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        // The cast makes bytes 0x80 and above compare as large values rather than negative chars
        // in the range test below.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? CP1252_HIGH[byte - 0x80] : char16_t(byte);
    }
    return text;
}

DecodedText decode_recipe_text(QByteArrayView bytes)
{
    bytes = without_bom(bytes);
    if (is_utf8(bytes))
        return {QString::fromUtf8(bytes), false};
    return {from_windows_1252(bytes), true};
}

} // namespace recipe
