#pragma once

#include "store_location.h" // DEFAULT_FILE, the store file's name

#include <QString>

namespace recipe {

// The main window's title, the editor side's heading and the title of every message box.
inline const QString APP_TITLE = QStringLiteral("Pellimor's Recipe Scaler");

} // namespace recipe
