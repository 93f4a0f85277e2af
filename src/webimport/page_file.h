#pragma once

#include <QByteArray>
#include <QString>

namespace recipe {

// The bytes of a saved web page. Raises InputError with the system's description when the file
// cannot be read, when it is no regular file (a folder, a FIFO, a device: nothing is opened), and
// when it is larger than MAX_PAGE_BYTES (checked before anything is read).
QByteArray read_page_file(const QString &path);

} // namespace recipe
