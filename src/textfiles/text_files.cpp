#include "text_files.h"

#include "utf8.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

namespace recipe {

QString read_utf8_text_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(file.errorString());
    file.close();
    if (const std::optional<qsizetype> bad = utf8::first_invalid_byte(bytes)) {
        // The library's one sentence of its own; every other failure is the system's description.
        throw FileError(QCoreApplication::translate("TextFiles",
                                                    "The file is not UTF-8 text: byte 0x%1 at position %2 cannot be "
                                                    "decoded.")
                            .arg(QStringLiteral("%1").arg(static_cast<unsigned char>(bytes[*bad]), 2, 16, QChar(u'0')),
                                 QString::number(*bad)));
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

void write_file(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Where no temporary file can be created beside the target, write the target in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(file.errorString());
}

void write_utf8_text_file(const QString &path, const QString &text)
{
    write_file(path, with_native_line_endings(text).toUtf8());
}

} // namespace recipe
