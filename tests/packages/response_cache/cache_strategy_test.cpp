#include "response_cache/cache_strategy.h"

#include "clock/fake_clock.h"
#include "response_cache/cache_interceptor.h"
#include "response_cache/trade_time_range.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::response_cache;
using namespace std::chrono_literals;

namespace {

QDateTime inZone(const char* zone, QDate date, QTime time) {
  return QDateTime(date, time, clock::timeZone(zone)).toUTC();
}

QDateTime utc(QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); }

Response answer(Json body = Json{{"code", 0}}) {
  Response response;
  response.statusCode = 200;
  response.data = std::make_shared<const Json>(std::move(body));
  return response;
}

// A strategy run against one store slot, as the cache step runs it.
struct Slot {
  std::optional<CacheResponse> entry;

  bool store(const CacheStrategy& strategy) {
    bool saved = false;
    strategy.onResponse(answer(), [&](CacheResponse e) {
      EXPECT_FALSE(saved) << "stored twice";
      saved = true;
      entry = std::move(e);
    });
    return saved;
  }
  bool serves(const CacheStrategy& strategy) {
    int used = 0;
    int next = 0;
    strategy.onRequest([&]() -> const CacheResponse* { return entry ? &*entry : nullptr; },
                       [&](const CacheResponse&) { ++used; }, [&] { ++next; });
    EXPECT_EQ(used + next, 1) << "exactly one of useCache and doNext";
    return used == 1;
  }
};

class StrategyTest : public ::testing::Test {
protected:
  clock::FakeClock fake{utc(QDate(2024, 5, 6), QTime(2, 0))};
  clock::ScopedDefaultClock scoped{fake};
};

TEST_F(StrategyTest, ExpiresServesUntilTheAgeInWholeSecondsPassesTheLimit) {
  Slot slot;
  const CacheStrategyPtr twoSeconds = CacheStrategy::expires(2);
  ASSERT_TRUE(slot.store(*twoSeconds));
  EXPECT_EQ(slot.entry->expireSeconds, 2);
  fake.advance(2900ms);
  EXPECT_TRUE(slot.serves(*twoSeconds)) << "age 2 is not greater than 2";
  fake.advance(100ms);
  EXPECT_FALSE(slot.serves(*twoSeconds));
}

TEST_F(StrategyTest, ExpiresLifetimesAndTheStricterLimitOfTheAskingRequest) {
  Slot slot;
  EXPECT_EQ(CacheStrategy::expires()->expiresSeconds(), 2);
  ASSERT_TRUE(slot.store(*CacheStrategy::expires(7200)));
  EXPECT_EQ(slot.entry->expireSeconds, 1800);

  ASSERT_TRUE(slot.store(*CacheStrategy::expires(120)));
  EXPECT_EQ(slot.entry->expireSeconds, 120);
  fake.advance(2999ms);
  EXPECT_TRUE(slot.serves(*CacheStrategy::expires(2)));
  fake.advance(1ms);
  EXPECT_FALSE(slot.serves(*CacheStrategy::expires(2)));
  EXPECT_TRUE(slot.serves(*CacheStrategy::expires(120)));
  EXPECT_TRUE(slot.serves(*CacheStrategy::cacheFirst())) << "within the entry's own lifetime";
  fake.advance(118s);
  EXPECT_FALSE(slot.serves(*CacheStrategy::cacheFirst()));
}

TEST_F(StrategyTest, RulesThatNeverStoreOrServe) {
  Slot slot;
  for (const CacheStrategyPtr& s : {CacheStrategy::none(), CacheStrategy::none(true), CacheStrategy::forceRefresh(),
                                    CacheStrategy::cacheFirst()}) {
    EXPECT_FALSE(slot.store(*s)) << s->flag().toStdString();
  }
  ASSERT_TRUE(slot.store(*CacheStrategy::expires(60)));
  EXPECT_FALSE(slot.serves(*CacheStrategy::none()));
  EXPECT_FALSE(slot.serves(*CacheStrategy::forceRefresh()));
  EXPECT_FALSE(slot.serves(*CacheStrategy::market(std::nullopt))) << "no market: never served";
  EXPECT_FALSE(slot.store(*CacheStrategy::market(std::nullopt)));
}

struct MarketRow {
  const char* market;
  QDateTime at;  // UTC
  bool open;
};

