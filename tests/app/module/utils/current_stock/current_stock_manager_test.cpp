// The current security of the main window against the simulated broker: the
// first start with an empty cache, a saved fund, picks and their saving,
// recently viewed and positioning, shares received from another window, and
// whether the security can be traded.
#include "../broker_sim_fixture.h"
#include "app/config/deployment_settings.h"
#include "app/core/cache/global_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/current_stock/watchlist_actions.h"
#include "app/providers/recently/recently_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module {
namespace {

using quote::AssetTargetType;

// Membership from a fixed set.
class SetActions final : public WatchlistActions {
public:
  QStringList ids;
  [[nodiscard]] bool containAsset(const QString& id) const override { return ids.contains(id, Qt::CaseInsensitive); }
  QCoro::Task<bool> fetchAssetWatchlisted(QString id) override { co_return containAsset(id); }
  [[nodiscard]] std::vector<WatchlistGroupChoice> customGroups(bool) const override { return {}; }
  QCoro::Task<bool> addWatchlist(QWidget*, QStringList, std::optional<int>) override { co_return true; }
  QCoro::Task<bool> removeWatchlist(QWidget*, QStringList) override { co_return true; }
};

class CurrentStockTest : public test::BrokerSimFixture {
protected:
  // One store for the run: the global box stays open on it.
  static void SetUpTestSuite() {
    folder = new QTemporaryDir;
    core::AppStorage::instance().setFolder(folder->path());
  }
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    ASSERT_TRUE(folder->isValid());
    if (!cache().isInitialised()) ASSERT_TRUE(async::blockingWait(cache().init()).ok());
  }
  void TearDown() override {
    manager.reset();
    qorvi::test::drainEvents();
    BrokerSimFixture::TearDown();
  }

  static cache::GlobalCache& cache() { return cache::GlobalCache::instance(); }
  static QString cached(const QString& key) {
    const auto read = cache().getString(key);
    return read.ok() ? read.value() : QStringLiteral("<unreadable>");
  }
  void saveCached(const QString& key, const QString& value) {
    ASSERT_TRUE(async::blockingWait(cache().setString(key, value)).ok());
  }
  [[nodiscard]] int recommendAsks() const { return static_cast<int>(sim->requests("/fundInfo/hotRecommend").size()); }

  // A manager started as the main window starts it.
  CurrentStockManager& start() {
    manager = std::make_unique<CurrentStockManager>();
    qorvi::test::drainEvents();
    return *manager;
  }

  static inline QTemporaryDir* folder = nullptr;
  std::unique_ptr<CurrentStockManager> manager;
};

TEST_F(CurrentStockTest, AFirstStartKeepsTheDeployedDefaultAndAsksForARecommendedFund) {
  saveCached(CurrentStockManager::kStockCacheKey, QString());
  saveCached(CurrentStockManager::kFundCacheKey, QString());
  sim->clearRequests();
  CurrentStockManager& m = start();
  int notified = 0;
  QObject::connect(&m, &state::ChangeNotifier::changed, [&notified] { ++notified; });
  EXPECT_EQ(m.symbol(), config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::defaultCurrentSymbol));
  EXPECT_FALSE(m.symbol().isEmpty());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return m.fundSymbol().has_value(); }));
  EXPECT_EQ(*m.fundSymbol(), "HK0000447943");
  EXPECT_EQ(recommendAsks(), 1);
  EXPECT_GE(notified, 1);
}

TEST_F(CurrentStockTest, ASavedFundIsCurrentOnTheNextStartAndNoFundIsRecommended) {
  saveCached(CurrentStockManager::kStockCacheKey, QString());
  saveCached(CurrentStockManager::kFundCacheKey, QStringLiteral("LU0000000001"));
  sim->clearRequests();
  CurrentStockManager& m = start();
  EXPECT_EQ(m.symbol(), "LU0000000001");
  EXPECT_EQ(m.fundSymbol(), QStringLiteral("LU0000000001"));
  EXPECT_TRUE(m.isFund());
  qorvi::test::drainEvents(10);
  EXPECT_EQ(recommendAsks(), 0);

  manager.reset();
  saveCached(CurrentStockManager::kStockCacheKey, QStringLiteral("09988.HK"));
  EXPECT_EQ(start().symbol(), "09988.HK");
}

