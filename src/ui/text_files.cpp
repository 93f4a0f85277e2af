/*
 * Reads and writes whole text files as UTF-8, reporting every failure as a FileError.
 * first_invalid_utf8_byte checks the bytes strictly, and read_utf8_text_file uses it to reject a
 * file at its first bad byte, naming that byte and its offset, before any decoding. A leading
 * byte-order mark survives reading as U+FEFF. Writing turns line feeds into the platform's endings
 * and goes through QSaveFile, so the file counts as written only once commit() succeeds.
 */
#include "text_files.h"

#include <QFile>
#include <QSaveFile>

namespace recipe {

std::optional<qsizetype> first_invalid_utf8_byte(QByteArrayView bytes) noexcept
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // For example, E0 9F BF would be an overlong form of U+07FF, so after E0 the second byte
        // must be at least 0xA0. ED A0 80 is a surrogate, which is why ED caps it at 0x9F. F4 90
        // 80 80 lies beyond U+10FFFF, which is why F4 caps it at 0x8F.
        unsigned char low = 0x80; // bounds of the second byte exclude overlongs, surrogates and > U+10FFFF
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Lone continuation bytes (0x80 to 0xBF), the overlong two-byte leads C0 and C1, and
            // 0xF5 to 0xFF all end here.
            return i;
        }
        // A sequence cut short by the end of the data is reported at its lead byte's offset, not
        // at the end.
        if (i + 1 >= size || data[i + 1] < low || data[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if (i + k >= size || data[i + k] < 0x80 || data[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

QString read_utf8_text_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(file.errorString());
    file.close();
    // The byte is printed as two lowercase hex digits: a 0xC0 at offset 5 reads "byte 0xc0 at
    // position 5".
    if (const auto bad = first_invalid_utf8_byte(bytes)) {
        throw FileError(QStringLiteral("The file is not UTF-8 text: byte 0x%1 at position %2 cannot be decoded.")
                            .arg(static_cast<unsigned char>(bytes[*bad]), 2, 16, QChar(u'0'))
                            .arg(*bad));
    }
    // QString::fromUtf8 drops a leading byte-order mark; the text must keep it.
    static constexpr char bom[] = "\xef\xbb\xbf";
    if (bytes.startsWith(bom))
        return QChar(u'\ufeff') + QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    return QString::fromUtf8(bytes);
}

QString with_native_line_endings(const QString &text)
{
#ifdef Q_OS_WIN
    QString native = text;
    native.replace(u'\n', QStringLiteral("\r\n"));
    return native;
#else
    return text;
#endif
}

void write_utf8_text_file(const QString &path, const QString &text)
{
    QSaveFile file(path);
    // Where no temporary file can be created beside the target, write the target in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(file.errorString());
    const QByteArray bytes = with_native_line_endings(text).toUtf8();
    // A short write or a failed commit throws. With a temporary file, the target keeps its old
    // content until commit() renames the new one over it.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(file.errorString());
}

} // namespace recipe
