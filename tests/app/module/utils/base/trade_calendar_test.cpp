#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/base/trade_day_type_manager.h"

#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "../broker_sim_fixture.h"
#include "support/test_support.h"

#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using core::MarketType;
using Answer = std::optional<TradeDayType>;

QDateTime at(QDate date, QTime time, const char* zone) { return QDateTime(date, time, QTimeZone(zone)); }

// The machine's zone for a scope.
class ScopedMachineZone {
public:
  explicit ScopedMachineZone(const char* zone) : _saved(qgetenv("TZ")), _wasSet(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    ::tzset();
  }
  ~ScopedMachineZone() {
    if (_wasSet) {
      qputenv("TZ", _saved);
    } else {
      qunsetenv("TZ");
    }
    ::tzset();
  }

private:
  QByteArray _saved;
  bool _wasSet;
};

class TradeCalendarTest : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    TradeCalendar::clear();
    TradeDayTypeManager::clear();
  }
  void TearDown() override {
    TradeCalendar::clear();
    TradeDayTypeManager::clear();
    BrokerSimFixture::TearDown();
  }

  Answer ask(std::optional<QDateTime> date, MarketType market) {
    return async::blockingWait(TradeCalendar::getTradeDayType(std::move(date), market));
  }

  // Starts asks without waiting, so they overlap; answers land in `out`.
  void startAsk(std::optional<QDateTime> date, MarketType market, std::vector<std::optional<Answer>>& out) {
    const std::size_t slot = out.size();
    out.emplace_back();
    async::spawn([date, market, &out, slot]() -> QCoro::Task<void> {
      auto task = TradeCalendar::getTradeDayType(date, market);
      out[slot] = co_await std::move(task);
    });
  }

  int dayHits() const { return sim->hits(QString::fromLatin1(sim::kTradingDayPath)); }
  Json lastDayBody() const { return *sim->requests(QString::fromLatin1(sim::kTradingDayPath)).back().json(); }

  const QDate eve{2026, 12, 24};
};

TEST(TradeDayTypeTest, StatusTextsAndTextForm) {
  EXPECT_EQ(tradeDayTypeOf(QStringLiteral("Y")), TradeDayType::full_day);
  EXPECT_EQ(tradeDayTypeOf(QStringLiteral("H")), TradeDayType::half_day);
  for (const char* other : {"N", "y", "h", "", "YH"}) {
    EXPECT_EQ(tradeDayTypeOf(QString::fromLatin1(other)), TradeDayType::none) << other;
  }
  EXPECT_EQ(utils::enumText(TradeDayType::full_day), QStringLiteral("TradeDayType.full_day"));
  EXPECT_EQ(utils::enumText(TradeDayType::half_day), QStringLiteral("TradeDayType.half_day"));
  EXPECT_EQ(utils::enumText(TradeDayType::none), QStringLiteral("TradeDayType.none"));
}

TEST_F(TradeCalendarTest, AnswersFromTheBrokersTradeStatus) {
  struct Case {
    QString status;  // "" answers without "tradeStatus"
    Answer expected;
  };
  const Case cases[] = {{"Y", TradeDayType::full_day},
                        {"H", TradeDayType::half_day},
                        {"N", TradeDayType::none},
                        {"", TradeDayType::none}};
  QDate day = eve;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status.toStdString());
    day = day.addDays(1);
    sim->setTradingDay(QStringLiteral("HK"), day, c.status);
    EXPECT_EQ(ask(at(day, QTime(10, 0), "Asia/Hong_Kong"), MarketType::hk), c.expected);
  }
}

TEST_F(TradeCalendarTest, PostsTheMarketAndTheInstant) {
  struct Case {
    MarketType market;
    const char* code;
  };
  const Case cases[] = {{MarketType::hk, "HK"}, {MarketType::us, "US"}, {MarketType::sh, "SH"}, {MarketType::sz, "SZ"}};
  const QDateTime when = at(eve, QTime(9, 30, 0, 123), "Asia/Hong_Kong");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ask(when, c.market), TradeDayType::full_day);
    EXPECT_EQ(lastDayBody(), Json({{"market", c.code}, {"timestamp", when.toMSecsSinceEpoch()}}));
    EXPECT_EQ(ask(std::nullopt, c.market), TradeDayType::full_day);
    // The latest day asks with a null timestamp, byte for byte.
    EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kTradingDayPath)).back().body,
              QByteArray(R"({"market":")") + c.code + R"(","timestamp":null})");
  }
  // The broker refuses an unknown market: nothing, and asked again next time.
  EXPECT_EQ(ask(when, MarketType::unknown), std::nullopt);
  EXPECT_EQ(lastDayBody()["market"], "");
  EXPECT_EQ(ask(when, MarketType::unknown), std::nullopt);
  EXPECT_EQ(dayHits(), 10);
}

