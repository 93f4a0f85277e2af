#pragma once

#include <QString>

namespace recipe {

// The main window's title, the editor side's heading and the title of every message box.
inline const QString APP_TITLE = QStringLiteral("Pellimor's Recipe Scaler");
inline const QString DEFAULT_FILE = QStringLiteral("recipes.json");

} // namespace recipe
