#include "app/quote/service/data_manager.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

class QuoteConfigTest : public ::testing::Test {
protected:
  void SetUp() override { QuoteService::shared().resetForTesting(); }
  void TearDown() override { QuoteService::shared().resetForTesting(); }
};

TEST_F(QuoteConfigTest, ReadingBeforeInitializeIsAnError) {
  EXPECT_THROW((void)QuoteRightConfig::sdkConfig(), QuoteConfigurationUnsetError);
  EXPECT_THROW((void)QuoteService::shared().envConfig(), QuoteConfigurationUnsetError);
  EXPECT_THROW((void)DataManager::shared().timeMode(MarketType::hk), QuoteConfigurationUnsetError);
  EXPECT_TRUE(QuoteService::shared().connectCommonHeaders().isEmpty());
}

TEST_F(QuoteConfigTest, InitializeDelaysEveryMarket) {
  QuoteService::shared().initialize(Env::uat);
  EXPECT_EQ(QuoteService::shared().envConfig().env(), Env::uat);
  EXPECT_TRUE(QuoteService::shared().connectCommonHeaders().isEmpty());
  for (const auto market : utils::enumValues<MarketType>()) {
    EXPECT_EQ(DataManager::shared().quoteLevel(market), QuoteLevel::delay) << market;
    EXPECT_EQ(DataManager::shared().timeMode(market), 1) << market;
  }

  QuoteRightConfig rights({}, {{MarketType::hk, QuoteLevel::realtime}, {MarketType::us, QuoteLevel::bmp}});
  EXPECT_TRUE(QuoteService::shared().syncQuoteRightConf(rights));
  EXPECT_FALSE(QuoteService::shared().syncQuoteRightConf(QuoteRightConfig(
      {}, {{MarketType::us, QuoteLevel::bmp}, {MarketType::hk, QuoteLevel::realtime}})));
  EXPECT_EQ(DataManager::shared().timeMode(MarketType::hk), 0);
  EXPECT_EQ(DataManager::shared().timeMode(MarketType::us), 0);
  EXPECT_EQ(DataManager::shared().quoteLevel(MarketType::sz), QuoteLevel::delay);

  // Initialising again falls back to the default rights.
  QuoteService::shared().initialize(Env::prod, ConnectHeaders{{QStringLiteral("a"), QStringLiteral("b")}});
  EXPECT_EQ(QuoteRightConfig::sdkConfig(), QuoteRightConfig::defaultConfig());
  EXPECT_EQ(QuoteService::shared().connectCommonHeaders().value(QStringLiteral("a")), QStringLiteral("b"));
  QuoteService::shared().switchEnv(Env::dev);
  EXPECT_EQ(QuoteService::shared().envConfig().env(), Env::dev);
  EXPECT_EQ(QuoteRightConfig::sdkConfig(), QuoteRightConfig::defaultConfig());
}

TEST_F(QuoteConfigTest, RightConfigEqualityAndForms) {
  const QuoteRightConfig a({QStringLiteral("X.HK"), QStringLiteral("Y.HK")}, {{MarketType::hk, QuoteLevel::delay}});
  EXPECT_EQ(a, QuoteRightConfig({QStringLiteral("X.HK"), QStringLiteral("Y.HK")}, {{MarketType::hk, QuoteLevel::delay}}));
  EXPECT_NE(a, QuoteRightConfig({QStringLiteral("Y.HK"), QStringLiteral("X.HK")}, {{MarketType::hk, QuoteLevel::delay}}));
  EXPECT_NE(a, QuoteRightConfig({QStringLiteral("X.HK"), QStringLiteral("Y.HK")}, {{MarketType::hk, QuoteLevel::bmp}}));

  EXPECT_EQ(QuoteRightConfig::defaultConfig().toString(),
            QStringLiteral("QotRightConfig(ignoredSymbols: [], marketQotRights: {MarketType.hk: QuoteLevel.delay, "
                           "MarketType.us: QuoteLevel.delay, MarketType.sh: QuoteLevel.delay})"));
  EXPECT_EQ(a.toMap(), Json::parse(R"({"ignoredSymbols": ["X.HK", "Y.HK"],
                                        "marketQotRights": {"MarketType.hk": "QuoteLevel.delay"}})"));
}

TEST_F(QuoteConfigTest, QuoteEnvFromAppEnv) {
  using AppEnv = config::Env;
  const std::tuple<AppEnv, Env, Env> cases[] = {
      {AppEnv::dev, Env::dev, Env::dev},    {AppEnv::mock, Env::prod, Env::prod}, {AppEnv::sit, Env::prod, Env::sit},
      {AppEnv::uat, Env::uat, Env::uat},    {AppEnv::prod, Env::prod, Env::prod},
  };
  for (const auto& [app, quote, orderEntry] : cases) {
    EXPECT_EQ(EnvConvert::fromAppEnv(app), quote) << app;
    EXPECT_EQ(EnvConvert::fromAppEnvForOrderEntry(app), orderEntry) << app;
  }
}

TEST_F(QuoteConfigTest, MarketLists) {
  EXPECT_TRUE(DataManager::shared().getMarketList(QStringLiteral("none")).isEmpty());
  DataManager::shared().putMarketList(QStringLiteral("k"), {QStringLiteral("A.US")});
  EXPECT_EQ(DataManager::shared().getMarketList(QStringLiteral("k")), QStringList{QStringLiteral("A.US")});
}

}  // namespace
}  // namespace qorvi::quote
