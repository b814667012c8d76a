// What a real page's bridge calls report: each call through the call frame
// reaches the statistics upload ("/pclogs") with its status, description,
// cut payload and masked source.
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/simulator.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"
#include "support/web_page_host.h"
#include "support/web_page_test.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace qorvi;
using namespace qorvi::webview;
using namespace Qt::StringLiterals;

const bool kSchemesBridgeReportPage = test::prepareWebPages();

bool waitUntilBridgeReportPage(const std::function<bool()>& done, int ms = 30000) { return test::waitForPage(done, ms); }

// Every bridge report the uploads carried, by its method.
void collect(const Json& j, std::map<std::string, Json>& out) {
  if (j.is_object()) {
    if (j.contains("callId") && j.contains("method") && j["method"].is_string()) out[j["method"].get<std::string>()] = j;
    for (const auto& [k, v] : j.items()) collect(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) collect(v, out);
  }
}

TEST(BridgeReportPage, EachCallIsReportedAtTheStatisticsUpload) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  clock::FakeClock clock;
  statistic::RecordContext::shared().setFacts(
      statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
  statistic::StatisticsManager::setEnvironment({folder.path(), {simulator.caCertificate()}, std::chrono::milliseconds(10000), &clock});
  QUrl logs = simulator.baseUrl(sim::Service::web);
  logs.setPath(QStringLiteral("/pclogs"));
  statistic::StatisticsInitOptions options;
  options.signKey = simulator.secrets().statisticsKey;
  statistic::StatisticsManager& stats = statistic::StatisticsManager::init(true, QStringLiteral("test"), logs.toString(), options);

  simulator.route(sim::Service::web, QStringLiteral("/wv/reports"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, QByteArray(R"HTML(<title>wait</title><script>
var calls = [['done', '[]'], ['text', '[]'], ['throws', '[]'],
             ['p30', '["' + 'a'.repeat(28) + '"]'], ['p31', '["' + 'a'.repeat(29) + '"]']];
var out = {}, left = calls.length;
calls.forEach(function (c) {
  pc_bridge.registerCallback(c[0], function (a) {
    out[c[0]] = a;
    if (--left === 0) document.title = 'R:' + JSON.stringify(out);
  });
  pc_bridge.sendMessage(c[0], c[0], c[1]);
});
</script>)HTML"), "text/html; charset=utf-8");
  });

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  test::trustSimulatorPages(view, app, simulator);

  const QString url = simulator.baseUrl(sim::Service::web).toString() + QStringLiteral("/wv/reports?token=abc&x=1");
  auto c = CefWebViewController::create(url);
  auto trivial = [](Json reply) {
    return [reply](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> { co_return reply; };
  };
  registerJavaScriptHandler(c, trivial(bridgeStatusReply(0, QStringLiteral("x"))), QStringLiteral("done"));
  registerJavaScriptHandler(c, trivial(Json("plain")), QStringLiteral("text"));
  registerJavaScriptHandler(c, [](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> {
    throw std::runtime_error("broken");
    co_return Json();
  }, QStringLiteral("throws"));
  registerJavaScriptHandler(c, trivial(Json("ok")), QStringLiteral("p30"));
  registerJavaScriptHandler(c, trivial(Json("ok")), QStringLiteral("p31"));
  async::blockingWait(c->createWindow({.size = QSizeF(200, 200), .title = QStringLiteral("r"), .windowTag = QStringLiteral("r")}));
  QString title;
  ASSERT_TRUE(waitUntilBridgeReportPage([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowTitle().startsWith(QLatin1String("R:"))) title = w->windowTitle();
    }
    return !title.isEmpty();
  }));
  const Json answers = Json::parse(title.mid(2).toStdString());
  // A handler that throws answers null (delivered as JSON text).
  EXPECT_TRUE(answers["throws"].is_null() || answers["throws"] == "null") << title.toStdString();
  EXPECT_EQ(answers["text"], "plain");

  // The records wait in the store for the next batch period.
  auto settle = [&] {
    for (int round = 0; round < 3; ++round) {
      waitUntilBridgeReportPage([&] { return !stats.batchInFlight(); }, 15000);
      bool idle = false;
      stats.whenStoreIdle([&] { idle = true; });
      waitUntilBridgeReportPage([&] { return idle; }, 15000);
    }
  };
  std::map<std::string, Json> reports;
  for (int round = 0; round < 10 && reports.size() < 5; ++round) {
    settle();
    clock.advance(statistic::StatisticsManager::kBatchPeriod);
    settle();
    reports.clear();
    for (const auto& b : simulator.statisticsBatches()) {
      if (b.payload) collect(*b.payload, reports);
    }
  }
  ASSERT_EQ(reports.size(), 5u) << simulator.statisticsBatches().size() << " uploads; first: "
                                << (simulator.statisticsBatches().isEmpty() || !simulator.statisticsBatches()[0].payload
                                        ? std::string()
                                        : simulator.statisticsBatches()[0].payload->dump().substr(0, 600));

  EXPECT_EQ(reports["done"]["status"], "0");
  EXPECT_EQ(reports["done"]["description"], "Bridge 调用完成: x");
  EXPECT_EQ(reports["text"]["status"], "1");
  EXPECT_EQ(reports["text"]["description"], "Bridge 调用完成: --");
  EXPECT_EQ(reports["throws"]["status"], "-1");
  // The parameters as the frame shows them: [aaa…], 30 and 31 characters.
  EXPECT_EQ(reports["p30"]["payload"], "[" + std::string(28, 'a') + "]");
  EXPECT_EQ(reports["p31"]["payload"], "[" + std::string(19, 'a') + "****~");
  for (const auto& [method, r] : reports) {
    const std::string source = r.value("source", std::string());
    EXPECT_NE(source.find("token=****&x=1"), std::string::npos) << method << ": " << source;
    EXPECT_EQ(source.find("abc"), std::string::npos) << method << ": " << source;
  }

  async::blockingWait(c->dispose());
  waitUntilBridgeReportPage([] { return registeredWebViewControllers().isEmpty(); });
  WebViewDomainWhiteListManager::resetForTest();
  resetWebViewEngineForTest();
  host::setDefaultMessenger(nullptr);
  statistic::StatisticsManager::shutdown();
  statistic::StatisticsManager::setEnvironment({});
  statistic::RecordContext::shared().setFacts(std::nullopt);
}

}  // namespace
