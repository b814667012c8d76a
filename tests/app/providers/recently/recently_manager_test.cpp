#include "app/providers/recently/recently_manager.h"

#include "app/core/cache/user_cache.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qorvi::providers {
namespace {

using test::waitUntil;

class RecentlyTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.path());
    bindUser(QStringLiteral("A"));
  }
  void TearDown() override {
    manager.reset();
    (void)async::blockingWait(cache::UserCache::current().logout());
  }
  static void bindUser(const QString& uid) {
    ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setupWithUserID(uid)).ok());
  }
  static QStringList stored(const QString& key) {
    const auto read = cache::UserCache::current().getStringList(key);
    return read.ok() && read.value() ? *read.value() : QStringList{};
  }
  void start() {
    manager = std::make_unique<RecentlyManager>();
    manager->addRecentlyListener([this](const RecentlyMsg& m) { heard.push_back(m); });
    test::drainEvents();
    heard.clear();
  }
  void write(const QString& key, const QStringList& list) {
    ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setStringList(key, list)).ok());
  }

  QTemporaryDir dir;
  std::unique_ptr<RecentlyManager> manager;
  std::vector<RecentlyMsg> heard;
};

TEST_F(RecentlyTest, LetterCaseAndFundSuffixDecideWhatCountsAsTheSameEntry) {
  write(RecentlyManager::kStocksKey, {QStringLiteral("00700.HK"), QStringLiteral("AAPL.us")});
  write(RecentlyManager::kFundsKey, {QStringLiteral("HK0001.Fund"), QStringLiteral("LU0002")});
  start();
  // Stocks read back in lower case; funds keep their case.
  EXPECT_EQ(manager->stocks(), (QStringList{QStringLiteral("00700.hk"), QStringLiteral("aapl.us")}));
  EXPECT_EQ(manager->funds(), (QStringList{QStringLiteral("HK0001.Fund"), QStringLiteral("LU0002")}));

  struct Case {
    QString symbol;
    RecentlyMsg message;
    QStringList stocks;
    QStringList funds;
  };
  const std::vector<Case> cases{
      // A stock differing only in case moves and takes the new text.
      {QStringLiteral("AAPL.US"), RecentlyMsgMoveSymbol{1, false},
       {QStringLiteral("AAPL.US"), QStringLiteral("00700.hk")}, {QStringLiteral("HK0001.Fund"), QStringLiteral("LU0002")}},
      // The one at the front: a move from 0, only the case changes.
      {QStringLiteral("aapl.us"), RecentlyMsgMoveSymbol{0, false},
       {QStringLiteral("aapl.us"), QStringLiteral("00700.hk")}, {QStringLiteral("HK0001.Fund"), QStringLiteral("LU0002")}},
      // The same ISIN with another suffix (or none) is the same fund.
      {QStringLiteral("lu0002.acc"), RecentlyMsgMoveSymbol{1, true},
       {QStringLiteral("aapl.us"), QStringLiteral("00700.hk")}, {QStringLiteral("lu0002.acc"), QStringLiteral("HK0001.Fund")}},
      {QStringLiteral("hk0001"), RecentlyMsgMoveSymbol{1, true},
       {QStringLiteral("aapl.us"), QStringLiteral("00700.hk")}, {QStringLiteral("hk0001"), QStringLiteral("lu0002.acc")}},
      // Stock and bare code are different stocks; a code without a market is a fund.
      {QStringLiteral("00700"), RecentlyMsgAddSymbol{QStringLiteral("00700"), true},
       {QStringLiteral("aapl.us"), QStringLiteral("00700.hk")},
       {QStringLiteral("00700"), QStringLiteral("hk0001"), QStringLiteral("lu0002.acc")}},
      {QStringLiteral("600000.SH"), RecentlyMsgAddSymbol{QStringLiteral("600000.SH"), false},
       {QStringLiteral("600000.SH"), QStringLiteral("aapl.us"), QStringLiteral("00700.hk")},
       {QStringLiteral("00700"), QStringLiteral("hk0001"), QStringLiteral("lu0002.acc")}},
  };
  for (const Case& c : cases) {
    heard.clear();
    manager->add(c.symbol);
    ASSERT_EQ(heard.size(), 1u) << c.symbol.toStdString();
    EXPECT_EQ(heard.front(), c.message) << c.symbol.toStdString();
    EXPECT_EQ(manager->stocks(), c.stocks) << c.symbol.toStdString();
    EXPECT_EQ(manager->funds(), c.funds) << c.symbol.toStdString();
  }
  // An entry of the list itself, moved from the end.
  manager->add(manager->stocks().back());
  EXPECT_EQ(manager->stocks(),
            (QStringList{QStringLiteral("00700.hk"), QStringLiteral("600000.SH"), QStringLiteral("aapl.us")}));
  heard.clear();
  manager->add(QString());
  EXPECT_TRUE(heard.empty()) << "an empty text is ignored";

  // Batched: nothing written yet, then once.
  EXPECT_EQ(stored(RecentlyManager::kStocksKey), (QStringList{QStringLiteral("00700.HK"), QStringLiteral("AAPL.us")}));
  ASSERT_TRUE(manager->isSavePending());
  ASSERT_TRUE(waitUntil([&] { return !manager->isSavePending(); }, RecentlyManager::kSaveDelayMs * 5));
  EXPECT_EQ(stored(RecentlyManager::kStocksKey), manager->stocks());
  EXPECT_EQ(stored(RecentlyManager::kFundsKey), manager->funds());
}

