// A real page (QtWebEngine, offscreen) of the simulator's web host picking
// the current security through the bridge: the answers it gets for good and
// bad parameters, and the security the terminal follows afterwards.
#include "app/core/engine_host.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/bridge/current_stock_bridge_handlers.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/l10n/l10n.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/simulator.h"
#include "support/web_page_host.h"
#include "support/web_page_test.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

const bool kSchemes = test::prepareWebPages();

QString titleStartingWith(const QString& prefix) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle().startsWith(prefix)) return w->windowTitle();
  }
  return {};
}

// The calls run one after another (each waits for its answer), so the last
// good pick is the one the terminal keeps.
constexpr char kPickPage[] = R"HTML(<title>wait</title><script>
var calls = [
  ['stock_detail', ['00005.HK', 5, 1]],
  ['stock_detail', ['00005.HK', null, null]],
  ['updateSelectAsset', ['00003.HK']],
  ['updateSelectAsset', [{symbol: '00388.HK'}]],
  ['openFundDrawerWebview', ['']]
];
var answers = [];
function next(i) {
  if (i === calls.length) { document.title = 'P:' + JSON.stringify(answers); return; }
  var id = 'c' + i;
  pc_bridge.registerCallback(id, function (a) { answers.push(a === undefined ? null : a); next(i + 1); });
  pc_bridge.sendMessage(calls[i][0], id, JSON.stringify(calls[i][1]));
}
next(0);
</script>)HTML";

TEST(CurrentStockPage, APagePicksTheSecurityAndBadParametersChangeNothing) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  simulator.route(sim::Service::web, QStringLiteral("/wv/pick"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, QByteArray(kPickPage), "text/html; charset=utf-8");
  });

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  core::EngineHost::attach(host.abi());
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  test::trustSimulatorPages(view, app, simulator);
  JsHandlers::resetForTest();
  module::registerCurrentStockBridgeHandlers();

  module::CurrentStockManager& current = module::CurrentStockManager::instance();
  current.updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});

  auto page = CefWebViewController::create(simulator.baseUrl(sim::Service::web).toString() + QStringLiteral("/wv/pick"));
  applyJsHandlers(page);
  async::blockingWait(
      page->createWindow({.size = QSizeF(300, 300), .title = QStringLiteral("p"), .windowTag = QStringLiteral("p")}));
  QString title;
  ASSERT_TRUE(test::waitForPage([&] { return !(title = titleStartingWith(QStringLiteral("P:"))).isEmpty(); }));
  // Answers reach the page as their JSON text.
  Json answers = Json::parse(title.mid(2).toStdString());
  ASSERT_EQ(answers.size(), 5u) << title.toStdString();
  for (Json& a : answers) {
    if (a.is_string()) a = Json::parse(a.get<std::string>());
  }
  EXPECT_EQ(answers[0], (Json{{"status", 0}, {"message", "参数解析错误"}})) << answers[0].dump();
  EXPECT_EQ(answers[1], (Json{{"status", 1}, {"message", "已成功查看00005.HK详情"}})) << answers[1].dump();
  // The quiet commands answer nothing, whatever they were given.
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(answers[i].is_null()) << i << ": " << answers[i].dump();
  // A bare code without its record and an empty fund code leave the pick alone.
  EXPECT_EQ(current.symbol(), "00388.HK");

  async::blockingWait(page->dispose());
  test::waitForPage([] { return registeredWebViewControllers().isEmpty(); });
}

}  // namespace
