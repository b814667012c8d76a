// The messages between the chart's thread and the indicator worker thread.
// Each is a plain value moved across; nothing in them is shared.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_model.h"
#include "app/module/utils/kline_chart/indicator/raw_model.h"

#include <QString>
#include <vector>

namespace qorvi::kline::indicator {

struct Request {
  // A random version-4 UUID, 36 characters with dashes, new per computation.
  QString id;
  QString symbol;
  // Name of the chart period, such as "day".
  QString type;
  // Oldest bar first.
  std::vector<RawModel> data;
  // Two charts of one security and period may differ in these; each keeps
  // its own history in the worker's cache.
  QString adjustment;
  QString phase;
  // Only the end of a list computed before: its first bar must find its
  // history in the cache.
  bool tail = false;

  // symbol + " -- " + type.
  [[nodiscard]] QString toString() const;
};

struct Response {
  QString id;
  QString symbol;
  QString type;
  // One per bar of the request, in its order: the values only, copied out of
  // the worker's nodes (which stay with its cache).
  std::vector<IndicatorValues> data;
};

struct Error {
  // The computation itself failed.
  static constexpr int kComputation = -1;
  // Anything else went wrong while the worker ran the request (or it did not
  // answer in time).
  static constexpr int kOther = -2;
  // A tail's history is not in the worker's cache: compute the whole list.
  static constexpr int kHistoryMissing = -3;

  QString id;
  QString symbol;
  QString type;
  int code = kOther;

  [[nodiscard]] QString toString() const;
};

}  // namespace qorvi::kline::indicator
