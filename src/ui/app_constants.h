#pragma once

#include "store_location.h" // DEFAULT_FILE, the store file's name

#include <QCoreApplication>
#include <QString>

namespace recipe {

// The main window's title, the editor side's heading and the title of every message box.
// Marked for translation; the program ships none, so it is the text itself.
inline const QString APP_TITLE = QString::fromUtf8(QT_TRANSLATE_NOOP("RecipeScalerApp", "Pellimor's Recipe Scaler"));

} // namespace recipe
