#include "page_file.h"

#include "input_error.h"
#include "page_recipe.h"

#include <QFile>

namespace recipe {

QByteArray read_page_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(file.errorString());
    if (file.size() > MAX_PAGE_BYTES)
        throw InputError(QStringLiteral("The page is larger than 10 MB."));
    // A file that grows while it is read still stops at the limit, one byte past it to notice.
    QByteArray bytes = file.read(MAX_PAGE_BYTES + 1);
    if (file.error() != QFileDevice::NoError)
        throw InputError(file.errorString());
    if (bytes.size() > MAX_PAGE_BYTES)
        throw InputError(QStringLiteral("The page is larger than 10 MB."));
    return bytes;
}

} // namespace recipe
