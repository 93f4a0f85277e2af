#pragma once

class QWidget;

namespace recipe {

// A width that shows about `characters` average characters of the widget's font, frame included.
int text_width_for(const QWidget *widget, int characters);

// The height of `lines` lines of the widget's font.
int text_height_for(const QWidget *widget, int lines);

} // namespace recipe
