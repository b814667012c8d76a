// Asks for more rows when a table's body is scrolled down to within the load
// distance of its end: the first request passes, then requests are dropped
// for 500 ms (on the injectable clock). Scrolling up never asks.
#pragma once

#include "app/core/utils/throttle.h"

#include <QObject>
#include <functional>

namespace qorvi::table {

class GridView;

class TableLoadMoreContainer final : public QObject {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kThrottle{500};

  TableLoadMoreContainer(GridView* view, std::function<void()> onLoadMore, qreal threshold = 50,
                         clock::Clock& clock = clock::defaultClock());

private:
  void scrolled(int offset);

  GridView* _view;
  std::function<void()> _onLoadMore;
  qreal _threshold;
  core::Throttle _throttle;
  int _lastOffset = 0;
};

}  // namespace qorvi::table
