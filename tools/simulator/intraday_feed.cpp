#include "simulator/intraday_feed.h"

#include "clock/clock.h"

namespace qorvi::sim {

namespace {

double price(qint64 thousandths) { return static_cast<double>(thousandths) / 1000.0; }

QString wireTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The market's clock time as a date-time without a zone, as the model labels minutes.
QDateTime marketClock(const Security& s, const QDateTime& nowUtc) {
  const QDateTime local = nowUtc.toTimeZone(clock::timeZone(Universe::zoneOf(s.exchange)));
  return QDateTime(local.date(), local.time());
}

QDate tradingDayBefore(QDate day) {
  QDate prev = day.addDays(-1);
  while (!Universe::isTradingDay(prev)) prev = prev.addDays(-1);
  return prev;
}

}  // namespace

Json miniTrendJson(const Universe& universe, const Security& s, const QDateTime& nowUtc) {
  const QDateTime now = marketClock(s, nowUtc);
  QDate day = now.date();
  std::optional<QDateTime> until;
  QTime firstOpen;
  for (const Universe::Session& p : Universe::sessions(s.exchange, universe.isHalfDay(s.exchange, day))) {
    if (p.kind == 1) {
      firstOpen = p.open;
      break;
    }
  }
  if (Universe::isTradingDay(day) && now.time() > firstOpen) {
    until = now;
  } else {
    day = tradingDayBefore(day);
  }
  const auto prev = universe.bar(s.symbol, tradingDayBefore(day));
  const qint64 preClose = prev ? prev->close : s.basePrice;
  Json trends = Json::array();
  for (const IntradayBar& b : universe.intradayBars(s.symbol, day, kMiniMinutes, until, {1})) {
    trends.push_back({{"time", wireTime(b.end).toStdString()},
                      {"price", price(b.close)},
                      {"change", price(b.close - preClose)}});
  }
  return Json{{"symbol", s.symbol.toStdString()}, {"preClose", price(preClose)}, {"trends", trends}};
}

std::optional<LiveBar> currentIntradayBar(const Universe& universe, const Security& s, const QDateTime& nowUtc,
                                          int minutes) {
  const QDateTime now = marketClock(s, nowUtc);
  const QDate day = now.date();
  if (!Universe::isTradingDay(day)) return std::nullopt;
  bool open = false;
  for (const Universe::Session& p : Universe::sessions(s.exchange, universe.isHalfDay(s.exchange, day))) {
    open = open || (now.time() > p.open && now.time() <= p.close);
  }
  if (!open) return std::nullopt;
  const QList<IntradayBar> bars = universe.intradayBars(s.symbol, day, minutes, now);
  if (bars.isEmpty()) return std::nullopt;
  const auto prev = universe.bar(s.symbol, tradingDayBefore(day));
  return LiveBar{bars.last(), prev ? prev->close : s.basePrice};
}

}  // namespace qorvi::sim
