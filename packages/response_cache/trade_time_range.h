// Trading sessions of the markets, as the closed-market rule sees them: each
// session widened by 10 minutes on both sides, every day alike (weekdays and
// holidays are not considered). Times come from the injectable clock.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace qorvi::response_cache {

struct TradeTimeRange {
  int startHour = 0;
  int startMinute = 0;
  int startSecond = 0;
  int endHour = 0;
  int endMinute = 0;
  int endSecond = 0;
  QTimeZone zone;

  // t's own calendar date at the start (end) time in this range's zone, less
  // (plus) 10 minutes.
  [[nodiscard]] QDateTime start(const QDateTime& t) const;
  [[nodiscard]] QDateTime end(const QDateTime& t) const;
  // -1 before start, 1 after end, else 0 (both bounds belong to the range).
  [[nodiscard]] int inRange(const QDateTime& t) const;
};

// "us": America/New_York; "hk", "sh", "sz": Asia/Shanghai; codes compare
// without case. Any other code has no ranges.
[[nodiscard]] std::vector<TradeTimeRange> getTradeRange(const QString& market);
// False without a market; else whether t lies inside one of its ranges.
[[nodiscard]] bool inMarket(const std::optional<QString>& market, const QDateTime& t);
// Now in America/New_York for "us", else in Asia/Shanghai.
[[nodiscard]] QDateTime nowDate(const std::optional<QString>& market = std::nullopt);

}  // namespace qorvi::response_cache
