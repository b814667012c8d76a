// The upgrade window as a real sub-window process: the user's choice in it
// (skip, remind later) is stored by this (main) window's global cache, and
// the automatic decision then stays silent for that version.
#include "app/core/cache/cache_window_methods.h"
#include "app/core/cache/global_cache.h"
#include "app/core/cache/user_cache.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/main/upgrade/upgrade_window.h"
#include "async/blocking_wait.h"
#include "main_engine_fixture.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class UpgradeWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_UPGRADE_PROBE_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
    module::main::registerShellWindows();
  }
  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  UpgradeWindowsTest()
      : store(*storage::Store::open(dir.file("user_data.db"))),
        global([this] { return storage::Result<std::shared_ptr<storage::Store>>(store); },
               [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; }),
        user([this] { return storage::Result<std::shared_ptr<storage::Store>>(store); }, config::Env::prod) {
    EXPECT_TRUE(async::blockingWait(global.init()).ok());
    cache::registerCacheWindowMethods(global, user);
  }
  ~UpgradeWindowsTest() override {
    await(WindowManager::closeAllSubWindow());
    // The next test's window must not be taken for this one's.
    EXPECT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); }, 20000));
    for (const char* name : {"setGlobalCacheInt", "getValueFromUserCache", "setUserCacheString"}) {
      MainWindowMethodGroup::unregisterMethod(QString::fromLatin1(name));
    }
  }

  static upgrade::AppUpgradeModel offer(upgrade::UpgradeType way) {
    upgrade::AppUpgradeModel m;
    m.upgrade = true;
    m.versionNo = QStringLiteral("1376");
    m.upgradeWay = way;
    m.downloadUrl = QStringLiteral("https://127.0.0.1:1/app-download/qorvi_1376.deb");
    return m;
  }
  void open(const upgrade::AppUpgradeModel& m) {
    ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); }, 20000));
    await(upgrade::UpgradeWindow::show(m));
    ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; },
                                kStartTimeoutMs));
    window = WindowManager::instance().readySubWindowIds().front();
    ASSERT_TRUE(test::waitUntil([this] { return probe().contains("title"); }, kStartTimeoutMs));
  }
  Json probe(const char* action = "state") {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QStringLiteral("upgrade_probe"), QStringLiteral("common"), Json{{"action", action}}}, window));
  }
  qint64 cached(const char* key) const {
    auto v = global.getInt(QString::fromLatin1(key));
    return v.ok() ? v.value() : -1;
  }
  bool silent(const upgrade::AppUpgradeModel& m) const {
    upgrade::AppUpgrade check;
    check.hooks().cacheInt = [this](const QString& key) { return cached(key.toLatin1().constData()); };
    return !check.canUpgrade(false, m);
  }

  test::TempDir dir;
  std::shared_ptr<storage::Store> store;
  cache::GlobalCache global;
  cache::UserCache user;
  qint64 window = 0;
};

TEST_F(UpgradeWindowsTest, SkipInTheChildIsStoredByTheMainWindow) {
  const auto weak = offer(upgrade::UpgradeType::weak);
  EXPECT_FALSE(silent(weak));
  open(weak);
  EXPECT_EQ(probe()["height"], upgrade::UpgradeWindow::kUpgradeHeight);
  (void)probe("left");
  ASSERT_TRUE(test::waitUntil([this] { return cached(upgrade::kLatestIgnoreVersionCode) == 1376; }, 20000));
  EXPECT_TRUE(silent(weak));
  EXPECT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); }, 20000))
      << "the window closes itself";
}

TEST_F(UpgradeWindowsTest, RemindLaterInTheChildStoresTimeAndVersion) {
  const auto strong = offer(upgrade::UpgradeType::strong);
  open(strong);
  (void)probe("left");
  ASSERT_TRUE(test::waitUntil([this] { return cached(upgrade::kUpgradeCoolDownVersionCode) == 1376; }, 20000));
  const qint64 start = cached(upgrade::kUpgradeCoolDownStart);
  EXPECT_LE(std::abs(start - qorvi::test::nowMs()), 60000);
  EXPECT_TRUE(silent(strong));
}

TEST_F(UpgradeWindowsTest, ExitInTheChildAsksTheMainWindowToQuit) {
  // In place of the real quit: what the main window was asked, and by whom.
  QList<qint64> askedBy;
  MainWindowMethodGroup::registerMethod(QStringLiteral("exit_app"), [&askedBy](qint64 from, Json) -> QCoro::Task<Json> {
    askedBy.append(from);
    co_return Json(nullptr);
  });
  open(offer(upgrade::UpgradeType::force));
  // The child may be gone before the probe's answer comes back.
  try {
    (void)probe("left");
  } catch (const std::exception&) {
  }
  ASSERT_TRUE(test::waitUntil([&] { return !askedBy.isEmpty(); }, 20000));
  EXPECT_EQ(askedBy, QList<qint64>{window});
  upgrade::registerUpgradeInMainWindow();
}

}  // namespace
