// Real pages calling the request and token commands through the browser
// plug-in: a white-listed page runs a table of calls; a page of another host
// gets nothing sent and no token.
#include "app/root/web/bridge_request_binding.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/core/utils/request/simulated_broker.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/simulator.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"
#include "support/web_page_host.h"
#include "support/web_page_test.h"
#include "support/test_support.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

const bool kSchemesBridgeRequestPage = test::prepareWebPages();

bool waitUntilBridgeRequestPage(const std::function<bool()>& done, int ms = 60000) { return test::waitForPage(done, ms); }

// A page that sends each [id, command, arguments] row and puts the answers in its title.
QByteArray tablePage(const Json& rows) {
  return QByteArray(R"HTML(<title>wait</title><script>
var rows = )HTML") + qorvi::json::toBytes(rows) + QByteArray(R"HTML(;
var out = {}, left = rows.length;
rows.forEach(function (r) {
  pc_bridge.registerCallback(r[0], function (a) {
    out[r[0]] = a;
    if (--left === 0) document.title = 'R:' + JSON.stringify(out);
  });
  pc_bridge.sendMessage(r[1], r[0], r[2]);
});
</script>)HTML");
}

std::string argsText(const Json& description) { return Json::array({description.dump()}).dump(); }

Json decoded(const Json& answer) {
  if (!answer.is_string()) return answer;
  return qorvi::json::parse(answer.get<std::string>()).value_or(answer);
}

TEST(BridgeRequestPage, AWhiteListedPageUsesTheCommandsAnotherHostGetsNothing) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  core::rtest::useSimulatedBroker(simulator);
  bindRequestHeaderHost();
  core::rtest::ScriptedHeaderStep headerStep;
  core::BrokerRequestHooks hooks;
  headerStep.into(hooks);
  core::BrokerRequestHooks::install(hooks);
  providers::UserManager::shared().setUser(providers::User{.uid = QStringLiteral("u-1"), .username = QStringLiteral("amy")});
  providers::UserManager::shared().updateSession(QStringLiteral("user-session-1"), QStringLiteral("open-1"),
                                                 simulator.secrets().userSigningKey);
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("8801");
  account->tradeSession = QStringLiteral("trade-session-8801");
  account->lastLoginTime = qorvi::test::now();
  providers::AccountManager::shared().updateAccountList({account});
  providers::AccountManager::shared().updateCurrentAccount(account);

  const Json rows = Json::array({
      Json::array({"none", "request", "[]"}),
      Json::array({"post", "request",
                   argsText({{"path", sim::kEchoPath},
                             {"method", "post"},
                             {"params", {{"n", "page-post"}}},
                             {"headers", {{"Trade-Session", "forged"}, {"X-Page", "p"}}}})}),
      Json::array({"trade", "request", argsText({{"type", "trade"}, {"path", sim::kEchoPath}, {"params", {{"n", "page-trade"}}}})}),
      Json::array({"quote", "request", argsText({{"type", "quote"}})}),
      Json::array({"bad", "request", R"(["{x"])"}),
      Json::array({"evilPath", "request", argsText({{"path", "https://evil.test/x"}})}),
      Json::array({"token", "open_token", R"(["svc"])"}),
  });
  const QByteArray page = tablePage(rows);
  simulator.route(sim::Service::web, QStringLiteral("/wv/table"),
                  [page](const sim::RecordedRequest&) { return sim::HttpReply::raw(200, page, "text/html; charset=utf-8"); });
  simulator.route(sim::Service::foreign, QStringLiteral("/wv/table"),
                  [page](const sim::RecordedRequest&) { return sim::HttpReply::raw(200, page, "text/html; charset=utf-8"); });

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  test::trustSimulatorPages(view, app, simulator);
  JsHandlers::resetForTest();
  bindBridgeRequestCommands();

  const auto run = [&](sim::Service service, const QString& tag) {
    auto c = CefWebViewController::create(simulator.baseUrl(service).toString() + QStringLiteral("/wv/table"));
    applyJsHandlers(c);
    async::blockingWait(c->createWindow({.size = QSizeF(200, 200), .title = tag, .windowTag = tag}));
    QString title;
    EXPECT_TRUE(waitUntilBridgeRequestPage([&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle().startsWith(QLatin1String("R:"))) title = w->windowTitle();
      }
      return !title.isEmpty();
    })) << [&] {
      std::string seen;
      for (const sim::RecordedRequest& r : simulator.requests()) seen += r.method.toStdString() + " " + r.path.toStdString() + "; ";
      for (QWidget* w : QApplication::topLevelWidgets()) seen += " [" + w->windowTitle().toStdString() + "]";
      return seen;
    }();
    async::blockingWait(c->dispose());
    waitUntilBridgeRequestPage([] { return registeredWebViewControllers().isEmpty(); });
    return qorvi::json::parse(title.mid(2).toStdString()).value_or(Json::object());
  };

  const Json answers = run(sim::Service::web, QStringLiteral("good"));
  EXPECT_EQ(decoded(answers["post"])["result"]["method"], "POST") << answers.dump();
  EXPECT_EQ(decoded(answers["trade"])["code"], "0") << answers.dump();
  EXPECT_EQ(decoded(answers["quote"])["type"], "type");
  EXPECT_EQ(decoded(answers["bad"])["type"], "unknown");
  EXPECT_EQ(decoded(answers["evilPath"])["type"], "unknown");
  EXPECT_EQ(decoded(answers["none"])["type"], "ErrorType.network");
  EXPECT_EQ(decoded(answers["token"]), "jwt.svc");
  for (const sim::RecordedRequest& r : simulator.requests(QString::fromUtf8(sim::kEchoPath))) {
    const std::string n = r.json().value_or(Json::object()).value("n", std::string());
    if (n == "page-post") {
      EXPECT_EQ(r.header("X-Page"), "p");
      EXPECT_NE(r.header("Trade-Session"), "forged");
    }
    if (n == "page-trade") {
      EXPECT_EQ(r.header("Trade-Session"), "trade-session-8801");
    }
  }
  EXPECT_EQ(simulator.hits(QStringLiteral("/x")), 0);

  // The same page from a host outside the white list.
  const int echoes = simulator.hits(QString::fromUtf8(sim::kEchoPath));
  const int tokens = simulator.hits(QString::fromUtf8(sim::kOpenTokenPath));
  const Json refused = run(sim::Service::foreign, QStringLiteral("evil"));
  EXPECT_EQ(simulator.hits(QString::fromUtf8(sim::kEchoPath)), echoes);
  EXPECT_EQ(simulator.hits(QString::fromUtf8(sim::kOpenTokenPath)), tokens);
  EXPECT_EQ(refused.dump().find("jwt."), std::string::npos) << refused.dump();
  EXPECT_EQ(refused.dump().find("trade-session"), std::string::npos) << refused.dump();

  WebViewDomainWhiteListManager::resetForTest();
  resetWebViewEngineForTest();
  JsHandlers::resetForTest();
  host::setDefaultMessenger(nullptr);
  providers::AccountManager::shared().userLogout();
  providers::AccountManager::shared().updateCurrentAccount(nullptr);
  providers::UserManager::shared().cleanSession();
  core::rtest::leaveSimulatedBroker();
}

}  // namespace
