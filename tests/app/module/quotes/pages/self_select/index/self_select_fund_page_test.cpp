// The self-select page's fund desk page as a real page (QtWebEngine,
// offscreen) of the simulator's fund web host: its button folds and unfolds
// the page's bottom panels through "bottomVisibleChange", an argument that is
// not a boolean changes nothing and answers nothing, and the page hears the
// full-screen message, members in order, each time it toggles.
#include "app/config/deployment_settings.h"
#include "app/core/engine_host.h"
#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"
#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"
#include "app/module/quotes/pages/self_select/index/self_select.h"
#include "app/module/quotes/pages/self_select/index/self_select_container.h"
#include "app/module/quotes/pages/self_select/index/self_select_fund_layer.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/demo_fund_seed.h"
#include "simulator/fund_listing.h"
#include "simulator/simulator.h"
#include "support/web_page_host.h"
#include "support/web_page_test.h"
#include "webview/cef_web_view_controller.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

const bool kSchemes = test::prepareWebPages();

TEST(SelfSelectFundPage, TheDeskPageFoldsTheBottomAndHearsFullScreen) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  sim::seedDemoFundBook(simulator, simulator.funds(), simulator.fundListing(), qorvi::test::now().toLocalTime().date());
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.localSettings()), simulator.stateDir(),
                                                         QStringLiteral("sim"));
  ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.caCertificate()});

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  core::EngineHost::attach(host.abi());
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  test::trustSimulatorPages(view, app, simulator);
  hot_keys::test::FakeHotKeysPlatform hotKeys;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
  module::CurrentStockManager& current = module::CurrentStockManager::instance();
  current.resetForTesting();
  const QString fund = simulator.fundListing().funds().front().assetId();
  current.updateSelectedStock(fund, {.addToRecentlyViewed = false});

  {
    QWidget root;
    root.resize(1400, 800);
    auto* container = new module::quotes::SelfSelectContainer(&root);
    container->resize(root.size());
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    auto* page = root.findChild<module::quotes::SelfSelect*>();
    ASSERT_NE(page, nullptr);
    module::quotes::SelfSelectViewModel& model = container->viewModel();
    DesktopWebView* desk = page->centreFund()->webView();
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(test::waitForPage([&] { return desk->loadState() == 1 && desk->controller(); }));
    const std::shared_ptr<CefWebViewController> controller = desk->controller();

    // The test's own probe on the same browser reads the page's state.
    Json probed;
    registerJavaScriptHandler(
        controller,
        [&probed](QWidget*, std::shared_ptr<CefWebViewController>, Json params) -> QCoro::Task<Json> {
          probed = std::move(params);
          co_return Json();
        },
        QStringLiteral("probe"));
    const auto probe = [&](const QString& expression) -> Json {
      probed = Json();
      async::blockingWait(controller->executeJavaScript(
          QStringLiteral("pc_bridge.sendMessage('probe','p',JSON.stringify([%1]));").arg(expression)));
      test::waitForPage([&] { return !probed.is_null(); }, 10000);
      return probed.is_array() && !probed.empty() ? probed[0] : Json();
    };
    ASSERT_TRUE(test::waitForPage([&] { return probe(QStringLiteral("!!document.getElementById('bottom-toggle')")) == true; }))
        << "the desk page with its button";

    // The button folds, then unfolds the bottom panels.
    const auto click = [&] {
      async::blockingWait(controller->executeJavaScript(QStringLiteral("document.getElementById('bottom-toggle').click();")));
    };
    click();
    ASSERT_TRUE(test::waitForPage([&] { return model.store().bottomHidden.value(); }, 10000));
    click();
    ASSERT_TRUE(test::waitForPage([&] { return !model.store().bottomHidden.value(); }, 10000));
    // "x" is no boolean: nothing changes and the page gets an empty answer.
    async::blockingWait(controller->executeJavaScript(QStringLiteral("window.sendBottomVisible('x');")));
    ASSERT_TRUE(test::waitForPage([&] { return probe(QStringLiteral("document.getElementById('bottom-reply').textContent")) == "3:null"; },
                                  10000))
        << probe(QStringLiteral("document.getElementById('bottom-reply').textContent")).dump();
    EXPECT_FALSE(model.store().bottomHidden.value());

    // Full screen and back: the page hears each message, members in order.
    model.onFullscreen();
    ASSERT_TRUE(test::waitForPage([&] {
      return probe(QStringLiteral("document.title")) ==
             R"({"message":"FULLSCREEN","route":"fund/desk_detail","fullscreen":"1"})";
    }, 10000)) << probe(QStringLiteral("document.title")).dump();
    model.onFullscreen();
    ASSERT_TRUE(test::waitForPage([&] {
      return probe(QStringLiteral("document.title")) ==
             R"({"message":"FULLSCREEN","route":"fund/desk_detail","fullscreen":"0"})";
    }, 10000)) << probe(QStringLiteral("document.title")).dump();
  }
  test::waitForPage([] { return registeredWebViewControllers().isEmpty(); });
  current.resetForTesting();
  hot_keys::HotKeysManager::setInstance(nullptr);
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
  config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
}

}  // namespace
