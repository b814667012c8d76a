// The chart actions that come from outside its drawing surface: the zoom
// steps of the buttons, keys and the owner's controller, the default view,
// the cross line moved one bar by the arrow keys, and when to load older bars.
#pragma once

#include <QCoro/QCoroTask>
#include <utility>

namespace qorvi::kline {

class KLineActionController {
public:
  virtual ~KLineActionController() = default;

  // Narrows the window by 3 slots on each free side.
  virtual void zoomIn() = 0;
  // Widens it by 3.
  virtual void zoomOut() = 0;
  // The default view at scale 1.
  virtual void recoverZoom() = 0;
  virtual void crossLineMoveLeft() = 0;
  virtual void crossLineMoveRight() = 0;
  // Loads older bars when the window nears the oldest one; one at a time.
  virtual QCoro::Task<void> handleLoadMore() = 0;
  // The window clamped to the bar list, as (end, start).
  [[nodiscard]] virtual std::pair<int, int> getStartEndIndex() const = 0;
  [[nodiscard]] virtual double elementWidth() const = 0;
  [[nodiscard]] virtual double yAxisWidth() const = 0;
  // The bar index under x (without the y-axis width) for slot width w; -1
  // when w is not a usable width.
  [[nodiscard]] virtual int xIndexInData(double x, double w) const = 0;
};

}  // namespace qorvi::kline
