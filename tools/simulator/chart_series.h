// The chart data of the quote servers, from the intraday model and the daily
// history: K-line bars of every period with price adjustment, time-sharing
// points of one or five days with the US sessions, and the pushes of the
// current bar and minute. A push for the bar or minute in progress carries
// what the next HTTP load returns for it.
//
// One corporate action is modelled so the three adjustments differ: a 1:2
// split of 01810.hk and a cash dividend of MSFT.us, each 90 days back.
// Unadjusted prices jump on the day; forward-adjusted ones are continuous at
// today's level; backward-adjusted ones continuous at the old level.
#pragma once

#include "simulator/quote_frames.h"
#include "simulator/universe.h"

#include "json/json.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace qorvi::sim::chart {

// Candle period codes of "type": day 0, week 1, month 2, quarter 3, year 4,
// and minutes 5 (1), 11 (3), 6 (5), 7 (15), 8 (30), 9 (60), 10 (120), 12 (240).
[[nodiscard]] bool isKlineTypeCode(int code);
// Minutes per bar; 0 for day and longer periods.
[[nodiscard]] int minutesOfType(int code);
// A code or count written as a number or as the text of one.
[[nodiscard]] std::optional<int> intOf(const Json& value);

struct ChartBar {
  QDateTime label;  // the market's wall time: minute bars by their end, others by their last day
  double open = 0;
  double high = 0;
  double low = 0;
  double close = 0;
  double preClose = 0;
  qint64 volume = 0;
  double amount = 0;
  std::optional<double> turnoverRate;  // percent; none for indexes
};

struct TrendPoint {
  QDateTime time;  // minute end, the market's wall time
  double price = 0;
  double change = 0;
  double changeRate = 0;
  double avgPrice = 0;
  qint64 volume = 0;
  double amount = 0;
  int session = 1;  // 0 pre-market, 1 regular, 2 after hours
};

// The corporate action of a security, if it has one.
struct CorporateAction {
  QDate exDate;
  double ratio = 1;  // unadjusted price before the day = continuous price × ratio
};
[[nodiscard]] std::optional<CorporateAction> corporateActionOf(const Security& s, QDate today);

// The market's wall time of `nowUtc` as a zone-less date-time.
[[nodiscard]] QDateTime marketClock(const Security& s, const QDateTime& nowUtc);

// The newest `count` bars begun at or before `until` (the market's wall time).
[[nodiscard]] QList<ChartBar> klineBars(const Universe& universe, const Security& s, int type, int candleMode,
                                        const QDateTime& until, int count, const QDateTime& nowUtc);
// Points of the last `days` (1 or 5) trading days up to now; `sessionCode`
// filters US points (-1 pre-market, 1 regular, -2 after hours, 2 or none all).
[[nodiscard]] QList<TrendPoint> trendPoints(const Universe& universe, const Security& s, int days,
                                            std::optional<int> sessionCode, const QDateTime& nowUtc);

// The answer bodies of "/chart/kline/list" and "/chart/trend".
[[nodiscard]] Json klineListBody(const Universe& universe, const Json& request, const QDateTime& nowUtc);
[[nodiscard]] Json trendBody(const Universe& universe, const Json& request, const QDateTime& nowUtc);

// Push fields of the bar (1005) or minute (1004) in progress; nothing for an
// unknown security, and with `live` nothing outside the market's sessions.
[[nodiscard]] std::optional<frames::Fields> klinePushFields(const Universe& universe, const Security& s, int type,
                                                            int candleMode, const QDateTime& nowUtc, bool live);
[[nodiscard]] std::optional<frames::Fields> trendPushFields(const Universe& universe, const Security& s,
                                                            const QDateTime& nowUtc, bool live);
// Scripted pushes at a chosen market wall time, whatever the sessions: the
// time-sharing point of that minute (labelled by its end; inside the lunch
// break the morning's last price, the first minute of a new day its first),
// and the snapshot at that second ("time", "last", "preClose", "change",
// "changeRate"), for the new-day, lunch and seconds-15/45 cases.
[[nodiscard]] frames::Fields trendFieldsAt(const Universe& universe, const Security& s, const QDateTime& marketWall);
[[nodiscard]] frames::Fields snapshotFieldsAt(const Universe& universe, const Security& s, const QDateTime& marketWall);
// The security's day as the time-sharing model has it at `nowUtc` (the whole
// last trading day before the open or after the close): the latest price, the
// previous close, the day's open, high and low, and what was traded so far.
// The feed's snapshots and index quotes start from it, so their prices sit
// on the charts' lines. Nothing when the model has no point.
struct DayQuote {
  QDateTime time;  // the last point's, the market's wall time
  double last = 0;
  double preClose = 0;
  double open = 0;
  double high = 0;
  double low = 0;
  qint64 volume = 0;
  double amount = 0;
};
[[nodiscard]] std::optional<DayQuote> dayQuoteAt(const Universe& universe, const Security& s, const QDateTime& nowUtc);
// Whether a minute of the market's sessions is running at `nowUtc`.
[[nodiscard]] bool isInSession(const Universe& universe, const Security& s, const QDateTime& nowUtc);

}  // namespace qorvi::sim::chart
