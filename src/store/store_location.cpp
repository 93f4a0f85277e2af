#include "store_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <fcntl.h>

namespace recipe {

namespace {

// access() judges with the real user's rights, and for root with every permitted capability; the
// effective ones are what a save will meet.
bool may_write_into(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    return QFileInfo(folder).isDir() && ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

StoreLocation choose_store_location(const QString &program_dir, const QString &user_data_dir)
{
    const QString beside_program = QDir(program_dir).absoluteFilePath(DEFAULT_FILE);
    if (QFileInfo::exists(beside_program) || may_write_into(program_dir))
        return {beside_program, MissingFolder::fail};
    return {QDir(user_data_dir).absoluteFilePath(DEFAULT_FILE), MissingFolder::create};
}

} // namespace recipe
