// The push rules of a chart: which pushes it takes and where the newest bar
// lands, on hand-made lists.
#include "app/module/utils/kline_chart/component/chart/kline_live_quote.h"

#include "app/module/utils/kline_chart/model/trade_time.h"

#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using quote::MessageRespCmd;

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return klineTime(QDate(y, m, d), QTime(h, min, s));
}

KlineVOPtr candle(QDateTime t, double open, double close, double volume = 100) {
  return std::make_shared<const KlineVO>(
      KlineVO(t, std::max(open, close) + 1, std::min(open, close) - 1, open, close, open, volume, volume * 10));
}
KlineVOPtr slot(QDateTime t) { return std::make_shared<const KlineVO>(KlineVO::fillXAxis(t)); }
KlineVOPtr point(QDateTime t, double price) {
  return std::make_shared<const KlineVO>(KlineVO::fromTrend(t, price, 0, 0, price, 10, 100, 10));
}

std::shared_ptr<quote::SnapshotModel> snapshot(const QString& symbol, const QString& time, double last) {
  auto s = std::make_shared<quote::SnapshotModel>();
  s->symbol = symbol;
  s->time = time;
  s->last = last;
  s->volume = 5000;
  s->amount = 50000;
  s->preClose = 10;
  return s;
}

quote::Dispatcher push(MessageRespCmd cmd, const QString& symbol, quote::DispatchPayload payload) {
  quote::Dispatcher d;
  d.cmd = cmd;
  d.symbol = symbol;
  d.data = std::move(payload);
  return d;
}

quote::TimeSharingModel trendPush(const QString& time, double price, qint64 volume, double amount,
                                  std::optional<qint64> session = std::nullopt) {
  quote::TimeSharingModel t;
  t.symbol = QStringLiteral("00700.hk");
  t.time = time;
  t.price = price;
  t.volume = volume;
  t.amount = amount;
  t.change = price - 10;
  t.sessionId = session;
  return t;
}

PushFilter filter(KlineType type, bool isUs = false, TradeSession session = TradeSession::open) {
  PushFilter f;
  f.symbol = isUs ? QStringLiteral("AAPL.us") : QStringLiteral("00700.hk");
  f.type = type;
  f.session = session;
  f.isUs = isUs;
  f.hasData = true;
  f.firstBarTime = at(2026, 3, 2, 9, 31);
  f.preClose = 10;
  return f;
}

TEST(KlineLivePushTest, TakesOnlyItsOwnSymbolKindAndSession) {
  LiveQuoteState state;
  const auto snap = snapshot(QStringLiteral("00700.HK"), QStringLiteral("2026-03-02 10:05:23"), 11);
  // Symbols compare lower-cased.
  EXPECT_EQ(takePush(push(MessageRespCmd::snapshot, QStringLiteral("00700.HK"), snap), filter(KlineType::day), state),
            PushVerdict::apply);
  EXPECT_EQ(takePush(push(MessageRespCmd::snapshot, QStringLiteral("00005.hk"), snap), filter(KlineType::day), state),
            PushVerdict::ignored);
  PushFilter empty = filter(KlineType::day);
  empty.hasData = false;
  EXPECT_EQ(takePush(push(MessageRespCmd::snapshot, QStringLiteral("00700.hk"), snap), empty, state),
            PushVerdict::ignored);
  // Index quotes reach index charts only.
  EXPECT_EQ(takePush(push(MessageRespCmd::indexQuote, QStringLiteral("00700.hk"), snap), filter(KlineType::day), state),
            PushVerdict::ignored);
  PushFilter index = filter(KlineType::day);
  index.securityType = SecurityType::INDEX;
  EXPECT_EQ(takePush(push(MessageRespCmd::indexQuote, QStringLiteral("00700.hk"), snap), index, state),
            PushVerdict::apply);
  // A K-line push of another period is dropped.
  quote::KlineModel k;
  k.typeCode = 0;  // day
  EXPECT_EQ(takePush(push(MessageRespCmd::kline, QStringLiteral("00700.hk"), k), filter(KlineType::week), state),
            PushVerdict::ignored);
  EXPECT_EQ(takePush(push(MessageRespCmd::trade, QStringLiteral("00700.hk"), k), filter(KlineType::week), state),
            PushVerdict::ignored);
}

