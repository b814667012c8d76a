// A sub-window's quote service: no sockets; observers go to the relay the
// quote relay between windows installs, and without it they are refused with
// an error in the log.
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qorvi::quote {
namespace {

class Plain final : public SocketObserver {
public:
  void onQuoteChanged(const Dispatcher&) override {}
};

class RecordingRelay final : public SubWindowObserverRelay {
public:
  void addObserver(SocketObserver& observer) override { added.push_back(observer.observerId()); }
  void removeObserver(SocketObserver& observer, bool rmAll) override {
    removed.emplace_back(observer.observerId(), rmAll);
  }
  void batchAction() override { ++batches; }
  std::vector<quint64> added;
  std::vector<std::pair<quint64, bool>> removed;
  int batches = 0;
};

class SubWindowSocketManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("trade"));
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { logs << line; });
    QuoteService::shared().resetForTesting();
  }
  void TearDown() override {
    QuoteService::shared().resetForTesting();
    app_core::QORVLog::logger().reset();
  }
  QStringList logs;
};

TEST_F(SubWindowSocketManagerTest, WithoutTheRelayAnObserverIsRefusedWithAnError) {
  QCoro::Task<void> starting = QuoteService::initialize(Env::prod);
  ASSERT_TRUE(qorvi::test::waitUntil([] { return QuoteService::shared().connectCommonHeaders().isEmpty(); }));
  qorvi::test::drainEvents();
  for (MarketType m : {MarketType::hk, MarketType::sh, MarketType::us}) {
    EXPECT_EQ(SocketManager::shared().channel(m), nullptr);
  }
  Plain observer;
  ObserverToken token = QuoteService::addObserver(observer);
  EXPECT_FALSE(token.isRegistered());
  EXPECT_FALSE(SocketManager::shared().containsObserver(observer));
  EXPECT_EQ(logs.filter(QStringLiteral("No quote relay in this window")).size(), 1);
  QuoteService::removeObserver(observer);
  EXPECT_EQ(logs.filter(QStringLiteral("No quote relay in this window")).size(), 2);
}

TEST_F(SubWindowSocketManagerTest, ObserversTravelThroughTheInstalledRelay) {
  auto relay = std::make_shared<RecordingRelay>();
  SocketManager::shared().setSubWindowRelay(relay);
  Plain observer;
  ObserverToken token = QuoteService::addObserver(observer);
  QuoteService::removeObserver(observer);
  ObserverHandle handle = QuoteService::subscribeWithListener({}, [](const Dispatcher&) {});
  ASSERT_EQ(relay->added.size(), 2U);
  EXPECT_EQ(relay->added[0], observer.observerId());
  handle.dispose();
  token.dispose();
  ASSERT_EQ(relay->removed.size(), 3U);
  EXPECT_EQ(relay->removed[0], std::make_pair(observer.observerId(), false));
  EXPECT_EQ(relay->removed[1], std::make_pair(relay->added[1], true));
  EXPECT_EQ(relay->removed[2], std::make_pair(observer.observerId(), true));
  EXPECT_FALSE(SocketManager::shared().containsObserver(observer));
  EXPECT_TRUE(logs.filter(QStringLiteral("No quote relay in this window")).isEmpty());
}

// A card window's user action is batched where the registry is: the main
// window's, through the relay; this window's own hub opens nothing.
TEST_F(SubWindowSocketManagerTest, AnActionBatchOpensThroughTheRelay) {
  auto relay = std::make_shared<RecordingRelay>();
  SocketManager::shared().setSubWindowRelay(relay);
  SocketManager::shared().batchAction();
  EXPECT_EQ(relay->batches, 1);
  EXPECT_FALSE(QuoteService::shared().observerHub().batchingAction());
}

}  // namespace
}  // namespace qorvi::quote
