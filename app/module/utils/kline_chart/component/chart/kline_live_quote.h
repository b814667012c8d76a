// How a K-line chart follows live quotes: which pushes it takes, the latest
// snapshot, time-sharing point and K-line bar it keeps, and how the newest
// bar is laid on the last loaded list (one new or replaced bar; the list
// itself is shared, so a push costs the same whatever the history length).
//
// All of it is plain functions over values; `KlineChart` holds the state and
// does the waiting.
#pragma once

#include "app/module/utils/kline_chart/model/kline_bars.h"
#include "app/module/utils/kline_chart/model/kline_enums.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "app/quote/message/dispatcher.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/socket/subscriber.h"
#include "app_lifecycle/app_lifecycle.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::kline {

// The newest pushes a chart has taken.
struct LiveQuoteState {
  // The last snapshot or index quote, or one made from another push while
  // none has come.
  std::optional<quote::SnapshotModel> snapshot;
  std::optional<quote::TimeSharingModel> trend;
  std::optional<quote::KlineModel> kline;
};

// What a chart compares a push with.
struct PushFilter {
  QString symbol;
  KlineType type = KlineType::trend;
  TradeSession session = TradeSession::open;
  SecurityType securityType = SecurityType::stock;
  CandleMode candleMode = CandleMode::none;
  bool isUs = false;
  bool hasData = false;
  // Time of the first bar shown (a one-day chart's day).
  QDateTime firstBarTime;
  // The previous close the made-up snapshot carries.
  double preClose = kNaN;
};

enum class PushVerdict {
  // Not for this chart, or not of its session or period.
  ignored,
  // A one-day chart met the first point of a new trading day: reload it all.
  newTradingDay,
  // Taken into the state; lay the newest bar.
  apply,
};

// Takes the push into `state` when it is for this chart.
[[nodiscard]] PushVerdict takePush(const quote::Dispatcher& push, const PushFilter& filter, LiveQuoteState& state);

// A quote text ("yyyy-MM-dd HH:mm:ss", also without seconds or ISO) as the
// market's naive wall time; nothing when unreadable.
[[nodiscard]] std::optional<QDateTime> quoteTimeOf(const std::optional<QString>& text);

struct PlacementInput {
  KlineType type = KlineType::trend;
  // `candleMode` is not none.
  bool adjusted = false;
  bool isIndex = false;
  // A US one-day chart places at the time-sharing push's own minute.
  bool isUsTrend = false;
  // P: the chart's previous close.
  double preClose = kNaN;
  // Circulating shares, else total shares; NaN when unknown.
  double sharesVolume = kNaN;
  // Q: the quote time, already through the axis' normalizeTime.
  QDateTime quoteTime;
  std::function<QDateTime(const QDateTime&)> normalizeTime;
  std::function<QDateTime(const QDateTime&)> normalizeStartTime;
  // The market whose sessions bound a one-day point, and whether the day is a
  // half day; none lays points at any minute.
  std::optional<KlineMarket> sessionMarket;
  bool halfDay = false;
};

struct Placement {
  // Where the bar goes in the list.
  int index = -1;
  // The base bar it replaces (-1: it takes a placeholder's or the last slot).
  int replaced = -1;
  // The tail whose indicators are computed again starts here.
  int tailFrom = 0;
  KlineVOPtr bar;
};

// The minute a one-day point of `minute` goes to on the sessions of its day:
// itself inside a session, the close of the session it follows (the closing
// auction, a push after the close, a break), nothing before the first session.
[[nodiscard]] std::optional<QDateTime> sessionMinute(const QDateTime& minute, KlineMarket market, bool halfDay);

// The newest bar of `base` (the last loaded list) for the pushes taken so far;
// `shown` is what the chart shows now. Nothing when the push cannot be laid
// (an intraday point of a security without an average price, or one stamped
// before the day's first session).
[[nodiscard]] std::optional<Placement> placeLatest(const KlineList& base, const KlineList& shown,
                                                   const LiveQuoteState& state, const PlacementInput& input);
[[nodiscard]] std::optional<Placement> placeLatest(const KlineList& base, const KlineBars& shown,
                                                   const LiveQuoteState& state, const PlacementInput& input);

// `base` with the placed bar in its slot.
[[nodiscard]] KlineList withPlacement(const KlineList& base, const Placement& placement);
// The same without copying `base`: it stays shared under the placed bar.
[[nodiscard]] KlineBars withPlacement(const std::shared_ptr<const KlineList>& base, const Placement& placement);

// Whether the periodic reload is due at quote time `now`: a later year,
// month, day, hour or minute than `last` (each field compared on its own), or
// the seconds 15 and 45.
[[nodiscard]] bool isRefreshDue(const QDateTime& now, const QDateTime& last);

// What a chart subscribes for its one security.
struct ChartSubscription {
  QString symbol;
  KlineType type = KlineType::trend;
  TradeSession session = TradeSession::open;
  CandleMode candleMode = CandleMode::none;
  bool isIndex = false;
  bool isUs = false;
};

// The snapshot (index quote for an index), the one-day time sharing and, for
// candle periods, the K-line of the period and adjustment; US symbols name
// their session on the first two.
[[nodiscard]] std::vector<quote::Subscriber> chartSubscriptions(const ChartSubscription& request);

// Whether a chart keeps its pushes in an application state. Every window is
// its own process: a window is inactive whenever another one has the focus,
// and a chart in view must not freeze then.
[[nodiscard]] constexpr bool keepsSubscriptions(app_lifecycle::AppLifecycleState state) {
  return state == app_lifecycle::AppLifecycleState::resumed || state == app_lifecycle::AppLifecycleState::inactive;
}

// The minutes of an N-minute period ("minute15" → 15); nothing for others.
[[nodiscard]] std::optional<int> periodMinutes(KlineType type);

}  // namespace qorvi::kline
