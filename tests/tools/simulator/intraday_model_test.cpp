// The intraday model: minute prices bound by the day's bar, volumes summing to
// it, sessions and half days per market, the sparkline series of
// "/chart/trend/mini" at a given clock, and the five-minute bar a `min5`
// subscription is pushed, none outside the market's hours.
#include "simulator/intraday_feed.h"
#include "simulator/universe.h"

#include "clock/clock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::sim {
namespace {

const QDate kTuesday(2024, 3, 5);

QDateTime utcOf(QDate day, QTime time, const char* zone) {
  return QDateTime(day, time, clock::timeZone(zone)).toUTC();
}

TEST(IntradayModelTest, MinutesFollowTheDaysBarAndAddUpToIt) {
  const Universe u(42);
  for (const QString symbol : {QStringLiteral("00700.hk"), QStringLiteral("600519.sh"), QStringLiteral("AAPL.us")}) {
    const auto day = u.bar(symbol, kTuesday);
    ASSERT_TRUE(day) << symbol.toStdString();
    const auto minutes = u.intraday(symbol, kTuesday);
    ASSERT_FALSE(minutes.isEmpty());
    std::vector<qint64> regular;
    qint64 volume = 0;
    for (const IntradayMinute& m : minutes) {
      volume += m.volume;
      if (m.session == 1) regular.push_back(m.price);
    }
    EXPECT_EQ(volume, day->volume) << symbol.toStdString();
    EXPECT_EQ(regular.front(), day->open) << symbol.toStdString();
    EXPECT_EQ(regular.back(), day->close) << symbol.toStdString();
    EXPECT_EQ(*std::max_element(regular.begin(), regular.end()), day->high) << symbol.toStdString();
    EXPECT_EQ(*std::min_element(regular.begin(), regular.end()), day->low) << symbol.toStdString();
    // Cumulative amount and average price.
    double amount = 0;
    for (const IntradayMinute& m : minutes) amount += double(m.volume) * double(m.price) / 1000.0;
    EXPECT_NEAR(minutes.last().amount, amount, amount * 1e-9);
    if (!symbol.endsWith(u".us")) {
      EXPECT_GE(minutes.last().avgPrice, day->low);
      EXPECT_LE(minutes.last().avgPrice, day->high);
    }
    // The same seed, the same minutes.
    EXPECT_EQ(Universe(42).intraday(symbol, kTuesday).at(77).price, minutes.at(77).price);
  }
  EXPECT_TRUE(u.intraday(QStringLiteral("00700.hk"), QDate(2024, 3, 9)).isEmpty());  // a Saturday
  EXPECT_TRUE(u.intraday(QStringLiteral("NOPE.hk"), kTuesday).isEmpty());
}

TEST(IntradayModelTest, FiveMinuteBucketsPerMarketAndHalfDay) {
  Universe u(42);
  QDate halfDay;
  u.setHalfDays([&](Exchange, QDate d) { return d == halfDay; });
  struct Case {
    QString symbol;
    bool half;
    int regular;
    int all;
    QString firstEnd;
    QString lastEnd;
  } cases[] = {
      {QStringLiteral("00700.hk"), false, 66, 66, QStringLiteral("09:35"), QStringLiteral("16:00")},
      {QStringLiteral("00700.hk"), true, 30, 30, QStringLiteral("09:35"), QStringLiteral("12:00")},
      {QStringLiteral("600519.sh"), false, 48, 48, QStringLiteral("09:35"), QStringLiteral("15:00")},
      {QStringLiteral("AAPL.us"), false, 78, 66 + 78 + 48, QStringLiteral("04:05"), QStringLiteral("20:00")},
      {QStringLiteral("AAPL.us"), true, 42, 66 + 42 + 48, QStringLiteral("04:05"), QStringLiteral("17:00")},
  };
  for (const Case& c : cases) {
    halfDay = c.half ? kTuesday : QDate();
    const auto all = u.intradayBars(c.symbol, kTuesday, 5);
    EXPECT_EQ(u.intradayBars(c.symbol, kTuesday, 5, std::nullopt, {1}).size(), c.regular) << c.symbol.toStdString();
    ASSERT_EQ(all.size(), c.all) << c.symbol.toStdString();
    EXPECT_EQ(all.first().end.toString(QStringLiteral("HH:mm")), c.firstEnd);
    EXPECT_EQ(all.last().end.toString(QStringLiteral("HH:mm")), c.lastEnd);
    qint64 volume = 0;
    for (const IntradayBar& b : all) {
      volume += b.volume;
      EXPECT_LE(b.low, std::min(b.open, b.close));
      EXPECT_GE(b.high, std::max(b.open, b.close));
    }
    EXPECT_EQ(volume, u.bar(c.symbol, kTuesday)->volume);
  }
}

TEST(IntradayModelTest, TheMiniSeriesRunsToNowOrShowsTheLastTradingDay) {
  const Universe u(42);
  const Security s = *u.find(QStringLiteral("00700.hk"));
  const auto day = u.bar(s.symbol, kTuesday);
  const auto monday = u.bar(s.symbol, QDate(2024, 3, 4));

  // 10:02 in Hong Kong: the buckets ending 09:35 ... 10:05, the last one partial.
  const Json live = miniTrendJson(u, s, utcOf(kTuesday, QTime(10, 2), clock::kHongKong));
  ASSERT_EQ(live["trends"].size(), 7u);
  EXPECT_EQ(live["trends"][0]["time"], "2024-03-05 09:35:00");
  EXPECT_EQ(live["trends"][6]["time"], "2024-03-05 10:05:00");
  EXPECT_DOUBLE_EQ(live["preClose"].get<double>(), monday->close / 1000.0);
  EXPECT_NEAR(live["trends"][0]["change"].get<double>(), live["trends"][0]["price"].get<double>() - monday->close / 1000.0, 1e-9);

  // After the close: the whole day, ending at the close.
  const Json closed = miniTrendJson(u, s, utcOf(kTuesday, QTime(18, 0), clock::kHongKong));
  ASSERT_EQ(closed["trends"].size(), 66u);
  EXPECT_DOUBLE_EQ(closed["trends"][65]["price"].get<double>(), day->close / 1000.0);
  // Before the open, and on a Sunday: the last trading day whole.
  const Json early = miniTrendJson(u, s, utcOf(kTuesday, QTime(8, 0), clock::kHongKong));
  ASSERT_EQ(early["trends"].size(), 66u);
  EXPECT_EQ(early["trends"][65]["time"], "2024-03-04 16:00:00");
  EXPECT_EQ(miniTrendJson(u, s, utcOf(QDate(2024, 3, 10), QTime(11, 0), clock::kHongKong))["trends"][65]["time"],
            "2024-03-08 16:00:00");
}

TEST(IntradayModelTest, TheLiveBarIsTheBucketOfNowAndNothingOutsideHours) {
  const Universe u(42);
  const Security s = *u.find(QStringLiteral("00700.hk"));
  const auto live = currentIntradayBar(u, s, utcOf(kTuesday, QTime(10, 2, 30), clock::kHongKong));
  ASSERT_TRUE(live);
  EXPECT_EQ(live->bar.end, QDateTime(kTuesday, QTime(10, 5)));
  const auto series = miniTrendJson(u, s, utcOf(kTuesday, QTime(10, 2, 30), clock::kHongKong));
  EXPECT_DOUBLE_EQ(series["trends"].back()["price"].get<double>(), live->bar.close / 1000.0);
  EXPECT_EQ(live->preClose, u.bar(s.symbol, QDate(2024, 3, 4))->close);
  // Lunch, night, a weekend.
  EXPECT_FALSE(currentIntradayBar(u, s, utcOf(kTuesday, QTime(12, 30), clock::kHongKong)));
  EXPECT_FALSE(currentIntradayBar(u, s, utcOf(kTuesday, QTime(22, 0), clock::kHongKong)));
  EXPECT_FALSE(currentIntradayBar(u, s, utcOf(QDate(2024, 3, 9), QTime(10, 0), clock::kHongKong)));
  // US pre-market moves.
  const Security apple = *u.find(QStringLiteral("AAPL.us"));
  const auto pre = currentIntradayBar(u, apple, utcOf(kTuesday, QTime(5, 1), clock::kNewYork));
  ASSERT_TRUE(pre);
  EXPECT_EQ(pre->bar.session, 0);
}

}  // namespace
}  // namespace qorvi::sim
