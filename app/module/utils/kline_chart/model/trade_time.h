// The trading sessions of a market on one day, and the snapping of a quote
// time into them. Times are naive wall times of the market (see klineTime).
#pragma once

#include "app/module/utils/kline_chart/model/kline_enums.h"

#include <QDateTime>
#include <vector>

namespace qorvi::kline {

struct TimeRange {
  QDateTime start;
  QDateTime end;
};

class TradeTime final {
public:
  // The sessions on `reference`'s date; a half day shortens them.
  TradeTime(KlineMarket market, QDateTime reference, bool halfDay = false);

  [[nodiscard]] KlineMarket market() const { return _market; }
  [[nodiscard]] const QDateTime& reference() const { return _reference; }
  [[nodiscard]] const std::vector<TimeRange>& timeRanges() const { return _timeRanges; }

  // Clamps `time` into the session the reference time lies in (both ends
  // inclusive); unchanged when the reference is outside every session.
  [[nodiscard]] QDateTime normalizeTime(const QDateTime& time) const;
  // When `time`'s hour and minute close a session on the reference date: the
  // start of the next session (the first one after the last); else `time`.
  [[nodiscard]] QDateTime normalizeStartTime(const QDateTime& time) const;

private:
  KlineMarket _market;
  QDateTime _reference;
  std::vector<TimeRange> _timeRanges;
};

}  // namespace qorvi::kline