void expectMarketRows(clock::FakeClock& fake, const std::vector<MarketRow>& rows) {
  for (const MarketRow& row : rows) {
    fake.setWallTime(row.at);
    const QString market = QString::fromLatin1(row.market);
    SCOPED_TRACE(market.toStdString() + " at " + row.at.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(inMarket(market, nowDate(market)), row.open);
    const CacheStrategyPtr rule = CacheStrategy::market(market);
    Slot slot;
    EXPECT_EQ(slot.store(*rule), !row.open) << "stored only while closed";
    slot.store(*CacheStrategy::expires(60));
    EXPECT_EQ(slot.serves(*rule), !row.open) << "served only while closed";
  }
}

TEST_F(StrategyTest, HongKongAndMainlandSessionsWidenedByTenMinutes) {
  const QDate day(2024, 5, 6);
  expectMarketRows(fake, {
                             {"hk", inZone(clock::kShanghai, day, QTime(8, 49, 59)), false},
                             {"hk", inZone(clock::kShanghai, day, QTime(8, 50, 0)), true},
                             {"hk", inZone(clock::kShanghai, day, QTime(12, 10, 0)), true},
                             {"hk", inZone(clock::kShanghai, day, QTime(12, 10, 1)), false},
                             {"hk", inZone(clock::kShanghai, day, QTime(12, 50, 0)), true},
                             {"hk", inZone(clock::kShanghai, day, QTime(16, 20, 0)), true},
                             {"hk", inZone(clock::kShanghai, day, QTime(16, 20, 1)), false},
                             {"HK", inZone(clock::kShanghai, day, QTime(10, 0)), true},
                             {"sh", inZone(clock::kShanghai, day, QTime(9, 4, 59)), false},
                             {"sz", inZone(clock::kShanghai, day, QTime(9, 5, 0)), true},
                             {"sz", inZone(clock::kShanghai, day, QTime(15, 10, 1)), false},
                             // No ranges: never in market, so always cached.
                             {"xx", inZone(clock::kShanghai, day, QTime(10, 0)), false},
                         });
}

TEST_F(StrategyTest, UsSessionFollowsNewYorkAcrossBothDaylightSavingChanges) {
  expectMarketRows(fake, {
                             // Standard time (UTC-5): 03:50 is 08:50Z.
                             {"us", utc(QDate(2024, 3, 8), QTime(8, 49, 59)), false},
                             {"us", utc(QDate(2024, 3, 8), QTime(8, 50, 0)), true},
                             {"us", utc(QDate(2024, 3, 9), QTime(1, 10, 0)), true},
                             {"us", utc(QDate(2024, 3, 9), QTime(1, 10, 1)), false},
                             // The day clocks go forward, and after: 03:50 is 07:50Z.
                             {"us", utc(QDate(2024, 3, 10), QTime(7, 49, 59)), false},
                             {"us", utc(QDate(2024, 3, 10), QTime(7, 50, 0)), true},
                             {"us", utc(QDate(2024, 3, 11), QTime(7, 50, 0)), true},
                             {"us", utc(QDate(2024, 3, 12), QTime(0, 10, 1)), false},
                             {"us", utc(QDate(2024, 11, 1), QTime(7, 50, 0)), true},
                             // The day clocks go back, and after: 03:50 is 08:50Z again.
                             {"us", utc(QDate(2024, 11, 3), QTime(8, 49, 59)), false},
                             {"us", utc(QDate(2024, 11, 3), QTime(8, 50, 0)), true},
                             {"us", utc(QDate(2024, 11, 4), QTime(7, 50, 0)), false},
                             {"us", utc(QDate(2024, 11, 5), QTime(1, 10, 0)), true},
                         });
  fake.setWallTime(utc(QDate(2024, 7, 1), QTime(12, 0)));
  EXPECT_EQ(nowDate(QStringLiteral("us")).timeZone().id(), QByteArray(clock::kNewYork));
  EXPECT_EQ(nowDate(QStringLiteral("hk")).timeZone().id(), QByteArray(clock::kShanghai));
  EXPECT_EQ(nowDate().timeZone().id(), QByteArray(clock::kShanghai));
}

TEST_F(StrategyTest, DailyNeverServesAcrossMidnightInShanghai) {
  fake.setWallTime(inZone(clock::kShanghai, QDate(2024, 5, 6), QTime(23, 59, 30)));
  Slot slot;
  ASSERT_TRUE(slot.store(*CacheStrategy::daily()));
  EXPECT_EQ(slot.entry->expireSeconds, 1800);
  fake.advance(29s);
  EXPECT_TRUE(slot.serves(*CacheStrategy::daily()));
  fake.advance(31s);  // 00:00:30 the next day, a minute after storing
  EXPECT_FALSE(slot.serves(*CacheStrategy::daily()));

  fake.setWallTime(inZone(clock::kShanghai, QDate(2024, 5, 7), QTime(10, 0)));
  ASSERT_TRUE(slot.store(*CacheStrategy::daily()));
  fake.advance(1800s);
  EXPECT_TRUE(slot.serves(*CacheStrategy::daily()));
  fake.advance(1s);
  EXPECT_FALSE(slot.serves(*CacheStrategy::daily())) << "same day, but past its lifetime";
}

TEST(CacheStrategyExtra, IntoExtraWritesOnlyTheRulesOwnKeys) {
  EXPECT_FALSE(CacheStrategy::intoExtra(std::nullopt, nullptr).has_value());
  EXPECT_EQ(CacheStrategy::intoExtra(Json{{"a", 1}}, nullptr), Json({{"a", 1}}));
  EXPECT_EQ(CacheStrategy::intoExtra(std::nullopt, CacheStrategy::none()),
            Json({{"dio_cache_flag", "noCache"}, {"dio_cache_request_duplicate_flag", false}}));
  EXPECT_EQ(CacheStrategy::intoExtra(Json{{"a", 1}}, CacheStrategy::expires()),
            Json({{"a", 1}, {"dio_cache_flag", "cacheWithExpires"}, {"dio_cache_expires_seconds", 2}}));
  EXPECT_EQ(CacheStrategy::intoExtra(std::nullopt, CacheStrategy::market(QStringLiteral("us"))),
            Json({{"dio_cache_flag", "cacheClosedMarket"}, {"dio_cache_market", "us"}}));
  EXPECT_EQ(CacheStrategy::intoExtra(std::nullopt, CacheStrategy::daily()), Json({{"dio_cache_flag", "cacheSameDay"}}));
}

TEST(CacheStrategyExtra, FromAndBackThroughTheExtraMap) {
  EXPECT_EQ(CacheStrategy::from(std::nullopt, 5, std::nullopt), nullptr);
  EXPECT_EQ(CacheStrategy::from(QStringLiteral("cacheForever"), 5, std::nullopt), nullptr);
  EXPECT_EQ(CacheStrategy::from(QStringLiteral("cacheWithExpires"), std::nullopt, std::nullopt)->expiresSeconds(), 2);
  EXPECT_EQ(CacheStrategy::from(QStringLiteral("noCache"), std::nullopt, std::nullopt)->deduplicate(), false);
  EXPECT_EQ(CacheStrategy::fromExtra(Json::array()), nullptr);
  EXPECT_EQ(CacheStrategy::fromExtra(Json{{"dio_cache_flag", 3}}), nullptr);

  for (const CacheStrategyPtr& s :
       {CacheStrategy::none(), CacheStrategy::cacheFirst(), CacheStrategy::forceRefresh(), CacheStrategy::expires(45),
        CacheStrategy::daily(), CacheStrategy::market(QStringLiteral("sz"))}) {
    const CacheStrategyPtr back = CacheStrategy::fromExtra(*CacheStrategy::intoExtra(std::nullopt, s));
    ASSERT_NE(back, nullptr) << s->flag().toStdString();
    EXPECT_EQ(back->flag(), s->flag());
    EXPECT_EQ(back->expiresSeconds(), s->expiresSeconds());
    EXPECT_EQ(back->market(), s->market());
  }
}

TEST(CacheStorability, WhatMayBeStored) {
  struct Row {
    int status;
    std::optional<Json> body;  // absent: no body at all
    bool valid;
  };
  const std::vector<Row> rows = {
      {200, Json{{"code", 0}}, true},
      {200, Json{{"code", "0"}}, true},
      {201, Json{{"code", "200"}}, true},
      {200, Json{{"code", 200}}, true},
      {200, Json{{"code", "50000"}}, false},
      {200, Json{{"code", 1}}, false},
      {200, Json{{"code", nullptr}}, false},
      {200, Json{{"code", "abc"}}, false},
      {200, Json{{"code", 0.5}}, false},
      {200, Json{{"msg", "no code"}}, true},
      {200, Json::array({1, 2}), true},
      {200, Json("plain text, not JSON"), true},
      {200, Json(R"({"code": "50001"})"), false},
      {200, Json(R"({"code": 0})"), true},
      {200, std::nullopt, true},
      {204, Json{{"code", 0}}, false},
      {500, Json{{"code", 0}}, false},
  };
  for (const Row& row : rows) {
    Response response;
    response.statusCode = row.status;
    if (row.body) {
      response.data = std::make_shared<const Json>(*row.body);
    }
    EXPECT_EQ(CacheInterceptor::isValidForStoring(response), row.valid)
        << row.status << " " << (row.body ? row.body->dump() : "no body");
  }
}

}  // namespace
