#include "app/module/utils/kline_chart/model/trade_time.h"

#include "app/module/utils/kline_chart/model/kline_vo.h"

namespace qorvi::kline {

namespace {

struct Session {
  QTime start;
  QTime end;
};

std::vector<Session> sessionsOf(KlineMarket market, bool halfDay) {
  switch (market) {
    case KlineMarket::sh:
    case KlineMarket::sz:
      return {{QTime(9, 30), QTime(11, 30)}, {QTime(13, 0), QTime(15, 0)}};
    case KlineMarket::us:
      if (halfDay) return {{QTime(4, 0), QTime(9, 30)}, {QTime(9, 30), QTime(13, 0)}, {QTime(13, 0), QTime(17, 0)}};
      return {{QTime(4, 0), QTime(9, 30)}, {QTime(9, 30), QTime(16, 0)}, {QTime(16, 0), QTime(20, 0)}};
    case KlineMarket::hk:
      break;
  }
  if (halfDay) return {{QTime(9, 30), QTime(12, 0)}};
  return {{QTime(9, 30), QTime(12, 0)}, {QTime(13, 0), QTime(16, 0)}};
}

}  // namespace

TradeTime::TradeTime(KlineMarket market, QDateTime reference, bool halfDay)
    : _market(market), _reference(std::move(reference)) {
  const QDate date = _reference.date();
  for (const Session& session : sessionsOf(market, halfDay)) {
    _timeRanges.push_back({klineTime(date, session.start), klineTime(date, session.end)});
  }
}

QDateTime TradeTime::normalizeTime(const QDateTime& time) const {
  for (const TimeRange& range : _timeRanges) {
    if (range.start <= _reference && range.end >= _reference) {
      if (time < range.start) return range.start;
      if (time > range.end) return range.end;
      return time;
    }
  }
  return time;
}

QDateTime TradeTime::normalizeStartTime(const QDateTime& time) const {
  const QDateTime onReference =
      klineTime(_reference.date(), QTime(time.time().hour(), time.time().minute()));
  for (std::size_t i = 0; i < _timeRanges.size(); ++i) {
    if (_timeRanges[i].end != onReference) continue;
    return i + 1 < _timeRanges.size() ? _timeRanges[i + 1].start : _timeRanges.front().start;
  }
  return time;
}

}  // namespace qorvi::kline
