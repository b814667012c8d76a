// The trading-time axis: sessions per market, snapping quote times into them,
// the empty slots after loaded bars (one-day, five-day, candles), the opening
// point, half days, and the days a load looks up.
#include "app/module/utils/kline_chart/model/kline_axis_fill.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app/module/utils/kline_chart/model/trade_time.h"

#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

const QDate kDay(2026, 12, 17);

QDateTime t(int h, int m, QDate date = kDay) { return klineTime(date, QTime(h, m)); }

KlineVOPtr point(const QDateTime& time, double price = 10) {
  return std::make_shared<const KlineVO>(KlineVO::fromTrend(time, price, 0, 0, price, 1, 1, price));
}

KlineVOPtr candle(const QDateTime& time) { return std::make_shared<const KlineVO>(KlineVO(time, 2, 1, 1, 2, 1, 1, 1)); }

KlineReq req(KlineType type, const QString& symbol, TradeSession session = TradeSession::all) {
  KlineReq r;
  r.type = type;
  r.symbol = symbol;
  r.tradeSession = session;
  return r;
}

// Points every minute from `from` to `to` inclusive.
KlineList points(const QDateTime& from, const QDateTime& to) {
  KlineList bars;
  for (QDateTime m = from; m <= to; m = m.addSecs(60)) bars.push_back(point(m));
  return bars;
}

int placeholders(const KlineList& bars) {
  return int(std::count_if(bars.begin(), bars.end(), [](const KlineVOPtr& b) { return b->isPlaceholder; }));
}

TEST(TradeTimeTest, NormalizeTimeClampsIntoTheReferencesSession) {
  const TradeTime lunch(KlineMarket::hk, t(12, 30));
  EXPECT_EQ(lunch.normalizeTime(t(9, 25)), t(9, 25));
  EXPECT_EQ(lunch.normalizeTime(t(12, 5)), t(12, 5));
  const TradeTime morning(KlineMarket::hk, t(10, 0));
  EXPECT_EQ(morning.normalizeTime(t(9, 25)), t(9, 30));
  EXPECT_EQ(morning.normalizeTime(t(12, 5)), t(12, 0));
  EXPECT_EQ(morning.normalizeTime(t(11, 0)), t(11, 0));
  // Both ends count as inside.
  EXPECT_EQ(TradeTime(KlineMarket::hk, t(12, 0)).normalizeTime(t(12, 5)), t(12, 0));
}

TEST(TradeTimeTest, NormalizeStartTimeOpensTheNextSession) {
  const TradeTime sh(KlineMarket::sh, t(10, 0));
  EXPECT_EQ(sh.normalizeStartTime(t(11, 30)), t(13, 0));
  EXPECT_EQ(sh.normalizeStartTime(t(15, 0)), t(9, 30));
  EXPECT_EQ(sh.normalizeStartTime(t(10, 0)), t(10, 0));
  // The hour and minute count, on the reference's date.
  EXPECT_EQ(sh.normalizeStartTime(t(11, 30, kDay.addDays(-3))), t(13, 0));
}

TEST(TradeTimeTest, SessionsPerMarketAndHalfDay) {
  struct Case {
    KlineMarket market;
    bool half;
    std::vector<std::pair<QDateTime, QDateTime>> ranges;
  };
  const std::vector<Case> cases{
      {KlineMarket::hk, false, {{t(9, 30), t(12, 0)}, {t(13, 0), t(16, 0)}}},
      {KlineMarket::hk, true, {{t(9, 30), t(12, 0)}}},
      {KlineMarket::sz, true, {{t(9, 30), t(11, 30)}, {t(13, 0), t(15, 0)}}},
      {KlineMarket::us, false, {{t(4, 0), t(9, 30)}, {t(9, 30), t(16, 0)}, {t(16, 0), t(20, 0)}}},
      {KlineMarket::us, true, {{t(4, 0), t(9, 30)}, {t(9, 30), t(13, 0)}, {t(13, 0), t(17, 0)}}},
  };
  for (const Case& c : cases) {
    const TradeTime time(c.market, t(10, 0), c.half);
    ASSERT_EQ(time.timeRanges().size(), c.ranges.size());
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      EXPECT_EQ(time.timeRanges()[i].start, c.ranges[i].first);
      EXPECT_EQ(time.timeRanges()[i].end, c.ranges[i].second);
    }
  }
}

