#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <stdexcept>

namespace recipe {

// A text file that could not be read or written. message() is the system's description.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    { }

    const QString &message() const noexcept { return message_; }

private:
    QString message_;
};

// The offset of the first byte that is not part of well-formed UTF-8 (overlong forms, surrogates
// and code points beyond U+10FFFF included), or nullopt when every byte is.
std::optional<qsizetype> first_invalid_utf8_byte(QByteArrayView bytes) noexcept;

// Reads the whole file as strict UTF-8. A byte-order mark stays in the text as U+FEFF and line
// endings stay as written. Throws FileError.
QString read_utf8_text_file(const QString &path);

// Each line feed becomes the platform's line ending (CR LF on Windows); nothing is added at the end.
QString with_native_line_endings(const QString &text);

// Replaces the file with the text as UTF-8 without a byte-order mark, in native line endings.
// Throws FileError.
void write_utf8_text_file(const QString &path, const QString &text);

} // namespace recipe
