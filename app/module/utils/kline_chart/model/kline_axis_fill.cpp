#include "app/module/utils/kline_chart/model/kline_axis_fill.h"

#include "app/module/utils/kline_chart/model/stock_price_model.h"

#include <cmath>

namespace qorvi::kline {

namespace {

void appendPlaceholder(KlineList& bars, const QDateTime& time) {
  bars.push_back(std::make_shared<const KlineVO>(KlineVO::fillXAxis(time)));
}

QDateTime at(const QDateTime& day, int hour, int minute) { return klineTime(day.date(), QTime(hour, minute)); }

// Minute slots of one session, each appended when it lies after `after`
// (every slot when there is nothing before).
void appendMinutes(KlineList& bars, const QDateTime& first, const QDateTime& last,
                   const std::optional<QDateTime>& after) {
  for (QDateTime minute = first; minute <= last; minute = minute.addSecs(60)) {
    if (!after || minute > *after) appendPlaceholder(bars, minute);
  }
}

// Hong Kong and the mainland: a morning and an afternoon session of minutes.
void fillTwoSessions(const QDateTime& day, KlineList& bars, QTime morningEnd, QTime afternoonEnd, bool halfDay) {
  std::optional<QDateTime> last;
  if (!bars.empty()) {
    last = bars.back()->time;
    if (last->date().day() != day.date().day()) return;
  }
  appendMinutes(bars, at(day, 9, 31), klineTime(day.date(), morningEnd), last);
  if (halfDay) return;
  appendMinutes(bars, at(day, 13, 1), klineTime(day.date(), afternoonEnd), last);
}

std::optional<KlineMarket> marketOf(const KlineReq& req) {
  if (req.isHk()) return KlineMarket::hk;
  if (req.isUs()) return KlineMarket::us;
  if (req.isSh()) return KlineMarket::sh;
  if (req.isSz()) return KlineMarket::sz;
  return std::nullopt;
}

void fillTrendDay(const QDateTime& day, KlineList& bars, const KlineReq& req, const AxisFillContext& context,
                  bool withOpeningPoint) {
  const std::optional<KlineMarket> market = marketOf(req);
  if (!market) return;
  switch (*market) {
    case KlineMarket::hk:
      if (withOpeningPoint && bars.empty()) bars.push_back(openingPoint(day, context.preClose));
      fillHkTrendData(day, bars, isHalfDay(context.days, day));
      return;
    case KlineMarket::sh:
    case KlineMarket::sz:
      if (withOpeningPoint && bars.empty()) bars.push_back(openingPoint(day, context.preClose));
      fillShOrSzTrendData(day, bars);
      return;
    case KlineMarket::us:
      fillUsTrendData(day, bars, req, isHalfDay(context.days, day));
      return;
  }
}

void fillCandles(KlineList& bars, int windowSize) {
  const int count = int(bars.size());
  const int placeholders = count < windowSize ? windowSize - count : int(std::floor(windowSize * 0.25));
  const qint64 stepMs = count >= 2 ? bars[count - 2]->time.msecsTo(bars[count - 1]->time) : qint64(86'400'000);
  QDateTime time = bars.back()->time;
  bars.reserve(bars.size() + std::size_t(std::max(placeholders, 0)));
  for (int i = 0; i < placeholders; ++i) {
    time = time.addMSecs(stepMs);
    appendPlaceholder(bars, time);
  }
}

void fillFiveDays(KlineList& bars, const KlineReq& req, const AxisFillContext& context) {
  std::vector<KlineList> groups;
  for (const KlineVOPtr& bar : bars) {
    if (groups.empty() || groups.back().back()->time.date().day() != bar->time.date().day()) groups.emplace_back();
    groups.back().push_back(bar);
  }
  while (groups.size() < 5) groups.emplace_back();
  QDateTime previousLast;
  KlineList joined;
  for (KlineList& group : groups) {
    // An empty group is the calendar day after the group before it.
    const QDateTime reference = group.empty() ? previousLast.addDays(1) : group.back()->time;
    fillTrendDay(copyDayTime(reference), group, req, context, false);
    previousLast = group.empty() ? reference : group.back()->time;
    joined.insert(joined.end(), group.begin(), group.end());
  }
  bars = std::move(joined);
}

}  // namespace

QDateTime copyDayTime(const QDateTime& time) { return klineTime(time.date(), QTime(0, 0)); }

QDateTime copyMinuteTime(const QDateTime& time) {
  return klineTime(time.date(), QTime(time.time().hour(), time.time().minute()));
}

bool isHalfDay(const DayTypeMap& days, const QDateTime& day) {
  const auto it = days.find(dayKey(day.date()));
  return it != days.end() && it->second == TradeDayType::half;
}

std::vector<QDate> halfTradeDays(const KlineList& bars, const KlineReq& req, QDate marketToday) {
  if (!req.isHk() && !req.isUs()) return {};
  if (req.isTrend()) return {marketToday};
  std::vector<QDate> days;
  if (!req.isTrendFive()) return days;
  for (const KlineVOPtr& bar : bars) {
    const QDate date = bar->time.date();
    if (days.empty() || days.back().day() != date.day()) days.push_back(date);
  }
  return days;
}

QCoro::Task<DayTypeMap> loadHalfTrade(StockPriceModel& model, KlineList bars, KlineReq req, QDate marketToday) {
  const std::vector<QDate> days = halfTradeDays(bars, req, marketToday);
  DayTypeMap map;
  if (days.empty()) co_return map;
  const KlineMarket market = req.isUs() ? KlineMarket::us : KlineMarket::hk;
  const std::map<QDate, TradeDayType> kinds = co_await model.action.fetchTradeDayType(days, market);
  for (const auto& [day, kind] : kinds) map[dayKey(day)] = kind;
  co_return map;
}

KlineVOPtr openingPoint(const QDateTime& day, double preClose) {
  return std::make_shared<const KlineVO>(
      KlineVO::fromTrend(at(day, 9, 30), preClose, 0, 0, preClose, 0, 0, preClose));
}

void fillListData(KlineList& bars, const KlineReq& req, const AxisFillContext& context) {
  const QDateTime reference = bars.empty() ? context.now : bars.back()->time;
  if (req.isTrend()) {
    fillTrendDay(copyDayTime(reference), bars, req, context, true);
  } else if (req.isTrendFive()) {
    if (!bars.empty()) fillFiveDays(bars, req, context);
  } else if (!bars.empty()) {
    fillCandles(bars, context.windowSize);
  }
}

void fillHkTrendData(const QDateTime& day, KlineList& bars, bool halfDay) {
  fillTwoSessions(day, bars, QTime(12, 0), QTime(16, 0), halfDay);
}

void fillShOrSzTrendData(const QDateTime& day, KlineList& bars) {
  fillTwoSessions(day, bars, QTime(11, 30), QTime(15, 0), false);
}

void fillUsTrendData(const QDateTime& day, KlineList& bars, const KlineReq& req, bool halfDay) {
  std::optional<std::pair<QTime, QTime>> grid;
  switch (req.tradeSession) {
    case TradeSession::all:
      grid = {QTime(4, 1), halfDay ? QTime(17, 0) : QTime(20, 0)};
      break;
    case TradeSession::before:
      grid = {QTime(4, 1), QTime(9, 30)};
      break;
    case TradeSession::open:
      grid = {QTime(9, 31), halfDay ? QTime(13, 0) : QTime(16, 0)};
      break;
    case TradeSession::after:
      grid = halfDay ? std::pair{QTime(13, 1), QTime(17, 0)} : std::pair{QTime(16, 1), QTime(20, 0)};
      break;
    case TradeSession::eod:
      break;
  }
  if (grid) {
    const QDateTime start = klineTime(day.date(), grid->first);
    const QDateTime end = klineTime(day.date(), grid->second);
    if (bars.empty()) appendPlaceholder(bars, start);
    // Never earlier than the day itself: a last bar days back must not run
    // the axis over the days between.
    QDateTime minute = std::max(bars.back()->time.addSecs(60), copyDayTime(day));
    for (; minute <= end; minute = minute.addSecs(60)) appendPlaceholder(bars, minute);
  }
  const bool dropFourOClock = req.tradeSession == TradeSession::all || req.tradeSession == TradeSession::before;
  if (dropFourOClock && !bars.empty() && bars.front()->time.time() == QTime(4, 0)) bars.erase(bars.begin());
}

}  // namespace qorvi::kline