TEST_F(RecentlyTest, ASignInAsAnotherUserShowsAndSavesThatUsersListsAndLeavesTheFirstBoxAlone) {
  write(RecentlyManager::kStocksKey, {QStringLiteral("00700.hk")});
  bindUser(QStringLiteral("B"));
  write(RecentlyManager::kStocksKey, {QStringLiteral("00005.hk")});
  write(RecentlyManager::kFundsKey, {QStringLiteral("LU0009")});
  bindUser(QStringLiteral("A"));
  start();
  EXPECT_EQ(manager->stocks(), QStringList{QStringLiteral("00700.hk")});
  manager->add(QStringLiteral("AAPL.us"));
  ASSERT_TRUE(manager->isSavePending());

  // B signs in: the cache switches boxes, then the event is fired. A's
  // pending write still goes to A's box.
  bindUser(QStringLiteral("B"));
  heard.clear();
  AppUtils::instance().eventBus().fire(events::UserLoginEvent{});
  test::drainEvents();
  EXPECT_EQ(heard, std::vector<RecentlyMsg>{RecentlyMsgInitData{}});
  EXPECT_EQ(manager->stocks(), QStringList{QStringLiteral("00005.hk")});
  EXPECT_EQ(manager->funds(), QStringList{QStringLiteral("LU0009")});
  EXPECT_EQ(manager->sharedData(), (Json{{"stocks", {"00005.hk"}}, {"funds", {"LU0009"}}}));
  manager->add(QStringLiteral("TSLA.us"));
  manager->flush();
  EXPECT_EQ(stored(RecentlyManager::kStocksKey), (QStringList{QStringLiteral("TSLA.us"), QStringLiteral("00005.hk")}));

  bindUser(QStringLiteral("A"));
  EXPECT_EQ(stored(RecentlyManager::kStocksKey), (QStringList{QStringLiteral("AAPL.us"), QStringLiteral("00700.hk")}))
      << "A's box keeps A's lists";
  EXPECT_TRUE(stored(RecentlyManager::kFundsKey).isEmpty());

  // Bound again to A without an event (a restored session): the next add
  // works on A's lists, never writes B's into A's box.
  manager->add(QStringLiteral("00388.hk"));
  manager->flush();
  EXPECT_EQ(stored(RecentlyManager::kStocksKey),
            (QStringList{QStringLiteral("00388.hk"), QStringLiteral("aapl.us"), QStringLiteral("00700.hk")}));
  EXPECT_TRUE(stored(RecentlyManager::kFundsKey).isEmpty());
}

TEST_F(RecentlyTest, AReceivedStateIsAppliedWholeAndWrittenOnlyWhenItDiffers) {
  start();
  manager->add(QStringLiteral("00700.hk"));
  manager->flush();
  heard.clear();
  // Equal: no write, but listeners reload.
  write(RecentlyManager::kStocksKey, {QStringLiteral("marker.hk")});
  manager->applySharedData(Json{{"stocks", {"00700.hk"}}});
  test::drainEvents();
  EXPECT_EQ(heard, std::vector<RecentlyMsg>{RecentlyMsgInitData{}});
  EXPECT_FALSE(manager->isSavePending());
  EXPECT_EQ(stored(RecentlyManager::kStocksKey), QStringList{QStringLiteral("marker.hk")});
  // Different (non-text entries by their text form, absent funds empty): written.
  manager->applySharedData(Json{{"stocks", {"00005.hk", 7}}});
  manager.reset();  // a pending write is made when the manager goes
  manager = std::make_unique<RecentlyManager>();
  EXPECT_EQ(manager->stocks(), (QStringList{QStringLiteral("00005.hk"), QStringLiteral("7")}));
  EXPECT_EQ(stored(RecentlyManager::kStocksKey), manager->stocks());
}

}  // namespace
}  // namespace qorvi::providers
