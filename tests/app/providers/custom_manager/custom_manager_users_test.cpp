// The workspace follows the user who signs in at the simulated broker: each
// user's layout lives in that user's box, and a write still pending at
// sign-out lands in the box it was read from.
#include "../../module/utils/broker_sim_fixture.h"
#include "../session_test_support.h"
#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/custom/init_cc_views.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "simulator/user_book.h"
#include "storage/store.h"

#include <gtest/gtest.h>

namespace qorvi::providers::custom {
namespace {

using sim::UserBook;

const QString kMobileA = QStringLiteral("86-13800000001");
const QString kMobileB = QStringLiteral("86-13800000002");

class CustomUsersTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<test::SessionStores>();
    book = std::make_unique<UserBook>(*sim);
    book->addUser(kMobileA, QStringLiteral("ua"), 2001, {"A1"});
    book->addUser(kMobileB, QStringLiteral("ub"), 2002, {"B1"});
    module::custom::initCCViews();
  }
  void TearDown() override {
    manager.reset();
    UserManager::setHooks({});
    stores.reset();
    book.reset();
    BrokerSimFixture::TearDown();
  }
  void signIn(const QString& mobile) {
    const auto result = async::blockingWait(UserManager::shared().login(mobile, UserBook::kSmsCode, 1));
    ASSERT_TRUE(result.isSuccess());
    qorvi::test::drainEvents();
  }
  void signOut() {
    (void)async::blockingWait(UserManager::shared().logout());
    qorvi::test::drainEvents();
  }
  void settle() {
    bool done = false;
    manager->whenWritten([&] { done = true; });
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  }
  // "custom" in a user's own box, read apart from the store.
  static QString storedFor(const QString& uid) {
    auto store = core::AppStorage::instance().userStore();
    auto box = (*store)->box(cache::UserCache::boxNameFor(uid, config::CURRENT_ENV));
    if (!box.ok()) return {};
    const auto value = box->get<QString>(storage::Key(CustomManager::kCacheKey));
    return value.ok() && value.value() ? *value.value() : QString();
  }

  std::unique_ptr<test::SessionStores> stores;
  std::unique_ptr<UserBook> book;
  std::unique_ptr<CustomManager> manager;
};

TEST_F(CustomUsersTest, EachUserSeesTheirOwnLayoutAndAPendingWriteLandsInTheBoxItCameFrom) {
  manager = std::make_unique<CustomManager>();
  qorvi::test::drainEvents();
  EXPECT_FALSE(manager->hasData()) << "nobody signed in yet";

  signIn(kMobileA);
  ASSERT_TRUE(manager->hasData());
  EXPECT_TRUE(manager->data().tabList().empty());
  const qint64 tabA = manager->openTabWithTemplate(2);
  settle();
  // A drag still being written when A signs out.
  const auto page = manager->getCustomInfoByTabId(tabA);
  auto moved = page->cardsInfo;
  moved.front().x = 77;
  manager->updateTabConfigs(tabA, moved, page->tabInfo.ccLayoutConfig);
  ASSERT_TRUE(manager->isWritePending());
  signOut();
  EXPECT_FALSE(manager->hasData());
  EXPECT_TRUE(manager->data().tabList().empty());

  signIn(kMobileB);
  EXPECT_TRUE(manager->data().tabList().empty()) << "B has a workspace of B's own";
  const qint64 tabB = manager->openTabWithTemplate(3);
  manager->renameTab(tabB, QStringLiteral("B's tab"));
  settle();
  EXPECT_TRUE(storedFor(QStringLiteral("ub")).contains(QStringLiteral("B's tab")));

  const auto inA = json::parse(storedFor(QStringLiteral("ua")).toUtf8());
  ASSERT_TRUE(inA && inA->is_object());
  ASSERT_EQ((*inA)["tabList"].size(), 1u);
  EXPECT_EQ((*inA)["tabList"][0]["tabConfigs"][0]["x"], 77.0) << "the pending write went to A's box";
  EXPECT_FALSE(storedFor(QStringLiteral("ua")).contains(QStringLiteral("B's tab")));

  signOut();
  signIn(kMobileA);
  ASSERT_EQ(manager->data().tabList().size(), 1u);
  EXPECT_EQ(manager->data().tabList().front().id(), tabA);
  EXPECT_EQ(manager->data().tabList().front().cardsInfo.front().x, 77);
}

TEST_F(CustomUsersTest, AStoredWorkspaceOfChartAndClockCardsSurvivesAColdStartUnchanged) {
  // The chart card keeps its settings as the text of the chart's settings model.
  const std::string kSettingsText =
      R"({"views":["preClose","currentPrice","lowAndHigh"],"restoration":"no","lineType":"filled",)"
      R"("kLineType":"timeSharing","lastPeriodKLineType":null,"usMarketDefaultPhasedKLineType":"inTimeSharing",)"
      R"("portraitDefaultKLineType":"minute5","landscapeDefaultKLineType":null,"timeSharingIndices":["amount"],)"
      R"("kLineMainIndices":["ma"],"kLineSecondaryIndices":["amount"],"crossLine":[]})";
  signIn(kMobileA);
  const Json clock{{"id", "clock_1"}, {"type", "clock_card"}, {"x", 10.0}, {"y", 20.0}, {"width", 184.0}, {"height", 114.0},
                   {"minWidth", 184.0}, {"maxWidth", 372.0}, {"minHeight", 114.0}, {"maxHeight", 160.0},
                   {"data", {{"timeArea", 2}}}, {"zIndex", 3}, {"groupId", 0}};
  const Json kline{{"id", "kline_1"}, {"type", "kline"}, {"x", 0.0}, {"y", 0.0}, {"width", 690.0}, {"height", 378.0},
                   {"minWidth", 345.0}, {"maxWidth", 0.0}, {"minHeight", 378.0}, {"maxHeight", 0.0},
                   {"data", {{"symbol", "00700.hk"}, {"name", "腾讯"}, {"settings", kSettingsText}}},
                   {"zIndex", 1}, {"groupId", 2}};
  const Json document{{"tabList", Json::array({Json{{"tabInfo", {{"id", 1700000000001}, {"name", "t"}, {"nameHk", "t"},
                                                                 {"desc", ""}, {"descHk", ""}, {"isSystem", false},
                                                                 {"thumbNail", ""},
                                                                 {"ccLayoutConfig", {{"offsetX", 0.0}, {"offsetY", 0.0}, {"isLocked", false}}}}},
                                                   {"tabConfigs", Json::array({kline, clock})}}})},
                      {"templateList", Json::array()}};
  const QString text = QString::fromStdString(document.dump());
  ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey, text)).ok());

  manager = std::make_unique<CustomManager>();
  qorvi::test::drainEvents();
  EXPECT_EQ(manager->writesMade(), 0);
  EXPECT_EQ(storedFor(QStringLiteral("ua")), text);
  // Read and written again, every card keeps its data.
  EXPECT_EQ(manager->data().toJson(), document);
}

}  // namespace
}  // namespace qorvi::providers::custom
