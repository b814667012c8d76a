// The simulated market's money flows: for each security, the day's net flow
// minute by minute split by order size (extra large, large, mid, small; the
// four always add up to the total), and the gross inflow and outflow of each
// size so far. Drawn from the seed and the security's intraday turnover, so a
// big Hong Kong stock moves hundreds of millions and a small one tens of
// thousands (its distribution in 万, with one side of its small orders a
// trickle below 100); the last minute of the flow always agrees with the
// distribution's net.
//
//   POST /v3|v1/capital/flow          {"symbol"} -> [{"symbol", "date", "totalFunds",
//        "capitalLargeFunds", "capitalBigFunds", "capitalMidFunds", "capitalSmallFunds",
//        "close", "changeRate"}, ...]   open to now, oldest first
//   POST /v3|v1/capital/distribution  {"symbol"} -> {"capitalInLarge", … "capitalInTotal",
//        "capitalOutLarge", … "capitalOutTotal", "time", "symbol"}
//   POST /v3|v1/capital/flow/daily    {"symbol"} -> the last 60 trading days, newest
//        first, the same keys with "date" "yyyy-MM-dd": "close" and "changeRate" from
//        the day bars, the four sizes adding up to "totalFunds"; the newest day is the
//        flow's last minute; the tenth day has no "totalFunds"
//   push CapitalFlow (1009)           the minute in progress, as the flow's last item
//
// "Today" is the market's date on the simulator's clock. Before the open of a
// trading day, and on days without trading, the latest full trading day is
// answered. The minute in progress carries the part of its turnover already
// traded, labelled with the minute's end ("yyyy-MM-dd HH:mm:00", the
// market's clock), so pushes within a minute replace it and the next minute
// appends. Point 0 is the open (the auction's share of the day).
#pragma once

#include "json/json.h"
#include "simulator/quote_frames.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace qorvi::sim {

class Universe;

namespace capital_flow {

struct Minute {
  QDateTime at;  // the market's clock time the minute ends (the open for point 0)
  double total = 0;
  double large = 0;  // extra large ("Large")
  double big = 0;    // large ("Big")
  double mid = 0;
  double small = 0;
  double close = 0;
  double changeRate = 0;  // percent against the previous close
  // Gross amounts so far per size, extra large … small.
  double in[4] = {0, 0, 0, 0};
  double out[4] = {0, 0, 0, 0};
};

// The minutes of the day shown at `nowUtc`; empty for an unknown symbol.
[[nodiscard]] QList<Minute> minutes(const Universe& universe, const QString& symbol, const QDateTime& nowUtc);

inline constexpr int kDailyDays = 60;
// The row (newest first) of the daily list without "totalFunds".
inline constexpr int kDailyWithoutTotal = 9;

[[nodiscard]] Json flowJson(const Universe& universe, const QString& symbol, const QDateTime& nowUtc);
// The daily series; empty for an unknown symbol.
[[nodiscard]] Json dailyJson(const Universe& universe, const QString& symbol, const QDateTime& nowUtc);
// An empty object ({"symbol"} only) for an unknown symbol.
[[nodiscard]] Json distributionJson(const Universe& universe, const QString& symbol, const QDateTime& nowUtc);
// The push of the minute in progress; no fields for an unknown symbol.
[[nodiscard]] frames::Fields pushFields(const Universe& universe, const QString& symbol, const QDateTime& nowUtc);

}  // namespace capital_flow

}  // namespace qorvi::sim
