// The watchlist manager, its requests and procedures against the simulated
// broker: the signed-in user's list and disk copy, request bodies as the
// broker received them, local changes that agree with the broker's, late
// answers that must not roll back a newer change, removal toasts, a
// malformed answer, the sign-out and a second user, the window methods.
#include "watchlist_sim_session.h"
#include "../broker_sim_fixture.h"
#include "../../../providers/session_test_support.h"
#include "support/test_support.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/module/utils/settings/setting_option_block.h"
#include "app/module/main/pages/desktop_main_layout/settings/watch_list_setting.h"
#include "app/module/utils/watchlist/bridge/watchlist_bridge_handlers.h"
#include "app/module/utils/watchlist/choose_group/choose_group_widget.h"
#include "app/module/utils/watchlist/dialogs/select_group_dialog.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/watchlist/window/watchlist_method_group.h"
#include "app/root/requests/header_step_binding.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <gtest/gtest.h>
#include <set>

namespace qorvi::module::watchlist {
namespace {

using test::settle;

using providers::UserManager;
using sim::UserBook;
using sim::WatchlistBook;

const QString kMobileA = QStringLiteral("86-13800000011");
const QString kMobileB = QStringLiteral("86-13800000012");
const QString kDelisted = QStringLiteral("01234.hk_tuishi_2023-06-30");

class WatchlistManagerSim : public module::test::BrokerSimFixture, protected test::WatchlistSimSession {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    start(*sim, [](UserBook& u) {
      u.addUser(kMobileA, QStringLiteral("ua"), 2001, {"W1"});
      u.addUser(kMobileB, QStringLiteral("ub"), 2002, {});
    });
    (void)book->book(QStringLiteral("ua"), true);
    book->seed(QStringLiteral("ua"));
    attachManager();
  }
  void TearDown() override {
    stop();
    release();
    BrokerSimFixture::TearDown();
  }

  static WatchlistManager& manager() { return WatchlistManager::shared(); }

  static void signIn(const QString& mobile) { test::signIn(mobile); }