TEST(AxisFillTest, HongKongDayRunsOnFromTheLastPoint) {
  KlineList bars = points(t(9, 30), t(10, 15));
  AxisFillContext context;
  fillListData(bars, req(KlineType::trend, QStringLiteral("00700.hk")), context);
  ASSERT_EQ(bars.size(), 331u);
  EXPECT_EQ(placeholders(bars), 105 + 180);
  EXPECT_EQ(bars[46]->time, t(10, 16));
  EXPECT_TRUE(bars[46]->isPlaceholder);
  EXPECT_EQ(bars[150]->time, t(12, 0));
  EXPECT_EQ(bars[151]->time, t(13, 1));
  EXPECT_EQ(bars.back()->time, t(16, 0));
}

TEST(AxisFillTest, EmptyOneDayChartGetsTheOpeningPoint) {
  KlineList bars;
  AxisFillContext context;
  context.now = t(8, 0);
  context.preClose = 321.4;
  fillListData(bars, req(KlineType::trend, QStringLiteral("00700.hk")), context);
  ASSERT_EQ(bars.size(), 331u);
  EXPECT_FALSE(bars[0]->isPlaceholder);
  EXPECT_EQ(bars[0]->time, t(9, 30));
  EXPECT_DOUBLE_EQ(bars[0]->price, 321.4);
  EXPECT_DOUBLE_EQ(bars[0]->avgPrice, 321.4);
  EXPECT_DOUBLE_EQ(bars[0]->volume, 0);
  EXPECT_EQ(placeholders(bars), 330);

  KlineList sh;
  fillListData(sh, req(KlineType::trend, QStringLiteral("600519.sh")), context);
  EXPECT_EQ(sh.size(), 241u);
}

TEST(AxisFillTest, HalfDayStopsAtNoon) {
  KlineList bars = points(t(9, 30), t(10, 0));
  AxisFillContext context;
  context.days[dayKey(kDay)] = TradeDayType::half;
  fillListData(bars, req(KlineType::trend, QStringLiteral("00700.hk")), context);
  EXPECT_EQ(bars.back()->time, t(12, 0));
}

TEST(AxisFillTest, AnotherDaysDataGetsNoSlots) {
  KlineList bars = points(t(15, 58, kDay.addDays(-1)), t(16, 0, kDay.addDays(-1)));
  fillHkTrendData(copyDayTime(t(0, 0)), bars, false);
  fillShOrSzTrendData(copyDayTime(t(0, 0)), bars);
  EXPECT_EQ(bars.size(), 3u);
}

TEST(AxisFillTest, UsSessionsHaveTheirOwnGrids) {
  struct Case {
    TradeSession session;
    bool half;
    QDateTime first;
    QDateTime last;
  };
  const std::vector<Case> cases{{TradeSession::all, false, t(4, 1), t(20, 0)},
                                {TradeSession::all, true, t(4, 1), t(17, 0)},
                                {TradeSession::before, false, t(4, 1), t(9, 30)},
                                {TradeSession::open, false, t(9, 31), t(16, 0)},
                                {TradeSession::open, true, t(9, 31), t(13, 0)},
                                {TradeSession::after, false, t(16, 1), t(20, 0)},
                                {TradeSession::after, true, t(13, 1), t(17, 0)}};
  for (const Case& c : cases) {
    KlineList bars;
    fillUsTrendData(copyDayTime(t(0, 0)), bars, req(KlineType::trend, QStringLiteral("AAPL.us"), c.session), c.half);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front()->time, c.first);
    EXPECT_EQ(bars.back()->time, c.last);
    EXPECT_EQ(int(bars.size()), c.first.secsTo(c.last) / 60 + 1);
  }
  KlineList eod;
  fillUsTrendData(copyDayTime(t(0, 0)), eod, req(KlineType::trend, QStringLiteral("AAPL.us"), TradeSession::eod), false);
  EXPECT_TRUE(eod.empty());
}

