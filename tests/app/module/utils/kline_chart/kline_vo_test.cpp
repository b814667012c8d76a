// The bar records: what a new bar holds, its derived values, the average
// slots, the indicator records' equality and hash, trade markers, and times
// that do not move with the machine's zone.
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "app/module/utils/kline_chart/model/value_info.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>
#include <cstdlib>

using namespace qorvi::kline;

namespace {

const QDateTime kTime = klineTime(QDate(2024, 3, 5), QTime(9, 31));

TEST(KlineVOTest, ConstructorsStartFromNaN) {
  const KlineVO empty = KlineVO::fromTime(kTime);
  for (double v : {empty.high, empty.low, empty.open, empty.close, empty.preClose, empty.price, empty.change,
                   empty.changeRate, empty.turnoverRate, empty.avgPrice, empty.volume, empty.amount}) {
    EXPECT_TRUE(std::isnan(v));
  }
  EXPECT_FALSE(empty.isTrendPoint || empty.isPlaceholder);
  EXPECT_TRUE(empty.ma.empty() && empty.ema.empty() && empty.volumeMa.empty());
  EXPECT_FALSE(empty.isGain() || empty.isLoss() || empty.isEqual());
  EXPECT_TRUE(KlineVO::fillXAxis(kTime).isPlaceholder);

  const KlineVO point = KlineVO::fromTrend(kTime, 10.5, 0.5, 5, 10.2, 100, 1050, 10);
  EXPECT_TRUE(point.isTrendPoint);
  EXPECT_EQ(point.priceOrClose(), 10.5);
  EXPECT_EQ(point.getChange(), 0.5);
  EXPECT_EQ(point.getChangePercent(), 5);
  EXPECT_TRUE(std::isnan(point.close));

  const KlineVO live = KlineVO::fromTrendPrice(11, 10);
  EXPECT_TRUE(live.isTrendPoint);
  EXPECT_EQ(live.price, 11);
  EXPECT_EQ(live.preClose, 10);
  EXPECT_EQ(live.time.timeSpec(), kTime.timeSpec());
}

TEST(KlineVOTest, ChangeOfACandle) {
  struct Case {
    const char* name;
    double open;
    double close;
    double preClose;
    double changeRate;
    double expectChange;
    double expectPercent;
  };
  const Case cases[] = {
      {"against the previous close", 10, 11, 10, kNaN, 1, 10},
      {"no previous close: against the open", 8, 10, kNaN, kNaN, 2, 25},
      {"a previous close of 0 is missing", 8, 10, 0, kNaN, 2, 25},
      {"nothing to measure from: the given rate", 0, 10, 0, 3.5, 10, 3.5},
  };
  for (const Case& c : cases) {
    const KlineVO bar(kTime, c.close, c.open, c.open, c.close, c.preClose, 1, 1);
    KlineVO withRate = bar;
    withRate.changeRate = c.changeRate;
    EXPECT_DOUBLE_EQ(bar.getChange(), c.expectChange) << c.name;
    EXPECT_DOUBLE_EQ(withRate.getChangePercent(), c.expectPercent) << c.name;
  }
  const KlineVO up(kTime, 12, 9, 10, 11, kNaN, 1, 1);
  EXPECT_TRUE(up.isGain());
  EXPECT_EQ(up.getMaxOfOpenAndClose(), 11);
  EXPECT_EQ(up.getDiffOfHighAndLow(), 3);
  const KlineVO down(kTime, 12, 9, 11, 10, kNaN, 1, 1);
  EXPECT_TRUE(down.isLoss());
  EXPECT_EQ(down.getMaxOfOpenAndClose(), 11);
}

TEST(KlineVOTest, AverageSlotsAndIndicatorRecords) {
  PeriodValues ma;
  EXPECT_TRUE(ma.set(5, 1.5));
  EXPECT_TRUE(ma.set(120, 0));
  EXPECT_FALSE(ma.set(7, 2));  // no slot for 7
  EXPECT_EQ(ma.size(), 2);
  EXPECT_EQ(ma.get(120), 0.0);
  EXPECT_FALSE(ma.contains(10));
  EXPECT_EQ(ma.valueOr(10, -1), -1);
  ma.remove(5);
  EXPECT_FALSE(ma.contains(5));

  // BOLL and SAR compare by value and hash alike when equal.
  EXPECT_EQ((BOLL{1, 2, 0.5}), (BOLL{1, 2, 0.5}));
  EXPECT_EQ(qHash(BOLL{1, 2, 0.5}), qHash(BOLL{1, 2, 0.5}));
  EXPECT_NE((SAR{1, true, false}), (SAR{1, false, false}));
  EXPECT_EQ(qHash(SAR{1, true, false}), qHash(SAR{1, true, false}));
  EXPECT_EQ(MACD{}.ema12, 0);

  KlineVO from(kTime, 1, 1, 1, 1, 1, 1, 1);
  from.ma.set(5, 1);
  from.volumeMa.set(10, 2);
  from.boll = BOLL{1, 2, 0};
  from.kdj = KDJ{1, 2, 3};
  from.bstPoint = BSTPointVO{.orderSide = QStringLiteral("S")};
  KlineVO to(kTime, 2, 2, 2, 2, 2, 2, 2);
  to.copyIndicators(from);
  EXPECT_EQ(to.ma, from.ma);
  EXPECT_EQ(to.volumeMa, from.volumeMa);
  EXPECT_EQ(to.boll, from.boll);
  EXPECT_TRUE(to.kdj.has_value());
  EXPECT_FALSE(to.bstPoint.has_value());  // the trade stays with its bar
  EXPECT_EQ(to.close, 2);

  EXPECT_TRUE(from.bstPoint->isSalePoint());
  EXPECT_TRUE((BSTPointVO{.orderSide = QStringLiteral("T")}.isBySalePoint()));
  EXPECT_FALSE((BSTPointVO{.orderSide = QStringLiteral("B")}.isSalePoint()));
}

TEST(KlineVOTest, LogTextAndZoneFreeTimes) {
  const KlineVO bar(kTime, 12, 9, 10, 11.5, kNaN, 1, 1);
  EXPECT_TRUE(bar.toString().startsWith(QStringLiteral("[KLineVO: time:2024-03-05 09:31:00.000 open: 10.0, high: 12.0, low: 9.0, close: 11.5, price: NaN")))
      << bar.toString().toStdString();
  // A wall time keeps its minutes and its day key across a summer-time change of the machine's zone.
  const QByteArray zone = qgetenv("TZ");
  qputenv("TZ", "America/New_York");
  const QDateTime before = klineTime(QDate(2024, 3, 10), QTime(1, 59));
  const QDateTime after = before.addSecs(60);
  EXPECT_EQ(after.time(), QTime(2, 0));
  EXPECT_EQ(after.date(), QDate(2024, 3, 10));
  EXPECT_EQ(klineTime(QDate(2024, 3, 10), QTime(2, 30)).time(), QTime(2, 30));
  if (zone.isNull()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", zone);
  }
}

TEST(ValueInfoTest, ColourByValueAgainstItsReference) {
  const QColor rise(Qt::red);
  const QColor fall(Qt::green);
  const QColor flat(Qt::gray);
  EXPECT_EQ(ValueInfo::compared({}, {}, rise, fall, flat, 2, 1).color, rise);
  EXPECT_EQ(ValueInfo::compared({}, {}, rise, fall, flat, 1, 2).color, fall);
  EXPECT_EQ(ValueInfo::compared({}, {}, rise, fall, flat, 1, 1).color, flat);
  EXPECT_EQ(ValueInfo::compared({}, {}, rise, fall, flat, kNaN, 1).color, flat);
  EXPECT_EQ(ValueInfo{}.color, QColor(0, 0, 0, 138));
}

}  // namespace
