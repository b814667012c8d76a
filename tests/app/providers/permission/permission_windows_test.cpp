// The quote permissions in a real sub-window: it starts with the main
// window's record and levels, follows every later fetch, and a fetch it
// starts itself reaches the main window.
#include "../../core/window/main_engine_fixture.h"
#include "../../module/utils/broker_sim_fixture.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/providers/permission/permission_manager.h"
#include "async/blocking_wait.h"
#include "simulator/quote_rule_routes.h"
#include "support/test_support.h"
#include "window_channel/window_hub.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using namespace qorvi::window;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class PermissionWindows : public module::test::BrokerSimFixture {
protected:
  static void SetUpTestSuite() {
    core::RequestInMain::registerGroup();
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
  }
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::AppStorage::instance().setFolder(dir.path());
    rules = std::make_unique<sim::QuoteRuleBook>(*sim);
  }
  void TearDown() override {
    await(WindowManager::closeAllSubWindow());
    EXPECT_TRUE(qorvi::test::waitUntil(
        [] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, kStartTimeoutMs));
    rules.reset();
    BrokerSimFixture::TearDown();
  }

  static qint64 openProbe() {
    WindowManager& manager = WindowManager::instance();
    const qint64 id = await(manager.createWindow(Json{{"type", "permission_probe"}}, WindowOptions{}));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(id); }, kStartTimeoutMs));
    return id;
  }
  Json call(qint64 child, const char* name) const {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("permission"), nullptr}, child));
  }

  test::TempDir dir;
  std::unique_ptr<sim::QuoteRuleBook> rules;
};

TEST_F(PermissionWindows, ASubWindowReceivesTheLevelsAndItsFetchReachesTheMainWindow) {
  rules->setDefaultRule(sim::QuoteRuleBook::rule({}, {.hk = "LV2", .us = "LV1"}, "2"));
  PermissionManager& main = PermissionManager::shared();
  ASSERT_TRUE(async::blockingWait(main.fetchPermission()));
  ASSERT_EQ(main.permission().hk, QuotePermission::level2);

  const qint64 child = openProbe();
  const auto hkOf = [&](const Json& state) { return state["record"]["nonMainland"]["levelHK"]; };
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hkOf(call(child, "state")) == "LV2"; }, 10000));
  const Json rights = call(child, "state")["rights"]["marketQotRights"];
  EXPECT_EQ(rights["MarketType.hk"], "QuoteLevel.realtime");
  EXPECT_EQ(rights["MarketType.us"], "QuoteLevel.realtime");
  EXPECT_EQ(rights["MarketType.sh"], "QuoteLevel.delay");

  // A later fetch of the main window.
  rules->setDefaultRule(sim::QuoteRuleBook::rule({}, {.hk = "BMP"}, "2"));
  ASSERT_TRUE(async::blockingWait(main.fetchPermission()));
  EXPECT_TRUE(qorvi::test::waitUntil(
      [&] { return call(child, "state")["rights"]["marketQotRights"]["MarketType.hk"] == "QuoteLevel.bmp"; }, 10000));

  // A fetch of the sub-window goes out once, through the main window, which follows it.
  rules->setDefaultRule(sim::QuoteRuleBook::rule({}, {.hk = "LV1"}, "2"));
  const int sent = sim->hits(QString::fromLatin1(sim::kQuotationRulePath));
  EXPECT_EQ(call(child, "fetch"), true);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kQuotationRulePath)), sent + 1);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return main.permission().hk == QuotePermission::level1; }, 10000));
}

}  // namespace
}  // namespace qorvi::providers
