// The intraday model as the quote servers show it: the sparkline series of
// "/chart/trend/mini" and the five-minute K-line bar a `min5` subscription is
// pushed.
#pragma once

#include "simulator/universe.h"

#include "json/json.h"

#include <QDateTime>
#include <optional>

namespace qorvi::sim {

// The minutes of a sparkline point and of a `min5` bar.
inline constexpr int kMiniMinutes = 5;
// The wire code of `min5` in a K-line subscription's "type".
inline constexpr int kMin5Type = 6;

// {"symbol", "preClose", "trends": [{"time", "price", "change"}]}: today's
// regular-session five-minute points up to `nowUtc` in the market's zone, or
// the whole last trading day before today's open (and on days without
// trading); each "time" is the bucket's end as "yyyy-MM-dd HH:mm:ss".
[[nodiscard]] Json miniTrendJson(const Universe& universe, const Security& s, const QDateTime& nowUtc);

// The bar of the bucket `nowUtc` falls in, with the day's previous close;
// nothing outside the market's hours or on a day without trading.
struct LiveBar {
  IntradayBar bar;
  qint64 preClose = 0;
};
[[nodiscard]] std::optional<LiveBar> currentIntradayBar(const Universe& universe, const Security& s,
                                                        const QDateTime& nowUtc, int minutes = kMiniMinutes);

}  // namespace qorvi::sim
