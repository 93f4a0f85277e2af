/*
 * Implements the file helpers with QFile and QSaveFile. Failed opens and short writes are reported
 * through QVERIFY and QCOMPARE, while read_file reports nothing and returns a marker instead.
 */
#include "test_files.h"

#include <QFile>
#include <QSaveFile>
#include <QTest>

void write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void replace_file(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // commit() moves the written temporary file over path, so a reader sees either the old bytes
    // or the new ones.
    QVERIFY(file.commit());
}

QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