TEST(KlineLivePushTest, OneDayChartReloadsOnTheFirstPointOfANewDay) {
  LiveQuoteState state;
  const auto today = trendPush(QStringLiteral("2026-03-03 09:31:00"), 10.5, 100, 1050);
  EXPECT_EQ(takePush(push(MessageRespCmd::timeSharing, QStringLiteral("00700.hk"), today), filter(KlineType::trend),
                     state),
            PushVerdict::newTradingDay);
  const auto sameDay = trendPush(QStringLiteral("2026-03-03 09:30:00"), 10.5, 100, 1050);
  EXPECT_EQ(takePush(push(MessageRespCmd::timeSharing, QStringLiteral("00700.hk"), sameDay), filter(KlineType::trend),
                     state),
            PushVerdict::apply);
}

TEST(KlineLivePushTest, UsSessionRules) {
  struct Case {
    const char* name;
    KlineType type;
    TradeSession session;
    qint64 pushSession;
    PushVerdict expected;
  };
  const Case cases[] = {
      {"five-day ignores pre-market", KlineType::trend5, TradeSession::open, -1, PushVerdict::ignored},
      {"five-day ignores after-hours", KlineType::trend5, TradeSession::open, -2, PushVerdict::ignored},
      {"five-day takes regular", KlineType::trend5, TradeSession::open, 1, PushVerdict::apply},
      {"before ignores regular", KlineType::trend, TradeSession::before, 1, PushVerdict::ignored},
      {"before takes pre-market", KlineType::trend, TradeSession::before, -1, PushVerdict::apply},
      {"all takes after-hours", KlineType::trend, TradeSession::all, -2, PushVerdict::apply},
      {"day chart ignores pre-market", KlineType::day, TradeSession::eod, -1, PushVerdict::ignored},
  };
  for (const Case& c : cases) {
    LiveQuoteState state;
    auto t = trendPush(QStringLiteral("2026-03-02 09:40:00"), 10, 1, 10, c.pushSession);
    t.symbol = QStringLiteral("AAPL.us");
    EXPECT_EQ(takePush(push(MessageRespCmd::timeSharing, QStringLiteral("AAPL.us"), t),
                       filter(c.type, true, c.session), state),
              c.expected)
        << c.name;
  }
}

TEST(KlineLivePushTest, ASnapshotMadeFromAPushKeepsThePushsVolume) {
  LiveQuoteState state;
  (void)takePush(push(MessageRespCmd::timeSharing, QStringLiteral("00700.hk"),
                trendPush(QStringLiteral("2026-03-02 10:05:00"), 10.5, 2000, 21000)),
           filter(KlineType::trend), state);
  ASSERT_TRUE(state.snapshot);
  EXPECT_EQ(state.snapshot->volume, 2000);
  EXPECT_EQ(state.snapshot->amount, 21000);
  EXPECT_EQ(state.snapshot->time, QStringLiteral("2026-03-02 10:05:00"));

  // The intraday point of a push without an average price then averages
  // amount ÷ volume, not 1.00.
  const KlineList base{point(at(2026, 3, 2, 10, 5), 10.4), slot(at(2026, 3, 2, 10, 6)), slot(at(2026, 3, 2, 10, 7))};
  PlacementInput in;
  in.type = KlineType::trend;
  in.preClose = 10;
  in.quoteTime = at(2026, 3, 2, 10, 5);
  const std::optional<Placement> p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->bar->avgPrice, 10.5);

  // A day candle before the first real snapshot shows the traded shares.
  LiveQuoteState dayState;
  quote::KlineModel k;
  k.typeCode = 0;
  k.close = 10.6;
  k.open = 10.1;
  k.high = 10.8;
  k.low = 10.0;
  k.volume = 3000;
  k.amount = 31000;
  (void)takePush(push(MessageRespCmd::kline, QStringLiteral("00700.hk"), k), filter(KlineType::day), dayState);
  const KlineList days{candle(at(2026, 2, 27), 10, 10.2), slot(at(2026, 3, 2))};
  in.type = KlineType::day;
  in.quoteTime = at(2026, 3, 2, 10, 5, 30);
  const std::optional<Placement> d = placeLatest(days, days, dayState, in);
  ASSERT_TRUE(d);
  EXPECT_DOUBLE_EQ(d->bar->volume, 3000);
  EXPECT_DOUBLE_EQ(d->bar->amount, 31000);
}