TEST(AxisFillTest, UsAllSessionDropsTheFourOClockPoint) {
  KlineList bars = points(t(4, 0), t(4, 2));
  fillUsTrendData(copyDayTime(t(0, 0)), bars, req(KlineType::trend, QStringLiteral("AAPL.us"), TradeSession::all), false);
  EXPECT_EQ(bars.front()->time, t(4, 1));
  EXPECT_EQ(bars.back()->time, t(20, 0));
  KlineList open = points(t(4, 0), t(4, 2));
  fillUsTrendData(copyDayTime(t(0, 0)), open, req(KlineType::trend, QStringLiteral("AAPL.us"), TradeSession::open), false);
  EXPECT_EQ(open.front()->time, t(4, 0));
}

TEST(AxisFillTest, CandlePlaceholdersFollowTheWindowAndSpacing) {
  struct Case {
    int bars;
    int window;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{40, 90, 50}, {150, 90, 22}, {150, 20, 5}, {12, 20, 8}, {150, 135, 33}}) {
    KlineList bars;
    for (int i = 0; i < c.bars; ++i) bars.push_back(candle(t(9, 30).addSecs(300 * i)));
    AxisFillContext context;
    context.windowSize = c.window;
    fillListData(bars, req(KlineType::minute5, QStringLiteral("00700.hk")), context);
    EXPECT_EQ(placeholders(bars), c.expected) << c.bars << " in " << c.window;
    EXPECT_EQ(bars[c.bars - 1]->time.secsTo(bars[c.bars]->time), 300);
  }
  KlineList one{candle(t(0, 0))};
  fillListData(one, req(KlineType::day, QStringLiteral("00700.hk")), AxisFillContext{});
  EXPECT_EQ(one[1]->time, t(0, 0, kDay.addDays(1)));
  KlineList none;
  fillListData(none, req(KlineType::day, QStringLiteral("00700.hk")), AxisFillContext{});
  EXPECT_TRUE(none.empty());
}

TEST(AxisFillTest, FiveDaysFillMissingDaysOnTheCalendar) {
  KlineList bars;
  for (int d = 0; d < 3; ++d) {
    const QDate date = kDay.addDays(d - 2);
    for (const auto& p : points(t(9, 30, date), t(16, 0, date))) bars.push_back(p);
  }
  const std::size_t loaded = bars.size();
  fillListData(bars, req(KlineType::trend5, QStringLiteral("00700.hk")), AxisFillContext{});
  EXPECT_EQ(bars.size(), loaded + 2 * 330);
  EXPECT_EQ(bars[loaded]->time, t(9, 31, kDay.addDays(1)));
  EXPECT_EQ(bars.back()->time, t(16, 0, kDay.addDays(2)));
}

TEST(AxisFillTest, DaysALoadLooksUp) {
  KlineList bars = points(t(15, 59, kDay.addDays(-1)), t(16, 0, kDay.addDays(-1)));
  for (const auto& p : points(t(9, 30), t(9, 31))) bars.push_back(p);
  const QDate today(2026, 12, 18);
  EXPECT_EQ(halfTradeDays(bars, req(KlineType::trend, QStringLiteral("00700.hk")), today), std::vector<QDate>{today});
  EXPECT_EQ(halfTradeDays(bars, req(KlineType::trend5, QStringLiteral("AAPL.us")), today),
            (std::vector<QDate>{kDay.addDays(-1), kDay}));
  EXPECT_TRUE(halfTradeDays(bars, req(KlineType::day, QStringLiteral("00700.hk")), today).empty());
  EXPECT_TRUE(halfTradeDays(bars, req(KlineType::trend, QStringLiteral("600519.sh")), today).empty());
}

TEST(AxisFillTest, DayKeysAndTimeCuts) {
  EXPECT_EQ(dayKey(QDate(2026, 12, 24)), QStringLiteral("2026_12_24"));
  EXPECT_NE(dayKey(QDate(2026, 1, 12)), dayKey(QDate(2026, 11, 2)));
  EXPECT_EQ(copyMinuteTime(klineTime(kDay, QTime(10, 5, 23))), t(10, 5));
  EXPECT_EQ(copyDayTime(klineTime(kDay, QTime(10, 5, 23))), t(0, 0));
}

}  // namespace
}  // namespace qorvi::kline
