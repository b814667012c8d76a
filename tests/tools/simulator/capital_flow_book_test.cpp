// The simulator's money flows: one minute per trading minute of the market
// from the open (331 for Hong Kong, 391 for the US, 241 for the mainland), the
// four sizes adding up to the total, the last minute agreeing with the
// distribution, big Hong Kong stocks in hundreds of millions, the minute in
// progress replaced within the minute and appended after it, and the latest
// full day before the open and on a weekend.
#include "simulator/capital_flow_book.h"

#include "simulator/universe.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using qorvi::Json;
using namespace qorvi::sim;

namespace {

// A Wednesday; the market's clock time `hh:mm:ss` in `zone`, as UTC.
QDateTime at(const char* zone, int h, int m, int s = 0, QDate day = QDate(2024, 3, 6)) {
  return QDateTime(day, QTime(h, m, s), QTimeZone(zone)).toUTC();
}

TEST(CapitalFlowBook, AFullDayHasAMinutePerTradingMinuteFromTheOpenInEachMarket) {
  const Universe u(7);
  struct Case {
    const char* symbol;
    const char* zone;
    int count;
    QString first;
    QString last;
  } cases[] = {
      {"00700.hk", "Asia/Hong_Kong", 331, "2024-03-06 09:30:00", "2024-03-06 16:00:00"},
      {"AAPL.us", "America/New_York", 391, "2024-03-06 09:30:00", "2024-03-06 16:00:00"},
      {"600519.sh", "Asia/Shanghai", 241, "2024-03-06 09:30:00", "2024-03-06 15:00:00"},
  };
  for (const Case& c : cases) {
    const Json list = capital_flow::flowJson(u, QString::fromLatin1(c.symbol), at(c.zone, 23, 0));
    ASSERT_EQ(static_cast<int>(list.size()), c.count) << c.symbol;
    EXPECT_EQ(QString::fromStdString(list.front()["date"].get<std::string>()), c.first) << c.symbol;
    EXPECT_EQ(QString::fromStdString(list.back()["date"].get<std::string>()), c.last) << c.symbol;
    for (const Json& m : list) {
      const double sum = m["capitalLargeFunds"].get<double>() + m["capitalBigFunds"].get<double>() +
                         m["capitalMidFunds"].get<double>() + m["capitalSmallFunds"].get<double>();
      EXPECT_NEAR(sum, m["totalFunds"].get<double>(), 1e-6 * std::max(1.0, std::abs(sum))) << c.symbol;
      for (const char* key : {"symbol", "date", "totalFunds", "capitalLargeFunds", "capitalBigFunds",
                              "capitalMidFunds", "capitalSmallFunds", "close", "changeRate"}) {
        EXPECT_TRUE(m.contains(key)) << key;
      }
    }
  }
}

TEST(CapitalFlowBook, TheLastMinuteAgreesWithTheDistributionAndBigHongKongStocksReachHundredsOfMillions) {
  const Universe u(7);
  const QDateTime now = at("Asia/Hong_Kong", 14, 12, 30);
  const Json list = capital_flow::flowJson(u, QStringLiteral("00700.hk"), now);
  const Json d = capital_flow::distributionJson(u, QStringLiteral("00700.hk"), now);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(d["time"], list.back()["date"]);
  EXPECT_EQ(d["symbol"], "00700.hk");
  const double in = d["capitalInTotal"].get<double>();
  const double out = d["capitalOutTotal"].get<double>();
  EXPECT_NEAR(in - out, list.back()["totalFunds"].get<double>(), 1e-3);
  EXPECT_NEAR(d["capitalInLarge"].get<double>() - d["capitalOutLarge"].get<double>(),
              list.back()["capitalLargeFunds"].get<double>(), 1e-3);
  EXPECT_NEAR(d["capitalInLarge"].get<double>() + d["capitalInBig"].get<double>() + d["capitalInMid"].get<double>() +
                  d["capitalInSmall"].get<double>(),
              in, 1e-3);
  EXPECT_GE(std::max(in, out), 1e8);
  EXPECT_LE(std::max(in, out), 1e10);
  for (const char* key : {"capitalInLarge", "capitalInBig", "capitalInMid", "capitalInSmall", "capitalOutLarge",
                          "capitalOutBig", "capitalOutMid", "capitalOutSmall"}) {
    EXPECT_GT(d[key].get<double>(), 0) << key;
  }
}

TEST(CapitalFlowBook, TheMinuteInProgressIsReplacedWithinTheMinuteAndAppendedAfterIt) {
  const Universe u(7);
  const auto push = [&](QDateTime t) { return capital_flow::pushFields(u, QStringLiteral("00700.hk"), t); };
  const auto field = [](const frames::Fields& f, const char* name) -> const frames::Value& {
    for (const frames::Field& x : f) {
      if (x.name == name) return x.value;
    }
    throw std::runtime_error(name);
  };
  const frames::Fields a = push(at("Asia/Hong_Kong", 10, 15, 10));
  const frames::Fields b = push(at("Asia/Hong_Kong", 10, 15, 50));
  const frames::Fields c = push(at("Asia/Hong_Kong", 10, 16, 5));
  EXPECT_EQ(field(a, "date").text(), "2024-03-06 10:16:00");
  EXPECT_EQ(field(b, "date").text(), "2024-03-06 10:16:00");
  EXPECT_NE(field(a, "totalFunds").real(), field(b, "totalFunds").real());
  EXPECT_EQ(field(c, "date").text(), "2024-03-06 10:17:00");
  // Open to 10:15 complete (46 points) and the minute in progress.
  EXPECT_EQ(capital_flow::flowJson(u, QStringLiteral("00700.hk"), at("Asia/Hong_Kong", 10, 15, 10)).size(), 47u);
}

TEST(CapitalFlowBook, BeforeTheOpenAndOnAWeekendTheLatestFullDayIsAnswered) {
  const Universe u(7);
  const Json early = capital_flow::flowJson(u, QStringLiteral("00700.hk"), at("Asia/Hong_Kong", 8, 0));
  ASSERT_EQ(early.size(), 331u);
  EXPECT_EQ(early.back()["date"], "2024-03-05 16:00:00");
  const Json sunday =
      capital_flow::flowJson(u, QStringLiteral("00700.hk"), at("Asia/Hong_Kong", 11, 0, 0, QDate(2024, 3, 10)));
  ASSERT_EQ(sunday.size(), 331u);
  EXPECT_EQ(sunday.back()["date"], "2024-03-08 16:00:00");
  EXPECT_TRUE(capital_flow::flowJson(u, QStringLiteral("NOPE.hk"), at("Asia/Hong_Kong", 11, 0)).empty());
  EXPECT_EQ(capital_flow::distributionJson(u, QStringLiteral("NOPE.hk"), at("Asia/Hong_Kong", 11, 0)).size(), 1u);
}

}  // namespace

