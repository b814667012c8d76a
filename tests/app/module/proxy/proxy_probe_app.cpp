// A scripted sub-window for the proxy tests: the App entry point of a
// "proxy_probe" window whose group "proxyProbe" fetches a URL with the
// engine's own client, reports the window's proxy state, and changes it as
// the settings window's confirm does.
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/module/proxy/proxy_tool.h"
#include "app_core/request/network_engine.h"

#include <QSslCertificate>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::proxy::ProxySettingsModel;
using qorvi::proxy::ProxyTool;

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  // {"url", "ca"}: a GET with this engine's client, trusting the PEM given.
  group->add(QStringLiteral("fetch"), [](qint64, Json data) -> QCoro::Task<Json> {
    app_core::request::NetworkEngine::setTrustedCaCertificates(
        QSslCertificate::fromData(json::qstr(data["ca"]).toUtf8(), QSsl::Pem));
    app_core::request::RequestOptions options;
    const QUrl url(json::qstr(data["url"]));
    options.baseUrl = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
    options.path = url.path();
    options.method = QStringLiteral("GET");
    QCoro::Task<app_core::request::HttpResult> sent = app_core::request::NetworkEngine::send(options);
    const auto result = co_await std::move(sent);
    co_return Json{{"ok", static_cast<bool>(result)}};
  });
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    const ProxySettingsModel record = ProxyTool::shared().settings();
    co_return Json{{"isOn", ProxyTool::shared().isOn()},
                   {"address", json::str(record.address)},
                   {"port", json::str(record.port)},
                   {"route", ProxyTool::shared().currentRoute().type() != QNetworkProxy::NoProxy}};
  });
  // {"record", "on"}: what the settings window's confirm hands the tool.
  group->add(QStringLiteral("confirm"), [](qint64, Json data) -> QCoro::Task<Json> {
    ProxyTool::shared().setSettings(ProxySettingsModel::fromJson(data["record"]));
    ProxyTool::shared().updateProxyOn(data["on"].get<bool>());
    co_return true;
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("proxy_probe"), [](const Json& args) {
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("proxy"), [] {
        return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                {QStringLiteral("proxyProbe"), probeGroup()}};
      });
    });
  });
}