TEST(KlineLivePlacementTest, OneDayPointOfTheNextMinute) {
  LiveQuoteState state;
  auto s = snapshot(QStringLiteral("00700.hk"), QStringLiteral("2026-03-02 10:05:23"), 10.8);
  s->avgPrice = 10.6;
  state.snapshot = *s;
  state.trend = trendPush(QStringLiteral("2026-03-02 10:06:00"), 10.8, 300, 3240);
  const KlineList base{point(at(2026, 3, 2, 10, 5), 10.4), slot(at(2026, 3, 2, 10, 6)), slot(at(2026, 3, 2, 10, 7))};
  PlacementInput in;
  in.type = KlineType::trend;
  in.preClose = 10;
  in.sharesVolume = 1'000'000;
  in.quoteTime = at(2026, 3, 2, 10, 5, 23);
  std::optional<Placement> p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bar->time, at(2026, 3, 2, 10, 6));
  EXPECT_EQ(p->index, 1);  // the first placeholder after the newest point
  EXPECT_EQ(p->replaced, -1);
  EXPECT_EQ(p->tailFrom, 0);
  EXPECT_TRUE(p->bar->isTrendPoint);
  EXPECT_DOUBLE_EQ(p->bar->price, 10.8);
  EXPECT_DOUBLE_EQ(p->bar->avgPrice, 10.6);
  EXPECT_DOUBLE_EQ(p->bar->volume, 300);
  EXPECT_NEAR(p->bar->changeRate, 8, 1e-9);
  // Turnover in percent, as loaded bars carry it.
  EXPECT_NEAR(p->bar->turnoverRate, 0.03, 1e-12);

  // The same minute again updates that point.
  const KlineList shown = withPlacement(base, *p);
  EXPECT_EQ(shown[1], p->bar);
  EXPECT_EQ(base[1]->isPlaceholder, true);  // the base list is never touched
  const KlineList next{point(at(2026, 3, 2, 10, 5), 10.4), point(at(2026, 3, 2, 10, 6), 10.7),
                       slot(at(2026, 3, 2, 10, 7))};
  p = placeLatest(next, next, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->replaced, 1);
  EXPECT_EQ(p->tailFrom, 0);
}