TEST(CapitalFlowBook, TheDailySeriesHoldsSixtyTradingDaysNewestFirstEndingWithTodaysFlow) {
  const Universe u(7);
  const QDateTime now = at("Asia/Hong_Kong", 14, 12, 30);
  const Json daily = capital_flow::dailyJson(u, QStringLiteral("00700.hk"), now);
  const Json today = capital_flow::flowJson(u, QStringLiteral("00700.hk"), now);
  ASSERT_EQ(static_cast<int>(daily.size()), capital_flow::kDailyDays);
  ASSERT_FALSE(today.empty());
  // Newest first, weekdays only, no day twice.
  EXPECT_EQ(daily.front()["date"], "2024-03-06");
  QDate previous = QDate(2024, 3, 7);
  for (const Json& row : daily) {
    const QDate day = QDate::fromString(QString::fromStdString(row["date"].get<std::string>()), Qt::ISODate);
    EXPECT_TRUE(Universe::isTradingDay(day));
    EXPECT_LT(day, previous);
    previous = day;
  }
  // The newest day is the intraday flow's last minute.
  for (const char* key : {"totalFunds", "capitalLargeFunds", "capitalBigFunds", "capitalMidFunds", "capitalSmallFunds", "close",
                          "changeRate"}) {
    EXPECT_DOUBLE_EQ(daily.front()[key].get<double>(), today.back()[key].get<double>()) << key;
  }
  // Close and change from the day bars; the sizes add up to the total, but
  // for the one day without it.
  int withoutTotal = 0;
  for (size_t i = 1; i < daily.size(); ++i) {
    const Json& row = daily[i];
    const QDate day = QDate::fromString(QString::fromStdString(row["date"].get<std::string>()), Qt::ISODate);
    const auto bar = u.bar(u"00700.hk", day);
    ASSERT_TRUE(bar.has_value());
    EXPECT_DOUBLE_EQ(row["close"].get<double>(), static_cast<double>(bar->close) / 1000.0);
    if (i + 1 < daily.size()) {
      const double preClose = daily[i + 1]["close"].get<double>();
      EXPECT_NEAR(row["changeRate"].get<double>(), (row["close"].get<double>() - preClose) / preClose * 100, 0.006);
    }
    if (!row.contains("totalFunds")) {
      ++withoutTotal;
      continue;
    }
    const double sum = row["capitalLargeFunds"].get<double>() + row["capitalBigFunds"].get<double>() +
                       row["capitalMidFunds"].get<double>() + row["capitalSmallFunds"].get<double>();
    EXPECT_NEAR(sum, row["totalFunds"].get<double>(), 1e-6 * std::max(1.0, std::abs(sum)));
  }
  EXPECT_EQ(withoutTotal, 1);
  EXPECT_TRUE(capital_flow::dailyJson(u, QStringLiteral("NOPE.hk"), now).empty());
}

