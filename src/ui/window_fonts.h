#pragma once

#include <QFont>

namespace recipe {

// The window's fonts are Windows fonts; elsewhere the desktop's sans-serif and monospace stand in.
QFont heading_font(int point_size);
QFont output_font();

} // namespace recipe