  [[nodiscard]] QList<int> groupIds() const {
    QList<int> out;
    for (const WatchlistGroup& g : manager().data().groups) out.append(g.groupId);
    return out;
  }
  [[nodiscard]] QStringList assetsOf(int id) const {
    const auto g = manager().lookupGroup(id);
    return g ? g->assets : QStringList{};
  }
  // The last body the broker received on `path`.
  [[nodiscard]] Json lastBody(const QString& path) const {
    for (auto it = book->recorded().rbegin(); it != book->recorded().rend(); ++it) {
      if (it->path == path) return it->body;
    }
    return nullptr;
  }
  [[nodiscard]] int requestsTo(const QString& path) const {
    int n = 0;
    for (const auto& r : book->recorded()) n += r.path == path;
    return n;
  }
  [[nodiscard]] std::optional<QString> storedText(const QString& uid) const {
    return stores->prefs->getString(WatchlistManager::kDiskKeyPrefix + u'_' + uid);
  }

};

TEST_F(WatchlistManagerSim, SignInLoadsTheBrokersListAndBindsTheUsersDiskCopy) {
  (void)manager();
  signIn(kMobileA);
  EXPECT_EQ(groupIds(), (QList<int>{1, 2, 3, 4, 5, 7, 100, 101}));
  EXPECT_EQ(assetsOf(1).first(), "00700.hk");
  EXPECT_EQ(assetsOf(1).last(), kDelisted);
  EXPECT_EQ(assetsOf(100), (QStringList{"00700.hk", "AAPL.us", "NVDA.us"}));
  EXPECT_EQ(manager().lookupGroup(101)->groupAsset, GroupAssetInfoEnum::empty);
  const auto delisted = manager().getAssetInfo(1, kDelisted);
  ASSERT_TRUE(delisted.has_value());
  EXPECT_EQ(delisted->delistDateStr, "2023-06-30");
  EXPECT_FALSE(manager().getAssetInfo(1, "01234.hk").has_value());
  EXPECT_TRUE(manager().containAsset("00700.HK"));
  EXPECT_TRUE(manager().containAsset("hk0000447943.HKD"));
  EXPECT_FALSE(manager().containAsset("00981.hk"));

  EXPECT_EQ(manager().boundDiskKey(), "com.qorv.watchlist_ua");
  manager().flushDisk();
  const auto stored = storedText("ua");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(WatchlistData::fromJson(Json::parse(stored->toStdString())).groups.size(), 8u);
}

TEST_F(WatchlistManagerSim, ProceduresSendTheBrokersBodiesAndAgreeWithItsNextAnswer) {
  (void)manager();
  signIn(kMobileA);
  const WatchlistGroup tech = *manager().lookupGroup(100);
  const WatchlistGroup watch = *manager().lookupGroup(101);

  int notified = 0;
  QObject counter;
  QObject::connect(&manager(), &state::ChangeNotifier::changed, &counter, [&notified] { ++notified; });
  ASSERT_TRUE(async::blockingWait(WatchListProcedureExtension::addWatchlist(nullptr, {"00981.hk"})));
  EXPECT_EQ(notified, 1) << "one notification for the whole add";
  // No target group: "groupId" goes out as null.
  EXPECT_EQ(lastBody(WatchlistService::kCreateAssetPath).dump(), R"({"assetId":["00981.hk"],"groupId":null})");
  EXPECT_EQ(assetsOf(1).first(), "00981.hk");
  EXPECT_EQ(assetsOf(2).first(), "00981.hk");

  const struct {
    const char* name;
    std::function<QCoro::Task<bool>()> run;
    QString path;
    Json body;
  } cases[] = {
      {"custom targets", [&] { return WatchListProcedureExtension::addWatchlist(nullptr, {"TSLA.us"}, {.groups = std::vector{tech}}); },
       WatchlistService::kCreateAssetPath, Json{{"assetId", {"TSLA.us"}}, {"groupId", {100}}}},
      {"fund drops stock groups", [&] { return WatchListProcedureExtension::addWatchlist(nullptr, {"LU0000000001.usd"}, {.groups = std::vector{tech}}); },
       WatchlistService::kCreateAssetPath, Json{{"assetId", {"LU0000000001.usd"}}, {"groupId", nullptr}}},
      {"jp to an empty custom group", [&] { return WatchListProcedureExtension::addWatchlist(nullptr, {"7203.jp"}, {.groups = std::vector{watch}}); },
       WatchlistService::kCreateAssetPath, Json{{"assetId", {"7203.jp"}}, {"groupId", {101}}}},
      {"delisted leaves every group", [&] { return WatchListProcedureExtension::removeWatchlist(nullptr, {kDelisted}); },
       WatchlistService::kDelAssetPath, Json{{"assetInfos", {{{"assetId", "01234.hk"}, {"delistDateStr", "2023-06-30"}}}}, {"groupId", 0}}},
      {"one custom group only", [&] { return WatchListProcedureExtension::removeWatchlist(nullptr, {"AAPL.US"}, {.group = tech, .isRemoveAll = false}); },
       WatchlistService::kDelAssetPath, Json{{"assetInfos", {{{"assetId", "aapl.us"}, {"delistDateStr", nullptr}}}}, {"groupId", 100}}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(async::blockingWait(c.run())) << c.name;
    EXPECT_EQ(lastBody(c.path), c.body) << c.name;
  }
  EXPECT_EQ(assetsOf(3).first(), "TSLA.us");
  EXPECT_EQ(assetsOf(100), (QStringList{"TSLA.us", "00700.hk", "NVDA.us"}));
  EXPECT_EQ(assetsOf(101), (QStringList{"7203.jp"}));
  EXPECT_EQ(assetsOf(1).first(), "7203.jp");
  EXPECT_FALSE(assetsOf(2).contains("7203.jp"));
  EXPECT_EQ(assetsOf(5).first(), "LU0000000001.usd");
  EXPECT_FALSE(assetsOf(1).contains(kDelisted));
  EXPECT_TRUE(assetsOf(1).contains("AAPL.us")) << "a custom-group removal leaves the system groups";

  const WatchlistData local = manager().data();
  ASSERT_TRUE(async::blockingWait(manager().fetchGroups(true)));
  EXPECT_EQ(manager().data().toJson().dump(), local.toJson().dump()) << "the broker's copy agrees with the local edits";
}

TEST_F(WatchlistManagerSim, ALateGroupAnswerDoesNotRollBackANewerLocalAdd) {
  (void)manager();
  signIn(kMobileA);
  book->delay(WatchlistService::kAssetListPath, 500);
  bool fetched = true;
  async::spawn([](bool* out) -> QCoro::Task<void> {
    QCoro::Task<bool> t = WatchlistManager::shared().fetchAssets(100);
    *out = co_await std::move(t);
  }(&fetched));
  settle(100);
  manager().addAssetsToGroups(std::vector{*manager().lookupGroup(100)}, {"TSLA.us"});
  settle(900);
  EXPECT_TRUE(fetched);
  EXPECT_EQ(assetsOf(100).first(), "TSLA.us");
  EXPECT_TRUE(assetsOf(1).contains("TSLA.us"));
}

// A group list asked before a local change of the list, or for the user who
// has since left, changes nothing: not the list shown, not the disk copy.
class WatchlistGroupListRaceSim : public WatchlistManagerSim {
protected:
  static bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // Starts a group-list load that the broker answers `ms` later, with the list
  // as it held it when asked; returns once the broker has the request.
  std::shared_ptr<std::optional<bool>> startSlowGroupLoad(int ms) {
    book->delay(WatchlistService::kGetAllGroupPath, ms);
    const int before = requestsTo(WatchlistService::kGetAllGroupPath);
    auto done = std::make_shared<std::optional<bool>>();
    async::spawn([](std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
      QCoro::Task<bool> t = WatchlistManager::shared().fetchGroups();
      *out = co_await std::move(t);
    }(done));
    EXPECT_TRUE(waitUntil([&] { return requestsTo(WatchlistService::kGetAllGroupPath) > before; }));
    return done;
  }
  [[nodiscard]] QList<int> storedGroupIds(const QString& uid) const {
    QList<int> out;
    const auto text = storedText(uid);
    if (!text) return out;
    for (const WatchlistGroup& g : WatchlistData::fromJson(Json::parse(text->toStdString())).groups) out.append(g.groupId);
    return out;
  }
  Json callMethod(const char* name, Json data) {
    return async::blockingWait(_methods.onCall(1, QString::fromLatin1(name), std::move(data)));
  }

private:
  WatchlistMethodGroup _methods;
};

TEST_F(WatchlistGroupListRaceSim, AGroupMadeOrDeletedWhileTheListLoadsKeepsItsChange) {
  (void)manager();
  signIn(kMobileA);
  ASSERT_TRUE(manager().lookupGroup(101).has_value());

  auto created = startSlowGroupLoad(800);
  EXPECT_EQ(callMethod("create_group", "新能源"), true);
  ASSERT_TRUE(manager().lookupGroup(102).has_value());
  ASSERT_TRUE(waitUntil([&] { return created->has_value(); }));
  EXPECT_TRUE(manager().lookupGroup(102).has_value()) << "the list asked before the group was made is stale";
  manager().flushDisk();
  EXPECT_TRUE(storedGroupIds("ua").contains(102));

  auto deleted = startSlowGroupLoad(800);
  EXPECT_EQ(callMethod("remove_group", Json{{"groupId", 101}}), true);
  ASSERT_FALSE(manager().lookupGroup(101).has_value());
  ASSERT_TRUE(waitUntil([&] { return deleted->has_value(); }));
  EXPECT_FALSE(manager().lookupGroup(101).has_value()) << "a deleted group never comes back";
  manager().flushDisk();
  EXPECT_FALSE(storedGroupIds("ua").contains(101));

  // Nothing changed meanwhile: the answer is taken.
  book->delay(WatchlistService::kGetAllGroupPath, 0);
  const auto brokerSide = async::blockingWait(WatchlistService::createGroup(QStringLiteral("broker side")));
  ASSERT_TRUE(brokerSide.isSuccess());
  const int madeElsewhere = brokerSide.success().groupId;
  EXPECT_FALSE(manager().lookupGroup(madeElsewhere).has_value());
  EXPECT_FALSE(async::blockingWait(manager().fetchGroups()));
  EXPECT_TRUE(manager().lookupGroup(madeElsewhere).has_value());
}

TEST_F(WatchlistGroupListRaceSim, TheLateListOfAUserWhoLeftNeverReachesTheNext) {
  (void)manager();
  signIn(kMobileA);
  ASSERT_TRUE(manager().lookupGroup(100).has_value());
  auto lateA = startSlowGroupLoad(900);
  async::blockingWait(UserManager::shared().logout());
  // B's own list comes well after A's late one.
  book->delay(WatchlistService::kGetAllGroupPath, 2500);
  bool leaked = false;
  QObject watcher;
  QObject::connect(&manager(), &state::ChangeNotifier::changed, &watcher, [&leaked] {
    if (manager().boundDiskKey().endsWith(u"_ub") && manager().lookupGroup(100)) leaked = true;
  });
  signIn(kMobileB);
  ASSERT_EQ(manager().boundDiskKey(), "com.qorv.watchlist_ub");
  ASSERT_TRUE(waitUntil([&] { return lateA->has_value(); }));
  EXPECT_FALSE(manager().lookupGroup(100).has_value());
  EXPECT_FALSE(manager().lookupGroup(101).has_value());
  manager().flushDisk();
  EXPECT_FALSE(storedGroupIds("ub").contains(100)) << "A's groups written under B's key";
  EXPECT_FALSE(storedGroupIds("ub").contains(101));
  // B's own list arrives and loads B's entries.
  const auto batchOfB = [&] {
    for (const auto& r : book->recorded()) {
      if (r.path == WatchlistService::kBatchAssetListPath && r.uid == u"ub") return true;
    }
    return false;
  };
  ASSERT_TRUE(waitUntil(batchOfB));
  EXPECT_FALSE(leaked);
  EXPECT_FALSE(manager().lookupGroup(100).has_value());
  book->delay(WatchlistService::kGetAllGroupPath, 0);
}

TEST_F(WatchlistManagerSim, RemovalFailuresToastByCode) {
  (void)manager();
  signIn(kMobileA);
  auto& loading = ui::LoadingController::instance();
  const struct {
    QString code;
    QString msg;
    std::optional<QString> toast;
  } cases[] = {
      {"20034", "gone", std::nullopt},
      {"40001", "", QStringLiteral("服务器错误，状态码：40001")},
  };
  for (const auto& c : cases) {
    loading.dismiss();
    book->refuseNext(WatchlistService::kDelAssetPath, 1, c.code, c.msg);
    EXPECT_FALSE(async::blockingWait(WatchListProcedureExtension::removeWatchlist(nullptr, {"00700.hk"})));
    settle(50);
    const auto& shown = loading.content();
    if (c.toast) {
      ASSERT_TRUE(shown.has_value() && shown->network.has_value()) << c.code.toStdString();
      EXPECT_EQ(shown->network->message, *c.toast);
      EXPECT_EQ(shown->network->code, c.code);
      EXPECT_EQ(shown->network->path, WatchlistService::kDelAssetPath);
    } else {
      EXPECT_FALSE(shown.has_value() && shown->network.has_value()) << c.code.toStdString();
    }
    EXPECT_TRUE(assetsOf(1).contains("00700.hk")) << "a refused removal changes nothing";
  }
}

TEST_F(WatchlistManagerSim, AMalformedGroupAnswerChangesNothing) {
  (void)manager();
  signIn(kMobileA);
  const WatchlistData before = manager().data();
  book->malformedGroupNext();
  EXPECT_FALSE(async::blockingWait(manager().fetchGroups()));
  EXPECT_EQ(manager().data(), before);
  EXPECT_TRUE(async::blockingWait(manager().fetchAssets(7))) << "no trading sign-in: nothing to fetch";
  EXPECT_FALSE(async::blockingWait(manager().fetchPositionAssets(QStringList{})));
  EXPECT_EQ(requestsTo(WatchlistService::kPositionListPath), 0);
}

TEST_F(WatchlistManagerSim, SignOutResetsAndTheNextUserNeverWritesUnderTheFirstKey) {
  (void)manager();
  signIn(kMobileA);
  manager().saveWatchSetting(true);
  settle();
  EXPECT_EQ(manager().watchProfile().isAutomaticSort, true);
  EXPECT_TRUE(manager().marketTimerActive());
  ASSERT_TRUE(async::blockingWait(WatchListProcedureExtension::addWatchlist(nullptr, {"00981.hk"})));

  int notified = 0;
  QObject counter;
  settle();  // the added security's quote arrives and notifies first
  QObject::connect(&manager(), &state::ChangeNotifier::changed, &counter, [&notified] { ++notified; });
  async::blockingWait(UserManager::shared().logout());
  settle(600);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(manager().hasLoadedData());
  EXPECT_EQ(manager().watchProfile(), profile::WatchlistProfile::defaultValue());
  EXPECT_FALSE(manager().marketTimerActive());
  EXPECT_TRUE(manager().boundDiskKey().isEmpty());
  const auto storedA = storedText("ua");
  ASSERT_TRUE(storedA.has_value());
  EXPECT_EQ(WatchlistData::fromJson(Json::parse(storedA->toStdString())).groups, WatchlistData::defaults().groups);

  signIn(kMobileB);
  EXPECT_EQ(manager().boundDiskKey(), "com.qorv.watchlist_ub");
  ASSERT_TRUE(async::blockingWait(WatchListProcedureExtension::addWatchlist(nullptr, {"09988.hk"})));
  settle();
  manager().flushDisk();
  EXPECT_EQ(storedText("ua"), storedA) << "B's list never lands under A's key";
  ASSERT_TRUE(storedText("ub").has_value());
  EXPECT_TRUE(storedText("ub")->contains("09988.hk"));
}

TEST_F(WatchlistManagerSim, TheWindowMethodsGuardTheirInputsAndShowOnlyWhatTheBrokerAccepted) {
  (void)manager();
  signIn(kMobileA);
  WatchlistMethodGroup group;
  const auto call = [&group](const char* name, Json data) {
    return async::blockingWait(group.onCall(1, QString::fromLatin1(name), std::move(data)));
  };
  const QList<int> before = groupIds();
  // No trading sign-in: the shown list leaves group 7 out.
  const Json shown = call("watchlist_groups", nullptr);
  ASSERT_TRUE(shown.is_array());
  EXPECT_EQ(shown.size(), 7u);
  for (const Json& outside : {Json{{"oldIndex", 0}, {"newIndex", 9}}, Json{{"oldIndex", -1}, {"newIndex", 0}},
                              Json{{"oldIndex", 7}, {"newIndex", 0}}}) {
    EXPECT_TRUE(call("reorder_groups", outside).is_null());
    settle(100);
    EXPECT_EQ(groupIds(), before) << outside.dump();
  }
  EXPECT_TRUE(call("reorder_groups", Json{{"oldIndex", 6}, {"newIndex", 0}}).is_null());
  settle(300);
  EXPECT_EQ(groupIds(), (QList<int>{101, 1, 2, 3, 4, 5, 7, 100})) << "group 7 keeps its place";
  EXPECT_EQ(lastBody(WatchlistService::kEditGroupOrderPath), (Json{{"groupId", {101, 1, 2, 3, 4, 5, 100}}}));

  EXPECT_EQ(call("edit_group", Json{{"groupId", 1}, {"name", "Mine"}}), false);
  EXPECT_EQ(manager().lookupGroup(1)->storedName, "全部") << "a refused rename is not shown";
  EXPECT_EQ(call("edit_group", Json{{"groupId", 100}, {"name", "Tech"}}), true);
  EXPECT_EQ(manager().lookupGroup(100)->storedName, "Tech");

  EXPECT_EQ(call("create_group", nullptr), true);
  EXPECT_EQ(lastBody(WatchlistService::kCreateGroupPath), (Json{{"groupName", ""}}));
  EXPECT_EQ(groupIds().last(), 102);
  EXPECT_EQ(call("remove_group", Json{{"groupId", 102}}), true);
  EXPECT_FALSE(manager().lookupGroup(102).has_value());
  EXPECT_EQ(call("is_favorite", "00700.HK"), true);
  EXPECT_TRUE(call("no_such_method", nullptr).is_null());
  EXPECT_THROW(call("fetch_watchlist", "one"), std::invalid_argument);
}

// The group-editing procedures with their dialogs answered through the test hooks.
TEST_F(WatchlistManagerSim, GroupProceduresOfferTheRightGroupsAndSendTheBrokersBodies) {
  (void)manager();
  signIn(kMobileA);
  std::vector<int> offered;
  std::optional<std::vector<int>> pick;
  SelectGroupDialog::setAnswerForTesting([&](const std::vector<WatchlistGroup>& groups) {
    offered.clear();
    for (const auto& g : groups) offered.push_back(g.groupId);
    if (!pick) return std::optional<std::vector<WatchlistGroup>>{};
    std::vector<WatchlistGroup> chosen;
    for (int id : *pick) chosen.push_back(*manager().lookupGroup(id));
    return std::optional(chosen);
  });
  std::optional<bool> confirmAnswer = true;
  QStringList titles;
  setConfirmAnswerForTesting([&](const QString& title) {
    titles.append(title);
    return confirmAnswer;
  });
  const WatchlistGroup tech = *manager().lookupGroup(100);

  // Moving stocks out of a custom group: only other stock or empty custom groups.
  pick = std::vector{101};
  EXPECT_TRUE(async::blockingWait(WatchListProcedureExtension::moveAssets(nullptr, {"AAPL.us"}, tech)));
  EXPECT_EQ(offered, (std::vector<int>{101}));
  EXPECT_EQ(lastBody(WatchlistService::kAssetMovePath),
            (Json{{"assetId", {"AAPL.us"}}, {"sourceGroupId", 100}, {"targetGroupId", {101}}}));
  settle();
  EXPECT_EQ(assetsOf(100), (QStringList{"00700.hk", "NVDA.us"}));
  EXPECT_EQ(assetsOf(101), (QStringList{"AAPL.us"}));

  // Copying a fund: neither stock group is offered; cancelling sends nothing.
  pick.reset();
  const int moves = requestsTo(WatchlistService::kCreateAssetPath);
  EXPECT_FALSE(async::blockingWait(WatchListProcedureExtension::copyAssets(nullptr, {"HK0000447943.hkd"}, 5)));
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(requestsTo(WatchlistService::kCreateAssetPath), moves);

  // Removal: from a custom group alone, from a system group everywhere, or nothing when dismissed.
  const struct {
    const char* name;
    WatchlistGroup group;
    std::optional<bool> answer;
    bool removed;
    Json groupId;
  } removals[] = {
      {"custom", *manager().lookupGroup(101), true, true, 101},
      {"system", *manager().lookupGroup(2), true, true, 0},
      {"dismissed", *manager().lookupGroup(1), std::nullopt, false, nullptr},
  };
  for (const auto& c : removals) {
    confirmAnswer = c.answer;
    const int before = requestsTo(WatchlistService::kDelAssetPath);
    const QString id = c.group.groupId == 101 ? QStringLiteral("AAPL.us") : QStringLiteral("09988.hk");
    EXPECT_EQ(async::blockingWait(WatchListProcedureExtension::removeAssetsFromGroup(nullptr, {id}, c.group)), c.removed)
        << c.name;
    if (c.removed) {
      EXPECT_EQ(lastBody(WatchlistService::kDelAssetPath)["groupId"], c.groupId) << c.name;
    } else {
      EXPECT_EQ(requestsTo(WatchlistService::kDelAssetPath), before) << c.name;
    }
  }
  settle();
  EXPECT_TRUE(assetsOf(1).contains("AAPL.us")) << "removed from its custom group only";
  EXPECT_FALSE(assetsOf(1).contains("09988.hk"));

  // Reordering a group's entries saves them in that order.
  EXPECT_TRUE(async::blockingWait(WatchListProcedureExtension::updateAssets({"NVDA.us", "00700.hk"}, *manager().lookupGroup(100))));
  settle();
  EXPECT_EQ(lastBody(WatchlistService::kEditAssetPath), (Json{{"assetId", {"NVDA.us", "00700.hk"}}, {"groupId", 100}}));
  EXPECT_EQ(assetsOf(100), (QStringList{"NVDA.us", "00700.hk"}));

  // Deleting: a refused delete answers false and leaves no overlay; an accepted one removes the group.
  confirmAnswer = true;
  EXPECT_FALSE(async::blockingWait(WatchListProcedureExtension::removeGroup(nullptr, *manager().lookupGroup(1))));
  EXPECT_FALSE(ui::LoadingController::instance().content() &&
               ui::LoadingController::instance().content()->indicator == ui::LoadingIndicatorKind::spinner);
  EXPECT_TRUE(manager().lookupGroup(1).has_value());
  EXPECT_TRUE(async::blockingWait(WatchListProcedureExtension::removeGroup(nullptr, *manager().lookupGroup(101))));
  settle();
  EXPECT_FALSE(manager().lookupGroup(101).has_value());

  SelectGroupDialog::setAnswerForTesting({});
  setConfirmAnswerForTesting({});
}

TEST_F(WatchlistManagerSim, BridgeCommandsAskAndToggleTheWatchlist) {
  (void)manager();
  webview::JsHandlers::resetForTest();
  registerWatchlistBridgeHandlers();
  const auto run = [](const char* name, Json params) {
    const auto handler = webview::JsHandlers::find(QString::fromLatin1(name));
    return async::blockingWait(handler(nullptr, nullptr, std::move(params)));
  };
  EXPECT_EQ(run("toggle_favorite", Json{"00981.hk"}), (Json{{"status", 0}, {"message", "需用户登录账户"}}));
  settle(100);

  signIn(kMobileA);
  EXPECT_EQ(run("is_favorite", Json{"00981.hk"}),
            (Json{{"status", 1}, {"message", "00981.hk 未添加自选"}, {"isInFavor", false}}));
  EXPECT_EQ(run("toggle_favorite", Json{"00981.hk", R"({"cursor": {"x": 10, "y": 20}})"}),
            (Json{{"status", 1}, {"message", "已添加00981.hk到自选"}, {"isInFavor", true}}));
  EXPECT_TRUE(manager().containAsset("00981.hk"));
  EXPECT_EQ(run("is_favorite", Json{"00981.HK"})["isInFavor"], true);
  EXPECT_EQ(run("toggle_favorite", Json{"00981.hk"}),
            (Json{{"status", 1}, {"message", "已从自选移除00981.hk"}, {"isInFavor", false}}));
  EXPECT_FALSE(manager().containAsset("00981.hk"));

  const struct {
    const char* name;
    Json params;
    const char* message;
  } errors[] = {
      {"is_favorite", Json::array(), "发生未知错误"},
      {"is_favorite", Json{5}, "参数解析错误"},
      {"toggle_favorite", Json::array(), "发生未知错误"},
      {"toggle_favorite", Json{5}, "参数解析错误"},
      {"toggle_favorite", Json{"00700.hk", "not json"}, "参数解析错误"},
  };
  for (const auto& e : errors) {
    EXPECT_EQ(run(e.name, e.params), (Json{{"status", 0}, {"message", e.message}})) << e.name << e.params.dump();
  }
  EXPECT_TRUE(manager().containAsset("00700.hk")) << "a malformed toggle changes nothing";
  webview::JsHandlers::resetForTest();
}

TEST_F(WatchlistManagerSim, ChooseGroupOffersTheAssetsKindAndTogglesOneGroup) {
  (void)manager();
  signIn(kMobileA);
  // A custom group holding a fund.
  ASSERT_TRUE(async::blockingWait(WatchlistMethodGroup().onCall(0, "create_group", "Funds")) == true);
  const WatchlistGroup funds = *manager().lookupGroup(102);
  ASSERT_TRUE(async::blockingWait(
      WatchListProcedureExtension::addWatchlist(nullptr, {"HK0000447943.hkd"}, {.groups = std::vector{funds}})));
  const auto ids = [](const std::vector<WatchlistGroup>& groups) {
    std::vector<int> out;
    for (const auto& g : groups) out.push_back(g.groupId);
    return out;
  };
  EXPECT_EQ(ids(ChooseGroupViewModel("00700.hk").customGroups()), (std::vector<int>{100, 101}));
  EXPECT_EQ(ids(ChooseGroupViewModel("LU0348723411.usd").customGroups()), (std::vector<int>{101, 102}));

  // Stored lower case, asked upper case: ticked, and a click takes it out of that group only.
  ChooseGroupViewModel model("00700.HK");
  EXPECT_TRUE(ChooseGroupViewModel::isInGroup("00700.HK", *manager().lookupGroup(100)));
  async::blockingWait(model.onTapGroup(*manager().lookupGroup(100)));
  EXPECT_EQ(lastBody(WatchlistService::kDelAssetPath),
            (Json{{"assetInfos", {{{"assetId", "00700.hk"}, {"delistDateStr", nullptr}}}}, {"groupId", 100}}));
  EXPECT_FALSE(containAssetId(assetsOf(100), "00700.hk"));
  EXPECT_TRUE(manager().containAsset("00700.hk"));
  async::blockingWait(model.onTapGroup(*manager().lookupGroup(101)));
  EXPECT_EQ(lastBody(WatchlistService::kCreateAssetPath), (Json{{"assetId", {"00700.HK"}}, {"groupId", {101}}}));
  EXPECT_TRUE(ChooseGroupViewModel::isInGroup("00700.hk", *manager().lookupGroup(101)));

  // A fund the list holds no record of leaves with an empty delisting date.
  ChooseGroupViewModel fund("LU0000000009.usd");
  async::blockingWait(fund.onTapGroup(*manager().lookupGroup(102)));
  async::blockingWait(fund.onTapGroup(*manager().lookupGroup(102)));
  EXPECT_EQ(lastBody(WatchlistService::kDelAssetPath),
            (Json{{"assetInfos", {{{"assetId", "lu0000000009.usd"}, {"delistDateStr", ""}}}}, {"groupId", 102}}));

  // A click while the group's request is under way is ignored.
  book->delay(WatchlistService::kCreateAssetPath, 300);
  const int before = requestsTo(WatchlistService::kCreateAssetPath);
  ChooseGroupViewModel twice("AAPL.us");
  async::spawn(twice.onTapGroup(*manager().lookupGroup(101)));
  EXPECT_TRUE(twice.isBusy(101));
  async::blockingWait(twice.onTapGroup(*manager().lookupGroup(101)));
  settle(600);
  EXPECT_EQ(requestsTo(WatchlistService::kCreateAssetPath), before + 1);

  // No custom group of the asset's kind: nothing opens.
  manager().removeGroups({*manager().lookupGroup(101), *manager().lookupGroup(102)});
  QWidget anchor;
  EXPECT_FALSE(ChooseGroupWidget::show(&anchor, "LU0348723411.usd"));
}

TEST_F(WatchlistManagerSim, SettingsPageTogglesTheSharedProfileAndTheBrokersCopy) {
  (void)manager();
  signIn(kMobileA);
  main::WatchListSetting page;
  page.resize(600, 400);
  auto* price = page.findChild<main::WatchlistPriceDisplaySetting*>();
  auto* tag = page.findChild<main::WatchListTagHiddenSetting*>();
  auto* autoSort = page.findChild<main::WatchListAutoSortSetting*>();
  ASSERT_TRUE(price && tag && autoSort);

  price->choose(0);  // the current tile: nothing
  settle(100);
  EXPECT_EQ(manager().watchProfile().isChangeBackgroundHidden, false);
  EXPECT_FALSE(book->book("ua").profile.contains("isChangeBackgroundHidden"));
  price->choose(1);
  tag->choose(1);
  autoSort->toggle();
  // The three changes go out at once and may reach the broker in any order.
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return book->book("ua").profile.size() >= 3; }));
  settle();
  EXPECT_EQ(manager().watchProfile().isChangeBackgroundHidden, true);
  EXPECT_EQ(manager().watchProfile().isTagHidden, true);
  EXPECT_EQ(manager().watchProfile().isAutomaticSort, true);
  EXPECT_TRUE(price->block()->tiles()[1].current);
  const auto unordered = [](const Json& j) { return nlohmann::json::parse(j.dump()); };
  EXPECT_EQ(unordered(book->book("ua").profile),
            unordered(Json{{"isChangeBackgroundHidden", true}, {"isTagHidden", true}, {"isAutomaticSort", true}}));
  std::multiset<std::string> sent;
  for (const auto& r : book->recorded()) {
    if (r.path == QStringLiteral("/sys/renewUserConfig/v1")) sent.insert(r.body.dump());
  }
  // Only the flag changed has a value, once; the others go out as null.
  EXPECT_EQ(sent,
            (std::multiset<std::string>{
                R"({"userConfigParams":{"isTagHidden":null,"isChangeBackgroundHidden":true,"isAutomaticSort":null,)"
                R"("isTimeSharingHidden":null}})",
                R"({"userConfigParams":{"isTagHidden":true,"isChangeBackgroundHidden":null,"isAutomaticSort":null,)"
                R"("isTimeSharingHidden":null}})",
                R"({"userConfigParams":{"isTagHidden":null,"isChangeBackgroundHidden":null,"isAutomaticSort":true,)"
                R"("isTimeSharingHidden":null}})"}));

  // Both themes paint the page.
  QImage light;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    const QImage shot = page.grab().toImage();
    EXPECT_GT(shot.width(), 0);
    if (light.isNull()) {
      light = shot;
    } else {
      EXPECT_NE(shot, light);
    }
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

