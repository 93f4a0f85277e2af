#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace recipe::testing {

// Archives made in memory for the tests, the benchmark and the fuzzers' seeds, with libarchive.
struct ArchiveFile {
    QString name; // written as given, '../' and '/' included
    QByteArray bytes;
};

// A zip of the files in order, each deflated (or stored, when deflate is false).
QByteArray zip_of(const std::vector<ArchiveFile> &files, bool deflate = true);
// One gzip stream of the bytes.
QByteArray gzip_of(QByteArrayView bytes);

} // namespace recipe::testing
