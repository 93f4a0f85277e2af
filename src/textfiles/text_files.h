#pragma once

#include "user_facing_error.h"

#include <QByteArray>
#include <QString>

namespace recipe {

// A text file that could not be read or written. message() is the system's description, or for a
// file that is no UTF-8 text, which byte could not be decoded where.
class FileError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
};

// Reads the whole file as strict UTF-8. A byte-order mark stays in the text as U+FEFF and line
// endings stay as written. Throws FileError.
QString read_utf8_text_file(const QString &path);

// Each line feed becomes the platform's line ending (CR LF on Windows); nothing is added at the end.
QString with_native_line_endings(const QString &text);

// Replaces the file with the bytes through a temporary file beside it, every byte checked, or in
// place where no temporary file can be made there. Throws FileError.
void write_file(const QString &path, const QByteArray &bytes);

// Replaces the file with the text as UTF-8 without a byte-order mark, in native line endings.
// Throws FileError.
void write_utf8_text_file(const QString &path, const QString &text);

} // namespace recipe
