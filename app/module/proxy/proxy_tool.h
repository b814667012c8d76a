// The engine's proxy settings: whether the proxy is in force and the record
// in force, mirrored in every window under the handle "proxy". Every engine
// applies the state to its own connection hook and browser; only the main
// window keeps it, and only when the user asked to connect automatically:
// the record in the preferences (without the password), the password in the
// secure store. The shared state carries the password, which the other
// windows need to reach the proxy: neither it nor the directive is logged.
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app/module/proxy/proxy_settings_model.h"

#include <QCoro/QCoroTask>
#include <QMutex>
#include <QNetworkProxy>
#include <functional>

namespace qorvi::proxy {

class ProxyTool final : public window::ShareableChangeNotifier {
  Q_OBJECT

public:
  inline static const QString kHandle = QStringLiteral("proxy");
  inline static const QString kStorageKey = QStringLiteral("proxy_settings_key");
  inline static const QString kPasswordKey = QStringLiteral("proxy_settings_password");

  [[nodiscard]] static ProxyTool& shared();

  // Start-up: loads the stored record (main window), installs the hook,
  // puts the record in force when it connects automatically, and joins the
  // windows' sharing (a sub-window takes the main window's state).
  static QCoro::Task<void> initProxy();
  // The current record in force for the hook, the browser and the market
  // sockets (ProxyChangeEvent); isOn is left as it is.
  static void startProxy();
  // Everything direct again; isOn is left as it is.
  static void stopProxy();
  static QCoro::Task<void> showProxyToolWindow();

  [[nodiscard]] bool isOn() const;
  [[nodiscard]] ProxySettingsModel settings() const;
  // Replaces the record without telling anybody: updateProxyOn follows.
  void setSettings(ProxySettingsModel settings);
  // Sets isOn, notifies, and so shares the state with every other window.
  void updateProxyOn(bool on);

  // The directive of the current record when its type is a proxy, else "DIRECT".
  [[nodiscard]] QString findProxyBySettings() const;
  // What the hook answers now: the record's proxy while on, else NoProxy.
  // Safe on any thread.
  [[nodiscard]] QNetworkProxy currentRoute() const;

  [[nodiscard]] QString handle() const override { return kHandle; }
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;

  // Completes when the writes to the preferences and the secure store queued
  // so far have landed (tests, and a quit that must keep them).
  QCoro::Task<void> persisted();

private:
  ProxyTool() = default;

  QCoro::Task<void> loadProxySettingsFromCache();
  void saveProxySettingsToCache();
  void clearProxySettingsToCache();
  void enqueuePersist(std::function<QCoro::Task<void>()> job);
  QCoro::Task<void> drainPersist();

  // Written on the event loop, read by the hook on any thread.
  mutable QMutex _lock;
  bool _isOn = false;
  ProxySettingsModel _settings;
  bool _sharing = false;

  QList<std::function<QCoro::Task<void>()>> _persistQueue;
  bool _persisting = false;
  std::optional<async::Completer<void>> _persistDone;
};

}  // namespace qorvi::proxy
