#pragma once

#include <QList>
#include <QString>

class QSplitter;

namespace recipe {

// When the splitter is first shown, gives it the sizes the user last dragged it to, kept under
// `key` in the application's settings (QSettings), or the proportions `initial` when none are kept
// or they no longer fit the splitter. Every drag by the user is kept; sizes the program sets and
// the sizes a resized window gives are not.
void remember_splitter_sizes(QSplitter *splitter, const QString &key, const QList<int> &initial);

} // namespace recipe