TEST_F(TradeCalendarTest, ConcurrentAsksForOneDayShareOneRequest) {
  sim->setTradingDay(QStringLiteral("HK"), eve, QStringLiteral("H"));
  // Two instants on the same Hong Kong date but on different UTC dates.
  std::vector<std::optional<Answer>> answers;
  startAsk(at(eve, QTime(1, 0), "Asia/Hong_Kong"), MarketType::hk, answers);
  startAsk(at(eve, QTime(23, 0), "Asia/Hong_Kong"), MarketType::hk, answers);
  startAsk(std::nullopt, MarketType::us, answers);
  startAsk(std::nullopt, MarketType::us, answers);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return std::all_of(answers.begin(), answers.end(), [](auto& a) { return a.has_value(); }); }));
  EXPECT_EQ(*answers[0], TradeDayType::half_day);
  EXPECT_EQ(*answers[1], TradeDayType::half_day);
  EXPECT_EQ(*answers[2], *answers[3]);
  EXPECT_EQ(dayHits(), 2);

  // Kept: asked again, no new request.
  EXPECT_EQ(ask(at(eve, QTime(12, 0), "Asia/Hong_Kong"), MarketType::hk), TradeDayType::half_day);
  EXPECT_EQ(dayHits(), 2);
}

TEST_F(TradeCalendarTest, DatesAreKeptWholeInTheMarketsZone) {
  // The same day of the month, a month apart.
  sim->setTradingDay(QStringLiteral("HK"), eve.addMonths(-1), QStringLiteral("Y"));
  sim->setTradingDay(QStringLiteral("HK"), eve, QStringLiteral("H"));
  EXPECT_EQ(ask(at(eve.addMonths(-1), QTime(10, 0), "Asia/Hong_Kong"), MarketType::hk), TradeDayType::full_day);
  EXPECT_EQ(ask(at(eve, QTime(10, 0), "Asia/Hong_Kong"), MarketType::hk), TradeDayType::half_day);
  EXPECT_EQ(dayHits(), 2);

  // One instant is the 24th in Hong Kong and the 23rd in New York: two days.
  sim->setTradingDay(QStringLiteral("US"), eve.addDays(-1), QStringLiteral("N"));
  const QDateTime earlyHk = at(eve, QTime(0, 30), "Asia/Hong_Kong");
  EXPECT_EQ(ask(earlyHk, MarketType::us), TradeDayType::none);
  EXPECT_EQ(ask(at(eve, QTime(10, 0), "America/New_York"), MarketType::us), TradeDayType::full_day);
  EXPECT_EQ(dayHits(), 4);
}

// New York's midnight moves by an hour at each summer-time switch: an instant
// is looked up on the New York date it falls on, either side of the switch.
TEST_F(TradeCalendarTest, UsDaysEitherSideOfTheSummerTimeSwitches) {
  const ScopedMachineZone hongKong("Asia/Hong_Kong");
  sim->setTradingDay(QStringLiteral("US"), QDate(2026, 3, 8), QStringLiteral("N"));
  sim->setTradingDay(QStringLiteral("US"), QDate(2026, 3, 9), QStringLiteral("H"));
  sim->setTradingDay(QStringLiteral("US"), QDate(2026, 11, 1), QStringLiteral("N"));
  sim->setTradingDay(QStringLiteral("US"), QDate(2026, 11, 2), QStringLiteral("H"));
  const struct {
    QDateTime utc;
    TradeDayType day;
  } cases[] = {
      // Summer time since the 8th: midnight of the 9th is 04:00 UTC.
      {QDateTime(QDate(2026, 3, 9), QTime(3, 59), QTimeZone::utc()), TradeDayType::none},
      {QDateTime(QDate(2026, 3, 9), QTime(4, 0), QTimeZone::utc()), TradeDayType::half_day},
      // Winter time since the 1st: midnight of the 2nd is 05:00 UTC.
      {QDateTime(QDate(2026, 11, 2), QTime(4, 30), QTimeZone::utc()), TradeDayType::none},
      {QDateTime(QDate(2026, 11, 2), QTime(5, 0), QTimeZone::utc()), TradeDayType::half_day},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ask(c.utc, MarketType::us), c.day) << c.utc.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(TradeCalendarTest, FailuresAreNotKept) {
  const QString path = QString::fromLatin1(sim::kTradingDayPath);
  sim->enqueue(path, sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")).after(100));
  std::vector<std::optional<Answer>> answers;
  startAsk(at(eve, QTime(10, 0), "Asia/Hong_Kong"), MarketType::hk, answers);
  startAsk(at(eve, QTime(11, 0), "Asia/Hong_Kong"), MarketType::hk, answers);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answers[0] && answers[1]; }));
  EXPECT_EQ(*answers[0], std::nullopt);  // both waited on the one failed request
  EXPECT_EQ(*answers[1], std::nullopt);
  EXPECT_EQ(dayHits(), 1);
  EXPECT_EQ(ask(at(eve, QTime(10, 0), "Asia/Hong_Kong"), MarketType::hk), TradeDayType::full_day);
  EXPECT_EQ(dayHits(), 2);

  sim->enqueue(path, sim::HttpReply::gateway(502));
  EXPECT_EQ(ask(std::nullopt, MarketType::sh), std::nullopt);
  EXPECT_EQ(ask(std::nullopt, MarketType::sh), TradeDayType::full_day);
  EXPECT_EQ(dayHits(), 4);
}

