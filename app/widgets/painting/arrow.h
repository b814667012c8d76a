// The small filled rise/fall arrow of quote cells and status lines.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace qorvi::painting {

// A triangle filling `box`, its point up when `up`, else down.
void paintArrow(QPainter& p, const QRectF& box, bool up, const QColor& color);

}  // namespace qorvi::painting
