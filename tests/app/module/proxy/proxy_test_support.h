// What the proxy tests share: the main window's engine pieces in this
// process (a temporary preferences folder, an in-memory secure store, the
// simulator as the broker) and a browser channel that records "setProxy".
#pragma once

#include "app/config/deployment_settings.h"
#include "app/core/storage/app_storage.h"
#include "app/core/storage/secure_store_holder.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/module/proxy/socks_proxy.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "plugin_host/binary_messenger.h"
#include "plugin_host/method_codec.h"
#include "secure_store/memory_store.h"
#include "simulator/connect_proxy.h"
#include "simulator/simulator.h"
#include "storage/preferences.h"
#include "support/test_support.h"
#include "webview/webview_proxy.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::proxy::ptest {

// The browser channel's far side: keeps the "setProxy" arguments in order.
class BrowserChannel final : public host::BinaryMessenger {
public:
  void send(const QString& channel, const QByteArray& message, Reply reply) override {
    if (channel == QLatin1String(webview::kChannelName)) {
      if (auto call = host::codec::decodeCall(message); call && call->method == QLatin1String("setProxy")) {
        calls.push_back(call->arguments);
      }
    }
    reply(host::codec::encodeReply(host::MethodReply::success(nullptr)));
  }
  void setMessageHandler(const QString&, Handler) override {}

  std::vector<host::json> calls;
};

// Runs a task to its end on a nested loop.
template <class T>
T run(QCoro::Task<T> task) {
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  QEventLoop loop;
  bool done = false;
  auto body = [&]() -> QCoro::Task<void> {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      value.emplace(true);
    } else {
      value.emplace(co_await std::move(task));
    }
    done = true;
    loop.quit();
  };
  QCoro::Task<void> running = body();
  if (!done) loop.exec();
  if constexpr (!std::is_void_v<T>) return std::move(*value);
}

class ProxyEngineFixture : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(dir.path());
    secrets = std::make_shared<secure::MemoryStore>();
    secure::SecureStoreHolder::instance().setStoreForTesting(secrets);
    webview::setChannelMessenger(&browser);
  }
  void TearDown() override {
    // The process goes direct again for whatever follows.
    ProxyTool::shared().setSettings({});
    SocksProxy::uninstall();
    webview::setChannelMessenger(nullptr);
    secure::SecureStoreHolder::instance().setStoreForTesting(nullptr);
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
  }

  // The simulator as the broker, and the CONNECT proxy in front of it.
  void startNetwork() {
    sim = std::make_unique<sim::Simulator>();
    ASSERT_TRUE(sim->start()) << sim->errorString().toStdString();
    // The broker by the name only the proxy resolves: Qt never proxies 127.0.0.1.
    QByteArray settings = json::toBytes(sim->localSettings());
    settings.replace("127.0.0.1", sim::kProxiedHost);
    auto loaded = config::DeploymentSettings::fromJsonText(settings, sim->stateDir(), QStringLiteral("sim"));
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    connectProxy = std::make_unique<sim::ConnectProxy>();
    ASSERT_TRUE(connectProxy->start());
  }

  [[nodiscard]] std::shared_ptr<storage::Preferences> prefs() const {
    return *core::AppStorage::instance().preferences();
  }
  // The simulator's address by that name.
  [[nodiscard]] QUrl proxied(sim::Service service, const QString& path) const {
    QUrl url = sim->baseUrl(service);
    url.setHost(QString::fromLatin1(sim::kProxiedHost));
    url.setPath(path);
    return url;
  }
  [[nodiscard]] QString apiTarget() const {
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(sim::kProxiedHost)).arg(sim->port(sim::Service::api));
  }
  // One request of the engine's own client.
  app_core::request::HttpResult send(const QString& path = QStringLiteral("/route/test")) {
    app_core::request::RequestOptions options;
    options.baseUrl = proxied(sim::Service::api, QString());
    options.path = path;
    return run(app_core::request::NetworkEngine::send(options));
  }
  // The record of the simulator's proxy.
  [[nodiscard]] ProxySettingsModel viaProxy(QString user = {}, QString password = {}) const {
    ProxySettingsModel m;
    m.type = ProxyType::http;
    m.address = QStringLiteral("127.0.0.1");
    m.port = QString::number(connectProxy->port());
    m.username = std::move(user);
    m.password = std::move(password);
    return m;
  }

  test::TempDir dir;
  std::shared_ptr<secure::MemoryStore> secrets;
  BrowserChannel browser;
  std::unique_ptr<sim::Simulator> sim;
  std::unique_ptr<sim::ConnectProxy> connectProxy;
};

}  // namespace qorvi::proxy::ptest
