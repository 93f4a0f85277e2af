#include "widget_sizes.h"

#include <QFontMetrics>
#include <QWidget>

namespace recipe {

namespace {
// Room for a frame and the text margins of an entry or text area.
constexpr int FRAME_ALLOWANCE = 12;
} // namespace

int text_width_for(const QWidget *widget, int characters)
{
    return characters * QFontMetrics(widget->font()).averageCharWidth() + FRAME_ALLOWANCE;
}

int text_height_for(const QWidget *widget, int lines)
{
    return lines * QFontMetrics(widget->font()).lineSpacing() + FRAME_ALLOWANCE;
}

} // namespace recipe
