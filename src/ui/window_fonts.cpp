/*
 * Builds the window's fonts: a bold sans-serif heading at a given point size, and an 11-point
 * fixed-pitch font for output.
 */
#include "window_fonts.h"

#include <QStringList>

namespace recipe {

QFont heading_font(int point_size)
{
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("sans-serif")});
    // The style hint picks a matching face when neither family is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(point_size);
    font.setBold(true);
    return font;
}

QFont output_font()
{
    QFont font;
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(11);
    return font;
}

} // namespace recipe
