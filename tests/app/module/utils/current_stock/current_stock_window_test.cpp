// The current security across real windows: the main window runs in this
// process over the launcher's multi-window plug-in, a real
// `qorvi multi_window` child holds its own manager. A pick in the child
// reaches the main window, which saves and records it without positioning;
// a fund pick saves the fund; a pick made while the child pulls the main
// window's security outlives the pull's answer; the child's bridge command
// switches the main window home; a pick in the main window reaches the
// child, whether its kind lists the share group or not.
#include "../../../core/window/main_engine_fixture.h"
#include "app/core/cache/global_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/recently/recently_manager.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using module::CurrentStockManager;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class CurrentStockWindows : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
    folder = new QTemporaryDir;
    core::AppStorage::instance().setFolder(folder->path());
    ASSERT_TRUE(await(cache::GlobalCache::instance().init()).ok());
    module::main::registerShellWindows();
    (void)CurrentStockManager::instance();
  }
  void TearDown() override {
    await(WindowManager::closeAllSubWindow());
    EXPECT_TRUE(qorvi::test::waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); },
                                       kStartTimeoutMs));
  }

  static qint64 openProbe(const char* kind = "current_stock_probe") {
    WindowManager& manager = WindowManager::instance();
    const qint64 id = await(manager.createWindow(Json{{"type", kind}}, WindowOptions{}));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(id); }, kStartTimeoutMs));
    return id;
  }
  static Json probe(qint64 id, const QString& name, Json data = nullptr) {
    return await(WindowManager::instance().invokeMethod(WMethod{name, QStringLiteral("csprobe"), std::move(data)}, id));
  }
  static QString cached(const QString& key) { return cache::GlobalCache::instance().getString(key).value(); }

  static inline QTemporaryDir* folder = nullptr;
};

TEST_F(CurrentStockWindows, APickInAChildIsTheMainWindowsSavedAndRecordedWithoutPositioning) {
  CurrentStockManager& main = CurrentStockManager::instance();
  main.updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});
  std::vector<bool> positioned;
  streams::Subscription positions =
      main.positioningStream().listen([&positioned](const bool& p) { positioned.push_back(p); });
  const qint64 child = openProbe();
  ASSERT_GT(child, 0);
  // The child starts on the main window's security.
  EXPECT_EQ(probe(child, "waitFor", "00700.HK")["symbol"], "00700.HK");

  probe(child, "pick", Json{{"symbol", "00005.HK"}, {"positioning", true}});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return main.symbol() == "00005.HK"; }, 10000));
  qorvi::test::drainEvents(10);
  EXPECT_TRUE(positioned.empty());
  EXPECT_TRUE(qorvi::test::waitUntil([] { return cached(CurrentStockManager::kStockCacheKey) == "00005.HK"; }));
  EXPECT_EQ(providers::RecentlyManager::shared().stocks().value(0), "00005.HK");

  probe(child, "pick", Json{{"symbol", "HK0000447943"}});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return main.symbol() == "HK0000447943"; }, 10000));
  EXPECT_TRUE(qorvi::test::waitUntil([] { return cached(CurrentStockManager::kFundCacheKey) == "HK0000447943"; }));
  EXPECT_EQ(cached(CurrentStockManager::kStockCacheKey), "");

  // The main window's pick reaches the child.
  main.updateSelectedStock(QStringLiteral("09988.HK"));
  EXPECT_EQ(probe(child, "waitFor", "09988.HK")["symbol"], "09988.HK");
  positions.cancel();
}

// A window kind that lists no share group still mirrors the security.
TEST_F(CurrentStockWindows, AChildOfAKindListingNoShareGroupFollowsTheMainWindowsPick) {
  CurrentStockManager& main = CurrentStockManager::instance();
  main.updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});
  const qint64 child = openProbe("current_stock_bare_probe");
  ASSERT_EQ(probe(child, "waitFor", "00700.HK")["symbol"], "00700.HK");
  main.updateSelectedStock(QStringLiteral("00883.HK"), {.addToRecentlyViewed = false});
  EXPECT_EQ(probe(child, "waitFor", "00883.HK")["symbol"], "00883.HK");
}

TEST_F(CurrentStockWindows, APickMadeWhileAChildPullsTheMainWindowsSecurityHoldsInBothWindows) {
  CurrentStockManager& main = CurrentStockManager::instance();
  main.updateSelectedStock(QStringLiteral("00005.HK"), {.addToRecentlyViewed = false});
  const qint64 child = openProbe();
  ASSERT_EQ(probe(child, "waitFor", "00005.HK")["symbol"], "00005.HK");
  // The main window's answer to the pull still names 00005.HK: the pick is newer.
  EXPECT_EQ(probe(child, "pickWhilePulling", "00011.HK")["symbol"], "00011.HK");
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return main.symbol() == "00011.HK"; }, 10000)) << main.symbol().toStdString();
  EXPECT_EQ(probe(child, "state")["symbol"], "00011.HK");
}

TEST_F(CurrentStockWindows, UpdateSelectAssetFromAChildSwitchesTheMainWindowHome) {
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("trade"));
  const qint64 child = openProbe();
  const Json reply = probe(child, "bridge",
                           Json{{"name", "updateSelectAsset"},
                                {"params", Json::array({Json{{"symbol", "00388.HK"}, {"toRecentlyViewed", true}}})}});
  EXPECT_TRUE(reply.is_null()) << reply.dump();
  EXPECT_TRUE(qorvi::test::waitUntil(
      [] { return main_layout::MainLayoutNavigator::shared().activeBarKey() == "home"; }, 10000));
  EXPECT_TRUE(qorvi::test::waitUntil([] { return CurrentStockManager::instance().symbol() == "00388.HK"; }, 10000));

  // Three parameters or the parse error; a wrong menu type answers 1.
  EXPECT_EQ(probe(child, "bridge", Json{{"name", "stock_detail"}, {"params", Json::array({"00700.HK", "腾讯"})}}),
            (Json{{"status", 0}, {"message", "参数解析错误"}}));
  EXPECT_EQ(probe(child, "bridge", Json{{"name", "openContextMenu"}, {"params", Json::array({"x"})}}),
            (Json{{"status", 1}}));
}

}  // namespace