TEST_F(TradeCalendarTest, LatestDayIsAskedAgainWhenTheMarketsDateChanges) {
  // 23:00 in New York on the 23rd; Hong Kong is already on the 24th.
  clock::FakeClock fake(at(eve.addDays(-1), QTime(23, 0), "America/New_York").toUTC());
  clock::ScopedDefaultClock scope(fake);
  EXPECT_TRUE(ask(std::nullopt, MarketType::us).has_value());
  EXPECT_TRUE(ask(std::nullopt, MarketType::hk).has_value());
  EXPECT_EQ(dayHits(), 2);

  fake.advance(std::chrono::minutes(59));  // still the 23rd in New York
  EXPECT_TRUE(ask(std::nullopt, MarketType::us).has_value());
  EXPECT_EQ(dayHits(), 2);
  fake.advance(std::chrono::minutes(2));  // the 24th in New York, same date in Hong Kong
  EXPECT_TRUE(ask(std::nullopt, MarketType::us).has_value());
  EXPECT_TRUE(ask(std::nullopt, MarketType::hk).has_value());
  EXPECT_EQ(dayHits(), 3);
}

class TodayTradeDayTypeTest : public TradeCalendarTest {
protected:
  int statusHits() const { return sim->hits(QString::fromLatin1(sim::kTradingDayStatusPath)); }
  Answer today() { return async::blockingWait(TradeDayTypeManager::getTodayTradeDayType()); }
};

TEST_F(TodayTradeDayTypeTest, TodayIsTheHongKongDateWhateverTheMachinesZone) {
  ScopedMachineZone machine("America/New_York");
  sim->setTradingDay(QStringLiteral("HK"), eve.addDays(-1), QStringLiteral("Y"));
  sim->setTradingDay(QStringLiteral("HK"), eve, QStringLiteral("H"));
  sim->setTradingDay(QStringLiteral("HK"), eve.addDays(1), QStringLiteral("N"));
  // 23:30 on the 23rd on this machine is 12:30 on the 24th in Hong Kong.
  clock::FakeClock fake(at(eve.addDays(-1), QTime(23, 30), "America/New_York").toUTC());
  clock::ScopedDefaultClock scope(fake);

  EXPECT_EQ(today(), TradeDayType::half_day);
  ASSERT_EQ(statusHits(), 1);
  const Json body = *sim->requests(QString::fromLatin1(sim::kTradingDayStatusPath)).back().json();
  EXPECT_EQ(body, Json({{"market", "HK"}, {"timestamp", fake.msSinceEpoch()}}));

  fake.advance(std::chrono::hours(1));  // the machine's date changed, Hong Kong's did not
  EXPECT_EQ(today(), TradeDayType::half_day);
  EXPECT_EQ(statusHits(), 1);

  fake.advance(std::chrono::hours(11));  // 00:30 on the 25th in Hong Kong
  EXPECT_EQ(today(), TradeDayType::none);
  EXPECT_EQ(statusHits(), 2);
}

TEST_F(TodayTradeDayTypeTest, SharesOneRequestAndNeverKeepsAFailure) {
  const QString path = QString::fromLatin1(sim::kTradingDayStatusPath);
  sim->enqueue(path, sim::HttpReply::raw(500).after(100));
  std::vector<Answer> answers(2, TradeDayType::full_day);
  int done = 0;
  for (auto& slot : answers) {
    async::spawn([&slot, &done]() -> QCoro::Task<void> {
      auto task = TradeDayTypeManager::getTodayTradeDayType();
      slot = co_await std::move(task);
      ++done;
    });
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done == 2; }));
  EXPECT_EQ(answers[0], std::nullopt);
  EXPECT_EQ(answers[1], std::nullopt);
  EXPECT_EQ(statusHits(), 1);

  EXPECT_TRUE(today().has_value());
  EXPECT_TRUE(today().has_value());
  EXPECT_EQ(statusHits(), 2);
}

}  // namespace
}  // namespace qorvi::module
