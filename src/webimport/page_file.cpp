#include "page_file.h"

#include "input_error.h"
#include "web_page_limit.h"
#include "webimport_messages.h"

#include <QFile>
#include <QFileInfo>

namespace recipe {

QByteArray read_page_file(const QString &path)
{
    // Opening a FIFO would wait for a writer for ever, and a device may never end: only a regular
    // file (or a link to one) is read.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw InputError(webimport_messages::not_a_regular_file());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(file.errorString());
    if (file.size() > MAX_PAGE_BYTES)
        throw InputError(webimport_messages::page_too_large());
    // A file that grows while it is read still stops at the limit, one byte past it to notice.
    QByteArray bytes = file.read(MAX_PAGE_BYTES + 1);
    if (file.error() != QFileDevice::NoError)
        throw InputError(file.errorString());
    if (bytes.size() > MAX_PAGE_BYTES)
        throw InputError(webimport_messages::page_too_large());
    return bytes;
}

} // namespace recipe
