// One input bar of the indicator computation: the six numbers the workers
// read, copied out of the chart's bar so that nothing of the chart crosses
// into the worker thread.
#pragma once

#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <QDateTime>

namespace qorvi::kline::indicator {

struct RawModel {
  QDateTime time;
  double volume = kNaN;
  // Meaningful for time-sharing points; NaN for candles.
  double price = kNaN;
  double close = kNaN;
  double low = kNaN;
  double high = kNaN;
};

}  // namespace qorvi::kline::indicator