// A one-day chart ends at the close: with the clock past it (no session to
// clamp into) a push after the close, in the lunch break or at the close's
// own minute lands on the session's last point, and one stamped before the
// day's first session is not laid at all.
TEST(KlineLivePlacementTest, OneDayPointsStayInsideTheDaysSessions) {
  const KlineList base{point(at(2026, 3, 2, 9, 30), 10.1), point(at(2026, 3, 2, 12, 0), 10.2),
                       point(at(2026, 3, 2, 13, 1), 10.3), point(at(2026, 3, 2, 15, 59), 10.4),
                       point(at(2026, 3, 2, 16, 0), 10.5)};
  struct Case {
    const char* name;
    QString stamp;
    QDateTime clock;
    std::optional<int> replaced;
  };
  const Case cases[] = {
      {"the close's own minute", QStringLiteral("2026-03-02 16:00:00"), at(2026, 3, 2, 16, 0, 20), 4},
      {"the closing auction", QStringLiteral("2026-03-02 16:08:41"), at(2026, 3, 2, 16, 9), 4},
      {"the clock's time long after", QStringLiteral("2026-03-02 20:15:00"), at(2026, 3, 2, 20, 15), 4},
      {"the lunch break", QStringLiteral("2026-03-02 12:30:05"), at(2026, 3, 2, 12, 30, 5), 1},
      {"before the open", QStringLiteral("2026-03-02 04:35:00"), at(2026, 3, 2, 4, 35), std::nullopt},
  };
  for (const Case& c : cases) {
    LiveQuoteState state;
    auto s = snapshot(QStringLiteral("00700.hk"), c.stamp, 10.8);
    s->avgPrice = 10.6;
    state.snapshot = *s;
    const TradeTime day(KlineMarket::hk, c.clock);
    PlacementInput in;
    in.type = KlineType::trend;
    in.preClose = 10;
    in.quoteTime = day.normalizeTime(*quoteTimeOf(c.stamp));
    in.normalizeTime = [day](const QDateTime& t) { return day.normalizeTime(t); };
    in.normalizeStartTime = [day](const QDateTime& t) { return day.normalizeStartTime(t); };
    in.sessionMarket = KlineMarket::hk;
    const std::optional<Placement> p = placeLatest(base, base, state, in);
    if (!c.replaced) {
      EXPECT_FALSE(p) << c.name;
      continue;
    }
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(p->replaced, *c.replaced) << c.name;
    EXPECT_EQ(p->index, *c.replaced) << c.name;
    EXPECT_EQ(p->bar->time, base[std::size_t(*c.replaced)]->time) << c.name;
    EXPECT_DOUBLE_EQ(p->bar->price, 10.8) << c.name;
  }
  // A half day closes at noon.
  EXPECT_EQ(sessionMinute(at(2026, 3, 2, 12, 1), KlineMarket::hk, true), at(2026, 3, 2, 12, 0));
  EXPECT_EQ(sessionMinute(at(2026, 3, 2, 16, 1), KlineMarket::hk, true), at(2026, 3, 2, 12, 0));
  EXPECT_EQ(sessionMinute(at(2026, 3, 2, 15, 1), KlineMarket::sh, false), at(2026, 3, 2, 15, 0));
  EXPECT_EQ(sessionMinute(at(2026, 3, 2, 20, 1), KlineMarket::us, false), at(2026, 3, 2, 20, 0));
  EXPECT_EQ(sessionMinute(at(2026, 3, 2, 3, 59), KlineMarket::us, false), std::nullopt);
}

