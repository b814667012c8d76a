#include "simulator/universe.h"
#include "simulator/well_known_listings.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace qorvi::sim;

TEST(UniverseTest, CoversEveryExchangeWithUniqueSymbolsAndNames) {
  const Universe u(7);
  QSet<QString> symbols;
  for (const Security& s : u.securities()) {
    EXPECT_FALSE(symbols.contains(s.symbol.toLower())) << s.symbol.toStdString();
    symbols.insert(s.symbol.toLower());
    // Three Hong Kong industry plates go by the exchange's bare codes.
    if (s.kind != SecurityKind::plate || s.symbol.contains(u'.')) {
      EXPECT_TRUE(s.symbol.endsWith(u'.' + s.symbol.section(u'.', -1))) << s.symbol.toStdString();
    }
    EXPECT_FALSE(s.nameSc.isEmpty());
    EXPECT_FALSE(s.nameTc.isEmpty());
    EXPECT_FALSE(s.nameEn.isEmpty());
    EXPECT_GT(s.basePrice, 0);
  }
  for (Exchange e : {Exchange::hk, Exchange::sh, Exchange::sz, Exchange::us}) {
    EXPECT_GE(u.securities(e).size(), 3);
  }
  ASSERT_TRUE(u.find(QStringLiteral("00700.HK")).has_value());
  EXPECT_EQ(u.find(QStringLiteral("00700.hk"))->nameSc, QStringLiteral("腾讯控股"));
  EXPECT_EQ(u.find(QStringLiteral("000001.sh"))->kind, SecurityKind::index);
  EXPECT_EQ(u.find(QStringLiteral("000001.sz"))->kind, SecurityKind::stock);
  EXPECT_FALSE(u.find(QStringLiteral("00700")).has_value());
}

TEST(UniverseTest, HistoryIsFixedBySeedWhateverWindowIsAsked) {
  const Universe a(42);
  const Universe b(42);
  const Universe other(43);
  const QDate last(2024, 6, 7);  // a Friday
  const auto longer = a.dailyHistory(QStringLiteral("AAPL.us"), last, 30);
  const auto shorter = b.dailyHistory(QStringLiteral("AAPL.us"), last.addDays(-7), 5);
  ASSERT_EQ(longer.size(), 30);
  ASSERT_EQ(shorter.size(), 5);
  EXPECT_EQ(shorter.back().date, QDate(2024, 5, 31));
  // The same days have the same bars, however the window was cut.
  for (const DailyBar& bar : shorter) {
    const auto it = std::find_if(longer.begin(), longer.end(), [&](const DailyBar& x) { return x.date == bar.date; });
    ASSERT_NE(it, longer.end());
    EXPECT_EQ(it->close, bar.close);
    EXPECT_EQ(it->open, bar.open);
    EXPECT_EQ(it->volume, bar.volume);
  }
  const auto differs = other.dailyHistory(QStringLiteral("AAPL.us"), last, 30);
  int same = 0;
  for (int i = 0; i < 30; ++i) {
    same += differs[i].close == longer[i].close ? 1 : 0;
  }
  EXPECT_LT(same, 10);
}

TEST(UniverseTest, BarsAreConsistentTradingDays) {
  const Universe u(20240607);
  const QDate last(2024, 6, 9);  // a Sunday: history ends on Friday
  // Every hand-written security and an even sample of the market book's.
  for (qsizetype at = 0; at < u.securities().size(); at += at < 40 ? 1 : 37) {
    const Security& s = u.securities()[at];
    SCOPED_TRACE(s.symbol.toStdString());
    if (s.kind != SecurityKind::index && s.baseVolume == 0) continue;  // in its offering: no trading yet
    const auto bars = u.dailyHistory(s.symbol, last, 120);
    ASSERT_EQ(bars.size(), 120);
    EXPECT_EQ(bars.back().date, QDate(2024, 6, 7));
    const qint64 tick = s.decimals >= 3 ? 1 : 10;
    for (int i = 0; i < bars.size(); ++i) {
      const DailyBar& b = bars[i];
      EXPECT_LE(b.date.dayOfWeek(), 5);
      if (i > 0) {
        EXPECT_LT(bars[i - 1].date, b.date);
      }
      EXPECT_GT(b.low, 0);
      EXPECT_LE(b.low, std::min(b.open, b.close));
      EXPECT_GE(b.high, std::max(b.open, b.close));
      EXPECT_EQ(b.close % tick, 0);
      // Within a band around the base price.
      EXPECT_GT(b.close, s.basePrice * 3 / 4);
      EXPECT_LT(b.close, s.basePrice * 5 / 4);
      const std::optional<QDate> suspended = suspendedSince(s.symbol);
      EXPECT_EQ(b.volume == 0, s.kind == SecurityKind::index || (suspended && b.date >= *suspended));
    }
  }
  EXPECT_FALSE(u.bar(QStringLiteral("AAPL.us"), QDate(2024, 6, 8)).has_value());
  EXPECT_FALSE(u.bar(QStringLiteral("NOPE.us"), QDate(2024, 6, 7)).has_value());
}

TEST(UniverseTest, WritesPricesWithTheirDigits) {
  EXPECT_EQ(Universe::priceText(320'400, 3), QStringLiteral("320.400"));
  EXPECT_EQ(Universe::priceText(185'010, 2), QStringLiteral("185.01"));
  EXPECT_EQ(Universe::priceText(5, 3), QStringLiteral("0.005"));
  EXPECT_EQ(Universe::priceText(-1'500, 2), QStringLiteral("-1.50"));
  EXPECT_EQ(Universe::priceText(17'520'000, 0), QStringLiteral("17520"));
}
