// The text frames the market sockets send, byte for byte, and the token.
#include "app/config/deployment_settings.h"
#include "app/quote/models/request/quote_requests.h"
#include "app/quote/protocol/message_req_cmd.h"
#include "app/quote/protocol/quote_token.h"
#include "app/quote/service/quote_service.h"
#include "app_core/log/qorv_log.h"
#include "clock/fake_clock.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace qorvi::quote {
namespace {

using config::DeploymentSettings;

// 2024-01-02 01:30:00 UTC, the fake clock's start.
constexpr char kMs[] = "1704159000000";
constexpr char kPassword[] = "135790";

DeploymentSettings settingsWithPassword(const char* password) {
  Json doc = {{"secrets", {{"quotePassword", password}}}};
  auto loaded = DeploymentSettings::fromJsonText(json::toBytes(doc), QString(), QStringLiteral("test"));
  EXPECT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
  return loaded.settings;
}

class QuoteRequestsTest : public ::testing::Test {
protected:
  void SetUp() override {
    DeploymentSettings::setShared(settingsWithPassword(kPassword));
    QuoteService::shared().resetForTesting();
    QuoteService::shared().initialize(Env::prod);
    QuoteService::shared().syncQuoteRightConf(QuoteRightConfig(
        {}, {{MarketType::hk, QuoteLevel::realtime}, {MarketType::us, QuoteLevel::delay},
             {MarketType::sh, QuoteLevel::realtime}, {MarketType::sz, QuoteLevel::delay}}));
  }
  void TearDown() override {
    QuoteService::shared().resetForTesting();
    DeploymentSettings::setShared(DeploymentSettings::defaults());
    app_core::QORVLog::logger().reset();
  }

