#pragma once

#include <QByteArray>
#include <QString>

// Files as the store tests set them up and look at them; a failure fails the running test.

// Writes bytes over the file in place, as an editor that does not replace its file would.
void write_file(const QString &path, const QByteArray &bytes);
// As a sync tool puts a newer copy in place: a new file renamed over the old one.
void replace_file(const QString &path, const QByteArray &bytes);
// The file's bytes, or "<unreadable>" when it cannot be opened.
QByteArray read_file(const QString &path);
