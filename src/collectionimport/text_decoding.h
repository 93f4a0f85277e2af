#pragma once

#include <QByteArrayView>
#include <QString>

namespace recipe {

// Text from another program's file: strict UTF-8 when the bytes are UTF-8 (a byte-order mark is
// dropped), otherwise Windows-1252, the usual encoding of old recipe archives written on Windows.
// Windows-1252 maps every byte to a character (the five bytes it leaves undefined read as the C1
// controls of the same value, as browsers read them), so decoding never fails.
struct DecodedText {
    QString text;
    bool windows_1252 = false;
};
DecodedText decode_recipe_text(QByteArrayView bytes);

// Whether the bytes are valid UTF-8 (a byte-order mark allowed).
bool is_utf8(QByteArrayView bytes);

QString from_windows_1252(QByteArrayView bytes);

} // namespace recipe