TEST(CapitalFlowBook, ASmallCapStaysInTenThousandsWithATrickleBelowAHundred) {
  const Universe u(7);
  const QDateTime now = at("Asia/Hong_Kong", 14, 12, 30);
  const Json big = capital_flow::distributionJson(u, QStringLiteral("00700.hk"), now);
  int smallCaps = 0;
  for (const Security& s : u.securities(Exchange::hk)) {
    if (s.kind != SecurityKind::stock) continue;
    const Json d = capital_flow::distributionJson(u, s.symbol, now);
    if (!d.contains("capitalInTotal")) continue;
    const double in = d["capitalInTotal"].get<double>();
    const double out = d["capitalOutTotal"].get<double>();
    if (std::max(std::abs(in), std::abs(out)) >= 1e8) continue;
    if (in == 0 && out == 0) {
      EXPECT_EQ(d["capitalInSmall"].get<double>(), 0) << s.symbol.toStdString() << " has not traded";
      continue;
    }
    SCOPED_TRACE(s.symbol.toStdString());
    ++smallCaps;
    int trickles = 0;
    for (const char* key : {"capitalInLarge", "capitalInBig", "capitalInMid", "capitalInSmall", "capitalOutLarge",
                            "capitalOutBig", "capitalOutMid", "capitalOutSmall"}) {
      const double v = d[key].get<double>();
      EXPECT_GT(v, 0) << key;
      trickles += v < 100 ? 1 : 0;
    }
    EXPECT_GE(trickles, 1) << d.dump();
    EXPECT_LT(std::min(d["capitalInSmall"].get<double>(), d["capitalOutSmall"].get<double>()), 100) << "the trickle";
    // The flow's last minute still agrees with the small orders' net.
    const Json list = capital_flow::flowJson(u, s.symbol, now);
    ASSERT_FALSE(list.empty());
    EXPECT_NEAR(d["capitalInSmall"].get<double>() - d["capitalOutSmall"].get<double>(),
                list.back()["capitalSmallFunds"].get<double>(), 1e-3);
    EXPECT_NEAR(in - out, list.back()["totalFunds"].get<double>(), 1e-3);
  }
  EXPECT_GT(smallCaps, 3) << "small caps answered in 万";
  for (const char* key : {"capitalInSmall", "capitalOutSmall"}) EXPECT_GT(big[key].get<double>(), 1e4) << "a big cap has none";
}