TEST(SelectGroupDialogLayout, FiveGroupsStandInAColumnMoreScroll) {
  const auto groups = [](int n) {
    std::vector<WatchlistGroup> out;
    for (int i = 0; i < n; ++i) {
      WatchlistGroup g;
      g.groupId = 100 + i;
      g.storedName = QStringLiteral("G%1").arg(i);
      out.push_back(g);
    }
    return out;
  };
  for (int n : {3, 5, 7}) {
    auto* list = new SelectGroupList;
    list->setGroups(groups(n));
    std::unique_ptr<QWidget> content(SelectGroupDialog::buildContent(list));
    auto* scroll = content->findChild<QScrollArea*>();
    EXPECT_EQ(scroll != nullptr, n > 5) << n;
    if (scroll) EXPECT_EQ(scroll->size(), QSize(360, 198));
    EXPECT_EQ(list->minimumHeight(), 36 * n);
  }
  SelectGroupList list;
  list.setGroups(groups(3));
  list.toggle(2);
  list.toggle(0);
  list.toggle(2);
  list.toggle(1);
  ASSERT_EQ(list.ticked().size(), 2u);
  EXPECT_EQ(list.ticked()[0].groupId, 100);
  EXPECT_EQ(list.ticked()[1].groupId, 101);
  EXPECT_EQ(list.rowAt(QPoint(5, 40)), 1);
  EXPECT_EQ(list.rowAt(QPoint(5, 200)), -1);
}

}  // namespace
}  // namespace qorvi::module::watchlist