  static QString token(const char* digest) { return QStringLiteral("hongchuan&%1&%2").arg(digest, kMs); }

  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped{fake};
};

TEST_F(QuoteRequestsTest, EveryKindWritesItsExactText) {
  // The digest is only checked here for the envelope's shape; the known-answer
  // test below checks it against md5sum.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<BaseReqMsg>()> make;
    int command;
    const char* tail;
  };
  const QStringList hk{QStringLiteral("00700.hk"), QStringLiteral("00005.HK")};
  const QStringList us{QStringLiteral("AAPL.us")};
  const std::vector<Case> cases = {
      {"heartbeat", [] { return std::make_unique<HeartBeatReq>(); }, 0, R"("heartBeat":"heartBeat")"},
      {"snapshot", [&] { return std::make_unique<SnapshotSubscribe>(true, MarketType::hk, hk); }, 1,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"snapshot off", [&] { return std::make_unique<SnapshotSubscribe>(false, MarketType::us, us); }, 2,
       R"("symbols":["AAPL.us"],"timeMode":1)"},
      {"trade", [&] { return std::make_unique<TradeSubscribe>(true, MarketType::hk, hk); }, 3,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"trade off", [&] { return std::make_unique<TradeSubscribe>(false, MarketType::hk, hk); }, 4,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"trade statistics", [&] { return std::make_unique<TradeStatisticsSubscribe>(true, MarketType::us, us); }, 28,
       R"("symbols":["AAPL.us"],"timeMode":1)"},
      {"trade statistics off", [&] { return std::make_unique<TradeStatisticsSubscribe>(false, MarketType::us, us); },
       29, R"("symbols":["AAPL.us"],"timeMode":1)"},
      {"order", [&] { return std::make_unique<OrderSubscribe>(true, MarketType::hk, hk); }, 5,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"order off", [&] { return std::make_unique<OrderSubscribe>(false, MarketType::hk, hk); }, 6,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"time sharing default", [&] { return std::make_unique<TimeSharingSubscribe>(true, MarketType::hk, hk); }, 7,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0,"trendType":1)"},
      {"time sharing five days",
       [&] { return std::make_unique<TimeSharingSubscribe>(false, MarketType::us, us, TrendType::fiveDays); }, 8,
       R"("symbols":["AAPL.us"],"timeMode":1,"trendType":5)"},
      {"kline default", [&] { return std::make_unique<KlineSubscribe>(true, MarketType::hk, hk); }, 9,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0,"candleMode":1,"type":5)"},
      {"kline min3 none",
       [&] { return std::make_unique<KlineSubscribe>(true, MarketType::hk, hk, AdjustedMode::none, KlineType::min3); },
       9, R"("symbols":["00700.hk","00005.HK"],"timeMode":0,"candleMode":0,"type":11)"},
      {"kline min5 backward off",
       [&] {
         return std::make_unique<KlineSubscribe>(false, MarketType::us, us, AdjustedMode::backward, KlineType::min5);
       },
       10, R"("symbols":["AAPL.us"],"timeMode":1,"candleMode":2,"type":6)"},
      {"broker", [&] { return std::make_unique<BrokerSubscribe>(true, MarketType::hk, hk); }, 12,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"broker off", [&] { return std::make_unique<BrokerSubscribe>(false, MarketType::hk, hk); }, 13,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"trading status", [] { return std::make_unique<TradingStatusReq>(true, MarketType::us); }, 14,
       R"("timeMode":1)"},
      {"trading status off", [] { return std::make_unique<TradingStatusReq>(false, MarketType::hk); }, 15,
       R"("timeMode":0)"},
      {"capital flow", [] { return std::make_unique<CapitalFlowReq>(true, QStringLiteral("00700.hk")); }, 16,
       R"("symbol":"00700.hk")"},
      {"capital flow off", [] { return std::make_unique<CapitalFlowReq>(false, QStringLiteral("00700.hk")); }, 17,
       R"("symbol":"00700.hk")"},
      {"extend snapshot", [&] { return std::make_unique<ExtendSnapshotReq>(true, MarketType::us, us); }, 18,
       R"("symbols":["AAPL.us"],"timeMode":1)"},
      {"extend snapshot off", [&] { return std::make_unique<ExtendSnapshotReq>(false, MarketType::us, us); }, 19,
       R"("symbols":["AAPL.us"],"timeMode":1)"},
      {"index quote", [] { return std::make_unique<IndexQuoteReq>(true, MarketType::hk, QStringList{"HSI.hk"}); }, 20,
       R"("symbols":["HSI.hk"],"timeMode":0)"},
      {"index quote off", [] { return std::make_unique<IndexQuoteReq>(false, MarketType::hk, QStringList{"HSI.hk"}); },
       21, R"("symbols":["HSI.hk"],"timeMode":0)"},
      {"industry ranking default", [] { return std::make_unique<IndustryRankingReq>(true); }, 24,
       R"("sum":3,"type":0)"},
      {"industry ranking off", [] { return std::make_unique<IndustryRankingReq>(false, 8, 2); }, 25,
       R"("sum":8,"type":2)"},
      {"hk stock ranking default", [] { return std::make_unique<StockRankingReq>(true); }, 26, R"("number":20)"},
      {"hk stock ranking off", [] { return std::make_unique<StockRankingReq>(false, 50); }, 27, R"("number":50)"},
      {"plate rank default", [] { return std::make_unique<PlateRankReq>(true); }, 24,
       R"("sum":5,"type":0,"sortType":1)"},
      {"plate rank etf asc",
       [] { return std::make_unique<PlateRankReq>(false, 7, MarketPlateType::etf, StockSortType::asc); }, 25,
       R"("sum":7,"type":2,"sortType":0)"},
      {"us stock rank default", [] { return std::make_unique<StockRankReq>(true); }, 26,
       R"("sum":10,"type":1,"sortType":1)"},
      {"us stock rank nsdq asc",
       [] { return std::make_unique<StockRankReq>(false, 30, USStockRankType::nsdq, StockSortType::asc); }, 27,
       R"("sum":30,"type":5,"sortType":0)"},
      {"stock status", [&] { return std::make_unique<StockStatusReq>(true, MarketType::hk, hk); }, 30,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"stock status off", [&] { return std::make_unique<StockStatusReq>(false, MarketType::hk, hk); }, 31,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"broker statistics", [] { return std::make_unique<BrokerStatisticsReq>(true, QStringLiteral("00005.hk")); },
       32, R"("symbol":"00005.hk")"},
      {"broker statistics off",
       [] { return std::make_unique<BrokerStatisticsReq>(false, QStringLiteral("00005.hk")); }, 33,
       R"("symbol":"00005.hk")"},
      {"warrant quote", [&] { return std::make_unique<WarrantQuoteReq>(true, MarketType::hk, hk); }, 34,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"warrant quote off", [&] { return std::make_unique<WarrantQuoteReq>(false, MarketType::hk, hk); }, 35,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"market premium", [&] { return std::make_unique<MarketPremiumReq>(true, MarketType::hk, hk); }, 36,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
      {"market premium off", [&] { return std::make_unique<MarketPremiumReq>(false, MarketType::hk, hk); }, 37,
       R"("symbols":["00700.hk","00005.HK"],"timeMode":0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto request = c.make();
    ASSERT_TRUE(request->hasToken());
    const QString expected = QStringLiteral(R"({"version":"1.0.0","token":"%1","command":%2,%3})")
                                 .arg(request->token())
                                 .arg(c.command)
                                 .arg(QString::fromLatin1(c.tail));
    EXPECT_EQ(request->toJsonString(), expected);
    EXPECT_EQ(MessageReqCmdConvert::code(request->command()), c.command);
    // The envelope signs the command's own code.
    EXPECT_EQ(request->token(), *generateToken(QString::number(c.command)));
  }
}

TEST_F(QuoteRequestsTest, TokenMatchesTheKnownAnswer) {
  // printf '%s' '1&hongchuan&1704159000000&135790' | md5sum, and so on.
  EXPECT_EQ(SnapshotSubscribe(true, MarketType::hk, {"00700.hk"}).token(), token("f362baf47e3b99c4fe48a89cda95171a"));
  EXPECT_EQ(HeartBeatReq().token(), token("1d8424b9a45682537b1e7a0376d247b0"));
  // The US stock rank signs "26", like the HK stock ranking.
  EXPECT_EQ(StockRankReq(true).token(), token("f6597a3215c98eca8562288af7b2b7f6"));
  EXPECT_EQ(StockRankingReq(true).token(), token("f6597a3215c98eca8562288af7b2b7f6"));
  EXPECT_EQ(*generateToken(QStringLiteral("26")), token("f6597a3215c98eca8562288af7b2b7f6"));
}

TEST_F(QuoteRequestsTest, TokenIsMadeWhenTheRequestIsMadeNotWhenSent) {
  const SnapshotSubscribe early(true, MarketType::hk, {"00700.hk"});
  const SnapshotSubscribe same(true, MarketType::hk, {"00700.hk"});
  EXPECT_EQ(early.token(), same.token());  // same millisecond, same command
  fake.advance(std::chrono::milliseconds(1500));
  const SnapshotSubscribe later(true, MarketType::hk, {"00700.hk"});
  EXPECT_TRUE(early.token().endsWith(QLatin1String("&1704159000000")));
  EXPECT_TRUE(later.token().endsWith(QLatin1String("&1704159001500")));
  EXPECT_TRUE(early.toJsonString().contains(early.token()));
}

TEST_F(QuoteRequestsTest, MainlandRequestsFollowTheShanghaiLevelWhenTheJsonIsBuilt) {
  // sh realtime, sz delay: a Shenzhen request still reads the sh entry.
  const SnapshotSubscribe shenzhen(true, MarketType::sz, {"000001.sz"});
  EXPECT_EQ(shenzhen.market(), MarketType::sh);
  EXPECT_EQ(shenzhen.toJson()["timeMode"], 0);
  const TradingStatusReq status(true, MarketType::sz);
  EXPECT_EQ(status.toJson()["timeMode"], 0);

  QuoteService::shared().syncQuoteRightConf(
      QuoteRightConfig({}, {{MarketType::sh, QuoteLevel::delay}, {MarketType::sz, QuoteLevel::realtime}}));
  EXPECT_EQ(shenzhen.toJson()["timeMode"], 1);
  EXPECT_EQ(status.toJson()["timeMode"], 1);
}

TEST_F(QuoteRequestsTest, WithoutAPasswordNothingIsSignedAndTheErrorIsLoggedOnce) {
  DeploymentSettings::setShared(DeploymentSettings::defaults());
  QStringList errors;
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  app_core::QORVLog::logger().setOutput([&](app_core::LogLevel level, const QString& line) {
    if (level == app_core::LogLevel::error) errors << line;
  });
  EXPECT_FALSE(generateToken(QStringLiteral("1")).has_value());
  const HeartBeatReq heartbeat;
  EXPECT_FALSE(heartbeat.hasToken());
  EXPECT_EQ(heartbeat.toJsonString(), QString());
  EXPECT_EQ(errors.size(), 1);

  // A password that arrives later signs again; losing it again is reported again.
  DeploymentSettings::setShared(settingsWithPassword(kPassword));
  EXPECT_TRUE(HeartBeatReq().hasToken());
  DeploymentSettings::setShared(DeploymentSettings::defaults());
  EXPECT_FALSE(HeartBeatReq().hasToken());
  EXPECT_EQ(errors.size(), 2);
}

TEST_F(QuoteRequestsTest, RequestsNeedTheServiceInitialised) {
  QuoteService::shared().resetForTesting();
  EXPECT_THROW((void)HeartBeatReq(), QuoteConfigurationUnsetError);
}

}  // namespace
}  // namespace qorvi::quote
