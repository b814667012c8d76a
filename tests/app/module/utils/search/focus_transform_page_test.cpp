// A real page (QtWebEngine, offscreen) of the simulator's web host, a white-
// listed address, telling the terminal through the bridge that one of its
// fields holds the keyboard: "GET" stops type-to-search, anything else
// restores it, and each call is answered {status 1, "Success"}. The script
// every broker page gets does the same from the page's own focus changes.
#include "app/core/engine_host.h"
#include "app/module/utils/search/global_search_manager.h"
#include "app/module/utils/search/search_bridge_handlers.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/life_cycle/web_script_util.h"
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
#include <QKeyEvent>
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

// Each call's answer goes into the title once it came back.
constexpr char kFieldPage[] = R"HTML(<title>wait</title><input id="f"><script>
var answers = [];
function transform(arg, mark) {
  var id = 'c' + answers.length + mark;
  pc_bridge.registerCallback(id, function (a) { answers.push(a === undefined ? null : a); document.title = mark + ':' + JSON.stringify(answers); });
  pc_bridge.sendMessage('focus_transform', id, JSON.stringify(arg));
}
transform(['GET'], 'G');
</script>)HTML";

// Whether type-to-search takes a plain 7 now.
bool takesAKey() {
  const QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
  return module::GlobalSearchManager::instance().handleGlobalKeyEvent(seven, nullptr) == ui::KeyEventResult::handled;
}

Json answersIn(const QString& title) {
  Json answers = Json::parse(title.mid(2).toStdString());
  for (Json& a : answers) {
    if (a.is_string()) a = Json::parse(a.get<std::string>());
  }
  return answers;
}

TEST(FocusTransformPage, APageFieldStopsTypeToSearchAndReleasingItRestoresIt) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  simulator.route(sim::Service::web, QStringLiteral("/wv/field"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, QByteArray(kFieldPage), "text/html; charset=utf-8");
  });

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  core::EngineHost::attach(host.abi());
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  test::trustSimulatorPages(view, app, simulator);
  JsHandlers::resetForTest();
  module::search::registerSearchBridgeHandlers();
  module::GlobalSearchManager::instance().setWebInput(false);
  ASSERT_TRUE(takesAKey());

  auto page = CefWebViewController::create(simulator.baseUrl(sim::Service::web).toString() + QStringLiteral("/wv/field"));
  applyJsHandlers(page);
  async::blockingWait(
      page->createWindow({.size = QSizeF(300, 300), .title = QStringLiteral("p"), .windowTag = QStringLiteral("p")}));

  // "GET": the page's field holds the keyboard, type-to-search takes nothing.
  QString title;
  ASSERT_TRUE(test::waitForPage([&] { return !(title = titleStartingWith(QStringLiteral("G:"))).isEmpty(); }));
  const Json success = Json{{"status", 1}, {"message", "Success"}};
  EXPECT_EQ(answersIn(title), Json::array({success})) << title.toStdString();
  EXPECT_TRUE(module::GlobalSearchManager::instance().webInput());
  EXPECT_FALSE(takesAKey());

  // Any other first argument restores it; so does none at all.
  async::blockingWait(page->executeJavaScript(QStringLiteral("transform(['RELEASE'], 'R');")));
  ASSERT_TRUE(test::waitForPage([&] { return !(title = titleStartingWith(QStringLiteral("R:"))).isEmpty(); }));
  EXPECT_EQ(answersIn(title), Json::array({success, success})) << title.toStdString();
  EXPECT_FALSE(module::GlobalSearchManager::instance().webInput());
  EXPECT_TRUE(takesAKey());
  async::blockingWait(page->executeJavaScript(QStringLiteral("transform(['GET'], 'S'); transform([], 'T');")));
  ASSERT_TRUE(test::waitForPage([&] { return !(title = titleStartingWith(QStringLiteral("T:"))).isEmpty(); }));
  EXPECT_FALSE(module::GlobalSearchManager::instance().webInput());

  // The focus script broker pages get: focusing the field says "GET", leaving it releases.
  async::blockingWait(page->executeJavaScript(WebScriptUtil::focusManagerScript()));
  async::blockingWait(page->executeJavaScript(QStringLiteral("setTimeout(function () { document.getElementById('f').focus(); }, 50);")));
  EXPECT_TRUE(test::waitForPage([] { return module::GlobalSearchManager::instance().webInput(); }, 10000));
  async::blockingWait(page->executeJavaScript(QStringLiteral("document.getElementById('f').blur();")));
  EXPECT_TRUE(test::waitForPage([] { return !module::GlobalSearchManager::instance().webInput(); }, 10000));

  async::blockingWait(page->dispose());
  test::waitForPage([] { return registeredWebViewControllers().isEmpty(); });
  module::GlobalSearchManager::instance().setWebInput(false);
}

}  // namespace