TEST(KlineLivePlacementTest, CandlePeriods) {
  const auto normStart = [](const QDateTime& t) {
    // The Shanghai morning close continues at 13:00.
    return t.time() == QTime(11, 30) ? klineTime(t.date(), QTime(13, 0)) : t;
  };
  LiveQuoteState state;
  state.snapshot = *snapshot(QStringLiteral("600000.sh"), QStringLiteral("2026-03-02 10:06:10"), 10.9);
  state.trend = trendPush(QStringLiteral("2026-03-02 10:06:00"), 10.9, 40, 436);
  PlacementInput in;
  in.type = KlineType::minute5;
  in.preClose = 10;
  in.quoteTime = at(2026, 3, 2, 10, 6, 10);
  in.normalizeStartTime = normStart;

  // 5-minute bar 10:05, quote 10:06:10 → a new 10:10 bar in the first placeholder.
  KlineList base{candle(at(2026, 3, 2, 10, 0), 10, 10.2), candle(at(2026, 3, 2, 10, 5), 10.2, 10.4),
                 slot(at(2026, 3, 2, 10, 10)), slot(at(2026, 3, 2, 10, 15))};
  std::optional<Placement> p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->replaced, -1);
  EXPECT_EQ(p->index, 2);
  EXPECT_EQ(p->bar->time, at(2026, 3, 2, 10, 10));
  EXPECT_DOUBLE_EQ(p->bar->preClose, 10.4);
  EXPECT_DOUBLE_EQ(p->bar->close, 10.9);
  EXPECT_EQ(p->tailFrom, 1);

  // A bar ending the morning (11:30) is followed by 13:05.
  base = {candle(at(2026, 3, 2, 11, 30), 10, 10.2), slot(at(2026, 3, 2, 13, 5))};
  in.quoteTime = at(2026, 3, 2, 13, 1, 0);
  p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bar->time, at(2026, 3, 2, 13, 5));
  // The same at the morning's last moment, when the chart's clock (the
  // quote's time) still lies in the morning session and clamps into it.
  in.quoteTime = at(2026, 3, 2, 11, 30, 0);
  in.normalizeTime = [](const QDateTime& t) { return std::min(t, at(2026, 3, 2, 11, 30)); };
  p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->replaced, -1);
  EXPECT_EQ(p->bar->time, at(2026, 3, 2, 13, 5));
  in.normalizeTime = {};

  // Two pushes on a 3-minute bar each add the latest intraday volume to the
  // loaded volume, not to each other.
  in.type = KlineType::minute3;
  in.quoteTime = at(2026, 3, 2, 10, 7, 30);
  base = {candle(at(2026, 3, 2, 10, 6), 10, 10.2, 500), candle(at(2026, 3, 2, 10, 9), 10.2, 10.3, 700),
          slot(at(2026, 3, 2, 10, 12))};
  p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->replaced, 1);
  EXPECT_DOUBLE_EQ(p->bar->volume, 740);
  EXPECT_DOUBLE_EQ(p->bar->open, 10.2);
  state.trend->volume = 60;
  p = placeLatest(base, withPlacement(base, *p), state, in);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->bar->volume, 760);

  // Monthly: a quote in a new month opens a bar, in the same month updates
  // the last one keeping its open.
  in.type = KlineType::month;
  base = {candle(at(2026, 1, 1), 9, 9.5), candle(at(2026, 2, 1), 9.5, 10.1), slot(at(2026, 3, 1))};
  in.quoteTime = at(2026, 3, 2, 10, 6, 10);
  p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->replaced, -1);
  EXPECT_EQ(p->bar->time, at(2026, 3, 1));
  in.quoteTime = at(2026, 2, 20, 10, 6, 10);
  p = placeLatest(base, base, state, in);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->replaced, 1);
  EXPECT_DOUBLE_EQ(p->bar->open, 9.5);
  EXPECT_DOUBLE_EQ(p->bar->close, 10.9);
  EXPECT_DOUBLE_EQ(p->bar->high, 11.1);  // the loaded high stays
}

TEST(KlineLivePlacementTest, AnIntradayPointWithoutAnyAveragePriceIsNotLaid) {
  LiveQuoteState state;
  quote::SnapshotModel s;
  s.time = QStringLiteral("2026-03-02 10:05:00");
  s.last = 10;
  state.snapshot = s;
  const KlineList base{point(at(2026, 3, 2, 10, 5), 10.4), slot(at(2026, 3, 2, 10, 6))};
  PlacementInput in;
  in.type = KlineType::trend;
  in.quoteTime = at(2026, 3, 2, 10, 5);
  EXPECT_FALSE(placeLatest(base, base, state, in));
  in.isIndex = true;  // an index falls back to the newest point's average
  EXPECT_TRUE(placeLatest(base, base, state, in));
}

