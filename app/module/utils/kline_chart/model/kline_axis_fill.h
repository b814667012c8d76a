// The time axis of a chart: empty slots after the loaded bars (a whole trading
// day of minutes on a time-sharing chart, some room to the right of the last
// candle), the opening point of an empty one-day chart, and the half-day
// lookup that shortens the sessions.
#pragma once

#include "app/module/utils/kline_chart/model/kline_req.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <map>

namespace qorvi::kline {

class StockPriceModel;

// Day key ("2026_12_24") to the kind of that day; a missing day is `full`.
using DayTypeMap = std::map<QString, TradeDayType>;

// Midnight of `time`'s date; `time` cut to the minute.
[[nodiscard]] QDateTime copyDayTime(const QDateTime& time);
[[nodiscard]] QDateTime copyMinuteTime(const QDateTime& time);
[[nodiscard]] bool isHalfDay(const DayTypeMap& days, const QDateTime& day);

// The days whose kind a load needs: today (the market's date) for a one-day
// chart, each date of the bars once for a five-day chart, none otherwise and
// none for markets other than Hong Kong and US.
[[nodiscard]] std::vector<QDate> halfTradeDays(const KlineList& bars, const KlineReq& req, QDate marketToday);
// Looks the days up through the price model and returns the day map.
[[nodiscard]] QCoro::Task<DayTypeMap> loadHalfTrade(StockPriceModel& model, KlineList bars, KlineReq req,
                                                    QDate marketToday);

// A one-day chart's first point before any trade: the previous close at 09:30.
[[nodiscard]] KlineVOPtr openingPoint(const QDateTime& day, double preClose);

struct AxisFillContext {
  // The chart's data-window length: 20 until the first load is laid out, then
  // 90 (135 full screen).
  int windowSize = 20;
  // The chart's quote time, for an empty list.
  QDateTime now;
  double preClose = kNaN;
  DayTypeMap days;
};

// Appends the axis's empty slots to the bars (and the opening point to an
// empty one-day list).
void fillListData(KlineList& bars, const KlineReq& req, const AxisFillContext& context);
// One day's minute slots after the last bar.
void fillHkTrendData(const QDateTime& day, KlineList& bars, bool halfDay);
void fillShOrSzTrendData(const QDateTime& day, KlineList& bars);
void fillUsTrendData(const QDateTime& day, KlineList& bars, const KlineReq& req, bool halfDay);

}  // namespace qorvi::kline
