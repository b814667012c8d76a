// What the chart's pointer handlers hand to its view model: where a pointer
// went down, where a drag moved to, where the mouse hovers. Positions are in
// the chart surface's own pixels.
#pragma once

#include <QPointF>
#include <optional>

namespace qorvi::kline {

struct TapDownDetails {
  QPointF localPosition;
  QPointF globalPosition;
};

struct TapUpDetails {
  QPointF localPosition;
};

struct DragUpdateDetails {
  QPointF localPosition;
  QPointF globalPosition;
  // Movement since the previous update.
  QPointF delta;
  // The movement along the drag's own axis; none for a free drag.
  std::optional<double> primaryDelta;
  // Milliseconds on the monotonic clock.
  qint64 timeMs = 0;
};

// The mouse position the cross line follows.
struct LongPressMoveUpdateDetails {
  QPointF localPosition;
};

}  // namespace qorvi::kline
