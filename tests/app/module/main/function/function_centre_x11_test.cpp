// The function centre in the real signed-in root under Xvfb against the
// simulated broker: the side bar's "function" key shows the broker's groups,
// each switch to the page fetches the configuration once and a changed list
// shows after switching away and back, and a tile clicked through xdotool
// reports its title (a kind of target nobody knows opens nothing).
#include "../../utils/broker_sim_x11_fixture.h"
#include "../click_records.h"
#include "app/module/main/pages/app_index.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/function/function_grid.h"
#include "app/module/main/pages/function/function_page.h"
#include "app/module/main/pages/function/function_page_container.h"
#include "app/providers/dynamic_config/config_new/default_configs.h"
#include "app/providers/dynamic_config/config_new/dynamic_config.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/overlay/overlay_host.h"
#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "simulator/config_routes.h"
#include "simulator/function_centre_book.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using main_layout::MainLayoutNavigator;

class FunctionCentreX11Test : public module::test::BrokerSimX11Fixture {};

TEST_F(FunctionCentreX11Test, ShowsTheBrokersGroupsFetchesPerSwitchAndReportsClicks) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  QStringList uncaught;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { uncaught << r.message(); });
  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  dynamic_config::DynamicConfigManager::shared().registerProcessors(
      providers::DynamicConfig::kFunctions,
      std::make_shared<dynamic_config::AllFunctionProcessor>(providers::DynamicConfig::kFunctions,
                                                             providers::defaultFunctionList()));
  Json groups = sim::functionCentreGroups(sim->baseUrl(sim::Service::web));
  sim->setDynamicConfigSet(Json{{sim::kFunctionCentreCode, sim::functionCentreRecord(groups)}});
  IndexedStackBody::registerPage(QStringLiteral("function"), [] { return new FunctionPageContainer(); });
  main::test::ClickRecords records;
  auto& nav = MainLayoutNavigator::shared();
  nav.setActiveBarKey(QStringLiteral("market"));
  const auto fetches = [&] { return sim->hits(QString::fromLatin1(sim::kFullSetDynamicConfigPath)); };
  {
    overlay::OverlayHost host;
    auto* root = new AppIndex(WindowChrome{}, nullptr);
    host.setContent(root);
    host.resize(1280, 800);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const int start = fetches();

    nav.setActiveBarKey(QStringLiteral("function"));
    FunctionPageContainer* container = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      container = root->findChild<FunctionPageContainer*>();
      return container && container->page() && container->page()->grid() && fetches() == start + 1 &&
             container->page()->grid()->heading(0) == QStringLiteral("股票") &&
             container->page()->grid()->pageLayout().tiles.size() == 26;
    }, 10000)) << fetches() - start;

    // The broker changes the list: it shows after one switch away and back.
    groups[0]["nameHans"] = "证券交易";
    groups[0]["entryList"][0]["routeType"] = "3";
    sim->setDynamicConfigSet(Json{{sim::kFunctionCentreCode, sim::functionCentreRecord(groups)}});
    nav.setActiveBarKey(QStringLiteral("market"));
    qorvi::test::waitUntil([] { return false; }, 300);
    EXPECT_EQ(fetches(), start + 1);
    nav.setActiveBarKey(QStringLiteral("function"));
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] { return container->page()->grid()->heading(0) == QStringLiteral("证券交易"); }, 10000));
    qorvi::test::waitUntil([] { return false; }, 300);
    EXPECT_EQ(fetches(), start + 2);

    // A click on the first tile (a kind nobody knows): reported, nothing opened.
    FunctionGrid* grid = container->page()->grid();
    // (The root's other parts miss the engine's window channel in a test: only the click counts.)
    uncaught.clear();
    clickOn(grid, grid->pageLayout().tiles[0].rect.center().toPoint());
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !records.keys().isEmpty(); }, 5000));
    EXPECT_EQ(records.keys(), QStringList{QStringLiteral("clickFunction")});
    EXPECT_EQ(records.clicks().front().value("description", std::string()), "快捷交易");
    EXPECT_EQ(nav.activeBarKey(), QStringLiteral("function"));
    qorvi::test::drainEvents();
    EXPECT_TRUE(uncaught.isEmpty()) << uncaught.join(u'\n').toStdString();
  }
  IndexedStackBody::unregisterPage(QStringLiteral("function"));
  ErrorGuard::instance().clearReporter();
  hot_keys::HotKeysManager::setInstance(nullptr);
}

}  // namespace
}  // namespace qorvi::module::main