TEST(KlineSubscriptionTest, SnapshotOrIndexQuoteTimeSharingAndThePeriodsKLine) {
  using quote::MessageReqCmd;
  ChartSubscription index{QStringLiteral("HSI.HK"), KlineType::week, TradeSession::open, CandleMode::forward, true};
  std::vector<quote::Subscriber> subs = chartSubscriptions(index);
  ASSERT_EQ(subs.size(), 3u);
  EXPECT_EQ(subs[0].cmd, MessageReqCmd::subscribeIndexQuote);
  EXPECT_EQ(subs[1].cmd, MessageReqCmd::subscribeTimeSharing);
  EXPECT_EQ(subs[1].paramAs<quote::TrendType>(QStringLiteral("trendType")), quote::TrendType::day);
  EXPECT_EQ(subs[2].cmd, MessageReqCmd::subscribeKline);
  EXPECT_EQ(subs[2].key, QStringLiteral("week"));
  EXPECT_EQ(subs[2].paramAs<quote::KlineType>(QStringLiteral("klineType")), quote::KlineType::week);
  EXPECT_EQ(subs[2].paramAs<quote::AdjustedMode>(QStringLiteral("adjustMode")), quote::AdjustedMode::forward);
  for (const quote::Subscriber& s : subs) {
    EXPECT_EQ(s.market, quote::MarketType::hk);
    EXPECT_EQ(s.symbols, QStringList{QStringLiteral("HSI.HK")});
    EXPECT_FALSE(s.paramAs<quote::USTradePhaseType>(QStringLiteral("sessionId")));
  }

  ChartSubscription stock{QStringLiteral("00700.hk"), KlineType::trend};
  subs = chartSubscriptions(stock);
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0].cmd, MessageReqCmd::subscribeSnapshot);

  // US: candle and five-day charts the regular session, a one-day chart its
  // own, none for all.
  struct UsCase {
    KlineType type;
    TradeSession session;
    std::optional<quote::USTradePhaseType> phase;
  };
  const UsCase cases[] = {
      {KlineType::day, TradeSession::eod, quote::USTradePhaseType::middleMarket},
      {KlineType::trend5, TradeSession::open, quote::USTradePhaseType::middleMarket},
      {KlineType::trend, TradeSession::before, quote::USTradePhaseType::preMarket},
      {KlineType::trend, TradeSession::after, quote::USTradePhaseType::afterMarket},
      {KlineType::trend, TradeSession::all, std::nullopt},
  };
  for (const UsCase& c : cases) {
    subs = chartSubscriptions({QStringLiteral("AAPL.us"), c.type, c.session, CandleMode::none, false, true});
    EXPECT_EQ(subs[0].paramAs<quote::USTradePhaseType>(QStringLiteral("sessionId")), c.phase);
    EXPECT_EQ(subs[1].paramAs<quote::USTradePhaseType>(QStringLiteral("sessionId")), c.phase);
  }
}

TEST(KlineSubscriptionTest, KeptWhileResumedOrInactive) {
  using app_lifecycle::AppLifecycleState;
  EXPECT_TRUE(keepsSubscriptions(AppLifecycleState::resumed));
  EXPECT_TRUE(keepsSubscriptions(AppLifecycleState::inactive));
  EXPECT_FALSE(keepsSubscriptions(AppLifecycleState::hidden));
  EXPECT_FALSE(keepsSubscriptions(AppLifecycleState::paused));
  EXPECT_FALSE(keepsSubscriptions(AppLifecycleState::detached));
}

TEST(KlineRefreshRuleTest, DueOnANewMinuteOrAtSeconds15And45) {
  const QDateTime last = at(2026, 3, 2, 10, 5, 10);
  EXPECT_TRUE(isRefreshDue(at(2026, 3, 2, 10, 6, 0), last));
  EXPECT_TRUE(isRefreshDue(at(2026, 3, 2, 10, 5, 15), last));
  EXPECT_TRUE(isRefreshDue(at(2026, 3, 2, 10, 5, 45), last));
  EXPECT_FALSE(isRefreshDue(at(2026, 3, 2, 10, 5, 20), last));
  EXPECT_FALSE(isRefreshDue(at(2026, 3, 2, 10, 5, 10), last));
  // Each field on its own: 11:00 after 10:59 is due through the hour.
  EXPECT_TRUE(isRefreshDue(at(2026, 3, 2, 11, 0, 0), at(2026, 3, 2, 10, 59, 0)));
  // Next month's first day after the 31st: the month is greater.
  EXPECT_TRUE(isRefreshDue(at(2026, 4, 1, 9, 30, 0), at(2026, 3, 31, 16, 0, 0)));
}

}  // namespace
}  // namespace qorvi::kline
