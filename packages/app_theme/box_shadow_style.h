// A soft drop shadow as the style tables give it: colour, offset, blur and
// spread in logical pixels. The painting helpers draw it.
#pragma once

#include <QColor>
#include <QPointF>

namespace qorvi::theme {

struct BoxShadow {
  QColor color;
  QPointF offset;
  qreal blurRadius = 0;
  qreal spreadRadius = 0;
};

}  // namespace qorvi::theme
