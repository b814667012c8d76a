// The quote servers' chart data as the simulator serves it: every candle
// period, paging by date, the three adjustments of the modelled corporate
// action, one- and five-day points with the US sessions and half days, and
// pushes that equal what the next load returns.
#include "simulator/chart_series.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::sim::chart {
namespace {

// Thursday 17 December 2026, 10:15:30 in Hong Kong.
const QDateTime kHkMorning(QDate(2026, 12, 17), QTime(2, 15, 30), QTimeZone::utc());

Json request(const char* symbol, Json type, int pageSize = 150, const char* date = nullptr, int candleMode = 1) {
  Json r{{"candleMode", candleMode}, {"pageNum", 1}, {"pageSize", pageSize}, {"symbol", symbol}, {"type", std::move(type)}};
  if (date) r["date"] = date;
  return r;
}

QDateTime labelOf(const Json& item) {
  const QString text = json::qstr(item["date"]);
  const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return t.isValid() ? t : QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
}

TEST(ChartSeriesTest, EveryPeriodAnswersSortedBarsUpToNow) {
  const Universe u(42);
  for (const int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    SCOPED_TRACE(type);
    const Json list = klineListBody(u, request("00700.hk", std::to_string(type), 40), kHkMorning)["list"];
    ASSERT_FALSE(list.empty());
    EXPECT_LE(list.size(), 40u);
    for (std::size_t i = 1; i < list.size(); ++i) {
      EXPECT_LT(labelOf(list[i - 1]), labelOf(list[i]));
      EXPECT_DOUBLE_EQ(list[i]["preClose"].get<double>(), list[i - 1]["close"].get<double>());
    }
    for (const char* key : {"date", "open", "high", "low", "close", "preClose", "volume", "amount", "turnoverRate"}) {
      EXPECT_TRUE(list.back().contains(key)) << key;
    }
    const int minutes = minutesOfType(type);
    if (minutes > 0) {
      // Labelled by their end, within the sessions, never over lunch.
      for (const Json& item : list) {
        const QTime t = labelOf(item).time();
        EXPECT_TRUE((t > QTime(9, 30) && t <= QTime(12, 0)) || (t > QTime(13, 0) && t <= QTime(16, 0))) << t.toString().toStdString();
      }
      EXPECT_LE(labelOf(list.back()), QDateTime(QDate(2026, 12, 17), QTime(10, 15, 30)).addSecs(minutes * 60));
    }
  }
  // The type as a number, and an index without turnover.
  const Json index = klineListBody(u, request("HSI.hk", 0, 5), kHkMorning)["list"];
  ASSERT_EQ(index.size(), 5u);
  EXPECT_FALSE(index.back().contains("turnoverRate"));
  EXPECT_TRUE(klineListBody(u, request("NOPE.hk", 0), kHkMorning)["list"].empty());
  EXPECT_TRUE(klineListBody(u, request("00700.hk", "x"), kHkMorning)["list"].empty());
}

TEST(ChartSeriesTest, DatePagesBackWithoutGapsOrRepeats) {
  const Universe u(42);
  struct Case {
    int type;
    const char* format;
  };
  for (const Case c : {Case{6, "yyyy-MM-dd HH:mm:ss"}, Case{0, "yyyy-MM-dd"}}) {
    const Json first = klineListBody(u, request("00700.hk", std::to_string(c.type), 150), kHkMorning)["list"];
    ASSERT_EQ(first.size(), 150u);
    // Load-more asks before the first bar.
    const QDateTime before = labelOf(first.front()).addSecs(c.type == 6 ? -6 * 60 : -24 * 3600);
    const std::string date = before.toString(QString::fromLatin1(c.format)).toStdString();
    const Json older = klineListBody(u, request("00700.hk", std::to_string(c.type), 600, date.c_str()), kHkMorning)["list"];
    ASSERT_EQ(older.size(), 500u);  // at most 500 a page
    EXPECT_LT(labelOf(older.back()), labelOf(first.front()));
    EXPECT_DOUBLE_EQ(first.front()["preClose"].get<double>(), older.back()["close"].get<double>());
  }
}

TEST(ChartSeriesTest, TheThreeAdjustmentsOfTheSplit) {
  const Universe u(42);
  const auto days = [&](int mode) { return klineListBody(u, request("01810.hk", "0", 150, nullptr, mode), kHkMorning)["list"]; };
  const Json forward = days(1), backward = days(2), none = days(0);
  ASSERT_EQ(forward.size(), 150u);
  const double f0 = forward[0]["close"].get<double>(), b0 = backward[0]["close"].get<double>(), n0 = none[0]["close"].get<double>();
  // Before the split: unadjusted and backward on the old basis.
  EXPECT_NEAR(n0, 2 * f0, 0.002);
  EXPECT_NEAR(b0, 2 * f0, 0.002);
  // Today: unadjusted and forward agree, backward stays on the old basis.
  EXPECT_DOUBLE_EQ(none.back()["close"].get<double>(), forward.back()["close"].get<double>());
  EXPECT_NEAR(backward.back()["close"].get<double>(), 2 * forward.back()["close"].get<double>(), 0.002);
  // Other securities are the same in every mode.
  EXPECT_EQ(klineListBody(u, request("00700.hk", "0", 20, nullptr, 0), kHkMorning),
            klineListBody(u, request("00700.hk", "0", 20, nullptr, 2), kHkMorning));
}

TEST(ChartSeriesTest, OneAndFiveDayPoints) {
  const Universe u(42);
  const Json one = trendBody(u, Json{{"searchMode", 0}, {"symbol", "00700.hk"}, {"trendType", "1"}}, kHkMorning);
  ASSERT_EQ(one.size(), 47u);  // 09:30, 09:31 .. 10:16 (begun before now)
  EXPECT_EQ(one.front()["time"], "2026-12-17 09:30:00");
  EXPECT_EQ(one.back()["time"], "2026-12-17 10:16:00");
  for (const char* key : {"time", "price", "change", "changeRate", "avgPrice", "volume", "amount"}) EXPECT_TRUE(one.back().contains(key));
  const Json five = trendBody(u, Json{{"symbol", "00700.hk"}, {"trendType", 5}}, kHkMorning);
  QSet<QString> dates;
  for (const Json& p : five) dates.insert(json::qstr(p["time"]).left(10));
  EXPECT_EQ(dates.size(), 5);
  // Before the open: the whole last trading day.
  const Json early = trendBody(u, Json{{"symbol", "00700.hk"}, {"trendType", 1}},
                               QDateTime(QDate(2026, 12, 17), QTime(0, 0), QTimeZone::utc()));
  ASSERT_EQ(early.size(), 331u);
  EXPECT_EQ(early.back()["time"], "2026-12-16 16:00:00");
}

TEST(ChartSeriesTest, UsSessionsAndHalfDays) {
  Universe u(42);
  // Thursday 17 December 2026, 21:00 in New York: after hours are over.
  const QDateTime evening(QDate(2026, 12, 18), QTime(2, 0), QTimeZone::utc());
  struct Case {
    int session;
    const char* first;
    const char* last;
  };
  for (const Case c : {Case{-1, "04:01", "09:30"}, Case{1, "09:31", "16:00"}, Case{-2, "16:01", "20:00"}, Case{2, "04:01", "20:00"}}) {
    const Json points = trendBody(u, Json{{"symbol", "AAPL.us"}, {"trendType", "1"}, {"sessionId", c.session}}, evening);
    ASSERT_FALSE(points.empty()) << c.session;
    EXPECT_EQ(json::qstr(points.front()["time"]).mid(11, 5), QLatin1String(c.first)) << c.session;
    EXPECT_EQ(json::qstr(points.back()["time"]).mid(11, 5), QLatin1String(c.last)) << c.session;
  }
  u.setHalfDays([](Exchange, QDate d) { return d == QDate(2026, 12, 17); });
  const Json regular = trendBody(u, Json{{"symbol", "AAPL.us"}, {"trendType", 1}, {"sessionId", 1}}, evening);
  EXPECT_EQ(json::qstr(regular.back()["time"]).mid(11, 5), QLatin1String("13:00"));
  const Json after = trendBody(u, Json{{"symbol", "AAPL.us"}, {"trendType", 1}, {"sessionId", -2}}, evening);
  EXPECT_EQ(json::qstr(after.back()["time"]).mid(11, 5), QLatin1String("17:00"));
  // Hong Kong after its close that day.
  const Json hk = trendBody(u, Json{{"symbol", "00700.hk"}, {"trendType", 1}},
                            QDateTime(QDate(2026, 12, 17), QTime(8, 30), QTimeZone::utc()));
  EXPECT_EQ(json::qstr(hk.back()["time"]).mid(11, 5), QLatin1String("12:00"));
}

TEST(ChartSeriesTest, PushesEqualTheNextLoad) {
  const Universe u(42);
  const Security s = *u.find(QStringLiteral("00700.hk"));
  for (const int type : {0, 5, 6, 7, 11, 1}) {
    SCOPED_TRACE(type);
    const auto fields = klinePushFields(u, s, type, 1, kHkMorning, true);
    ASSERT_TRUE(fields);
    const Json last = klineListBody(u, request("00700.hk", type, 10), kHkMorning)["list"].back();
    const auto value = [&](const char* name) {
      for (const frames::Field& f : *fields) {
        if (f.name == name) return f.value;
      }
      ADD_FAILURE() << name;
      return frames::Value(0.0);
    };
    EXPECT_EQ(value("date").text(), last["date"].get<std::string>());
    EXPECT_DOUBLE_EQ(value("close").real(), last["close"].get<double>());
    EXPECT_DOUBLE_EQ(value("high").real(), last["high"].get<double>());
    EXPECT_EQ(qint64(value("volume").unsignedInteger()), last["volume"].get<qint64>());
  }
  const auto point = trendPushFields(u, s, kHkMorning, true);
  ASSERT_TRUE(point);
  EXPECT_EQ(point->front().value.text(), "2026-12-17 10:16:00");
  // Lunch and the night: nothing live, while a new subscriber still gets the last bar.
  const QDateTime lunch(QDate(2026, 12, 17), QTime(4, 30), QTimeZone::utc());
  EXPECT_FALSE(klinePushFields(u, s, 0, 1, lunch, true));
  EXPECT_FALSE(trendPushFields(u, s, lunch, true));
  EXPECT_TRUE(klinePushFields(u, s, 0, 1, lunch, false));
}

TEST(ChartSeriesTest, ScriptedPushesAtChosenTimes) {
  const Universe u(42);
  const Security s = *u.find(QStringLiteral("00700.hk"));
  const auto field = [](const frames::Fields& f, const char* name) {
    for (const frames::Field& x : f) {
      if (x.name == name) return x.value;
    }
    return frames::Value(-1.0);
  };
  // Inside the lunch break: the morning's last price at the pushed time.
  const frames::Fields lunch = trendFieldsAt(u, s, QDateTime(QDate(2026, 12, 17), QTime(12, 30)));
  const Json morning = trendBody(u, Json{{"symbol", "00700.hk"}, {"trendType", 1}},
                                 QDateTime(QDate(2026, 12, 17), QTime(4, 30), QTimeZone::utc()));
  EXPECT_EQ(field(lunch, "time").text(), "2026-12-17 12:30:00");
  EXPECT_DOUBLE_EQ(field(lunch, "price").real(), morning.back()["price"].get<double>());
  // The first minute of the next day.
  EXPECT_EQ(field(trendFieldsAt(u, s, QDateTime(QDate(2026, 12, 18), QTime(9, 30, 20))), "time").text(), "2026-12-18 09:31:00");
  // A snapshot at second 15.
  EXPECT_EQ(field(snapshotFieldsAt(u, s, QDateTime(QDate(2026, 12, 17), QTime(10, 5, 15))), "time").text(), "2026-12-17 10:05:15");
}

TEST(ChartSeriesTest, TheQuoteCentresIndexCardsHaveTheirWholeSessionsOnASunday) {
  const Universe u(42);
  const QDateTime sunday(QDate(2026, 12, 20), QTime(21, 47), QTimeZone::utc());
  struct Row {
    const char* symbol;
    int minutes;
  };
  // Hong Kong 09:30–12:00 and 13:00–16:00, the mainland 09:30–11:30 and 13:00–15:00, with the 09:30 point.
  for (const Row& row : {Row{"HSI.HK", 331}, Row{"000300.sh", 241}, Row{"399005.sz", 241}, Row{"000001.sh", 241}}) {
    const Json points = trendBody(u, Json{{"symbol", row.symbol}, {"trendType", 1}}, sunday);
    ASSERT_TRUE(points.is_array()) << row.symbol << points.dump();
    EXPECT_EQ(int(points.size()), row.minutes) << row.symbol;
  }
}

}  // namespace
}  // namespace qorvi::sim::chart