TEST_F(CurrentStockTest, PicksSaveRecordAndPositionAsAsked) {
  CurrentStockManager& m = start();
  providers::RecentlyManager& recently = providers::RecentlyManager::shared();
  int notified = 0;
  QObject::connect(&m, &state::ChangeNotifier::changed, [&notified] { ++notified; });
  std::vector<bool> positioned;
  streams::Subscription positions = m.positioningStream().listen([&positioned](const bool& p) { positioned.push_back(p); });

  const quint64 before = m.key();
  m.updateSelectedStock(QStringLiteral("00005.HK"),
                        {.positioning = true, .source = core::CurrentStockSource::tradeTabSearch});
  qorvi::test::drainEvents();
  EXPECT_NE(m.key(), before);
  EXPECT_EQ(cached(CurrentStockManager::kStockCacheKey), "00005.HK");
  EXPECT_EQ(recently.stocks().value(0), "00005.HK");
  EXPECT_EQ(m.source(), core::CurrentStockSource::tradeTabSearch);
  EXPECT_EQ(positioned, std::vector<bool>{true});
  EXPECT_EQ(notified, 1);

  // The same symbol again: notifies and positions, keeps the key, resets the
  // source and kind to what was passed, saves nothing.
  saveCached(CurrentStockManager::kStockCacheKey, QStringLiteral("marker"));
  const quint64 same = m.key();
  m.updateSelectedStock(QStringLiteral("00005.HK"), {.positioning = true, .targetType = AssetTargetType::plate});
  qorvi::test::drainEvents();
  EXPECT_EQ(m.key(), same);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(positioned.size(), 2U);
  EXPECT_FALSE(m.source().has_value());
  EXPECT_EQ(m.targetType(), AssetTargetType::plate);
  EXPECT_EQ(cached(CurrentStockManager::kStockCacheKey), "marker");

  // Without recording, without notifying; an empty pick changes nothing.
  m.updateSelectedStock(QStringLiteral("AAPL.US"), {.addToRecentlyViewed = false, .notify = false});
  m.updateSelectedStock(QString());
  qorvi::test::drainEvents();
  EXPECT_EQ(m.symbol(), "AAPL.US");
  EXPECT_EQ(recently.stocks().value(0), "00005.HK");
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(positioned.size(), 2U);

  // A fund: no stock saved, the fund saved, the fund model fetched.
  m.updateSelectedStock(QStringLiteral("HK0000447943"));
  qorvi::test::drainEvents();
  EXPECT_EQ(cached(CurrentStockManager::kStockCacheKey), "");
  EXPECT_EQ(cached(CurrentStockManager::kFundCacheKey), "HK0000447943");
  EXPECT_EQ(recently.funds().value(0), "HK0000447943");
  EXPECT_TRUE(m.isFund());
  positions.cancel();
}

TEST_F(CurrentStockTest, AShareFromAnotherWindowIsTakenWithoutPositioningOrSharingBack) {
  CurrentStockManager& m = start();
  std::vector<bool> positioned;
  streams::Subscription positions = m.positioningStream().listen([&positioned](const bool& p) { positioned.push_back(p); });
  int notified = 0;
  QObject::connect(&m, &state::ChangeNotifier::changed, [&notified] { ++notified; });
  m.applySharedData(Json{{"symbol", "00388.HK"}});
  qorvi::test::drainEvents();
  EXPECT_EQ(m.symbol(), "00388.HK");
  EXPECT_EQ(m.sharedData(), (Json{{"symbol", "00388.HK"}}));
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(positioned.empty());
  EXPECT_EQ(m.pendingShares(), 0);
  // Received in the main window: saved and recorded.
  EXPECT_EQ(cached(CurrentStockManager::kStockCacheKey), "00388.HK");
  EXPECT_EQ(providers::RecentlyManager::shared().stocks().value(0), "00388.HK");
  // Not a text: ignored.
  m.applySharedData(Json{{"symbol", 388}});
  m.applySharedData(Json::array());
  EXPECT_EQ(m.symbol(), "00388.HK");
  positions.cancel();
}

TEST_F(CurrentStockTest, OnlyAListedStockOutsideTheGreyListCanBeTraded) {
  CurrentStockManager& m = start();
  auto& grey = quote::GreyMarketQuoteProvider::shared().states();
  grey.quoteList = QList<quote::GreyMarketQuote>{quote::GreyMarketQuote({.shortStockCode = QStringLiteral("2359")})};

  struct Row {
    const char* symbol;
    std::optional<AssetTargetType> given;
    bool canTrade;
  };
  const std::vector<Row> rows{
      {"00700.HK", std::nullopt, true},
      {"02359.HK", std::nullopt, false},  // grey market
      {"HSI.HK", AssetTargetType::INDEX, false},
      {"BK1001.HK", AssetTargetType::plate, false},
      {"HK0000447943", std::nullopt, false},  // a fund
  };
  for (const Row& row : rows) {
    m.updateSelectedStock(QString::fromLatin1(row.symbol), {.addToRecentlyViewed = false, .targetType = row.given});
    EXPECT_EQ(m.canTrade(), row.canTrade) << row.symbol;
    EXPECT_EQ(m.isIndexOrPlate(), row.given.has_value()) << row.symbol;
  }
  grey.quoteList = QList<quote::GreyMarketQuote>{};

  m.updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});
  EXPECT_EQ(m.assetsInfo().market, core::MarketType::hk);
  // Watchlist membership only through a bound engine.
  WatchlistActions::install(nullptr);
  EXPECT_FALSE(m.isInWatchlist());
  SetActions actions;
  actions.ids = {QStringLiteral("00700.hk")};
  WatchlistActions::install(&actions);
  EXPECT_TRUE(m.isInWatchlist());
  WatchlistActions::install(nullptr);
}

}  // namespace
}  // namespace qorvi::module
