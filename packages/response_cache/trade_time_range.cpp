#include "response_cache/trade_time_range.h"

#include "clock/clock.h"

namespace qorvi::response_cache {

namespace {

constexpr qint64 kWideningSeconds = 10 * 60;

bool isUs(const QString& market) { return market.compare(QLatin1String("us"), Qt::CaseInsensitive) == 0; }

QDateTime at(const QDateTime& t, int hour, int minute, int second, const QTimeZone& zone) {
  return QDateTime(t.date(), QTime(hour, minute, second), zone);
}

}  // namespace

QDateTime TradeTimeRange::start(const QDateTime& t) const {
  return at(t, startHour, startMinute, startSecond, zone).addSecs(-kWideningSeconds);
}

QDateTime TradeTimeRange::end(const QDateTime& t) const {
  return at(t, endHour, endMinute, endSecond, zone).addSecs(kWideningSeconds);
}

int TradeTimeRange::inRange(const QDateTime& t) const {
  if (t < start(t)) {
    return -1;
  }
  if (t > end(t)) {
    return 1;
  }
  return 0;
}

std::vector<TradeTimeRange> getTradeRange(const QString& market) {
  const QString code = market.toLower();
  if (code == QLatin1String("hk")) {
    const QTimeZone zone = clock::timeZone(clock::kShanghai);
    return {{9, 0, 0, 12, 0, 0, zone}, {13, 0, 0, 16, 10, 0, zone}};
  }
  if (code == QLatin1String("sh") || code == QLatin1String("sz")) {
    const QTimeZone zone = clock::timeZone(clock::kShanghai);
    return {{9, 15, 0, 11, 30, 0, zone}, {13, 0, 0, 15, 0, 0, zone}};
  }
  if (code == QLatin1String("us")) {
    return {{4, 0, 0, 20, 0, 0, clock::timeZone(clock::kNewYork)}};
  }
  return {};
}

bool inMarket(const std::optional<QString>& market, const QDateTime& t) {
  if (!market) {
    return false;
  }
  for (const TradeTimeRange& range : getTradeRange(*market)) {
    if (range.inRange(t) == 0) {
      return true;
    }
  }
  return false;
}

QDateTime nowDate(const std::optional<QString>& market) {
  const bool us = market && isUs(*market);
  return clock::defaultClock().nowIn(us ? clock::kNewYork : clock::kShanghai);
}

}  // namespace qorvi::response_cache
