#include "app/module/proxy/proxy_tool.h"

#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/storage/secure_store_holder.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_flag.h"
#include "app/module/proxy/proxy_setting_window.h"
#include "app/module/proxy/socks_proxy.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "safe_convert/map_extensions.h"
#include "storage/preferences.h"
#include "webview/webview_proxy.h"

#include <QMutexLocker>

namespace qorvi::proxy {

namespace {

using app_core::QORVLog;

std::shared_ptr<storage::Preferences> preferences() {
  auto opened = core::AppStorage::instance().preferences();
  if (!opened) {
    QORVLog::warning(QStringLiteral("proxy settings: preferences unavailable"));
    return nullptr;
  }
  return *opened;
}

}  // namespace

ProxyTool& ProxyTool::shared() {
  static ProxyTool* tool = new ProxyTool();  // lives as long as the engine
  return *tool;
}

bool ProxyTool::isOn() const {
  QMutexLocker lock(&_lock);
  return _isOn;
}

ProxySettingsModel ProxyTool::settings() const {
  QMutexLocker lock(&_lock);
  return _settings;
}

void ProxyTool::setSettings(ProxySettingsModel settings) {
  QMutexLocker lock(&_lock);
  _settings = std::move(settings);
}

void ProxyTool::updateProxyOn(bool on) {
  {
    QMutexLocker lock(&_lock);
    _isOn = on;
  }
  notifyListeners();
}

QString ProxyTool::findProxyBySettings() const {
  const ProxySettingsModel record = settings();
  return static_cast<int>(record.type) > 0 ? record.proxyUrl() : QStringLiteral("DIRECT");
}

QNetworkProxy ProxyTool::currentRoute() const {
  QMutexLocker lock(&_lock);
  if (!_isOn || static_cast<int>(_settings.type) <= 0) {
    return QNetworkProxy(QNetworkProxy::NoProxy);
  }
  return _settings.networkProxy();
}

Json ProxyTool::sharedData() const {
  QMutexLocker lock(&_lock);
  return Json{{"isOn", _isOn}, {"ProxySettingsModel", _settings.toJson()}};
}

void ProxyTool::onDataShared(const Json& data) {
  const bool on = safe_convert::getBoolOrNull(data, "isOn").value_or(false);
  ProxySettingsModel record = ProxySettingsModel::fromJson(safe_convert::getMap(data, "ProxySettingsModel"));
  const bool keep = record.autoConnect;
  {
    QMutexLocker lock(&_lock);
    _isOn = on;
    _settings = std::move(record);
  }
  if (on) {
    startProxy();
  } else {
    stopProxy();
  }
  if (keep) {
    saveProxySettingsToCache();
  } else {
    clearProxySettingsToCache();
  }
}

void ProxyTool::startProxy() {
  const ProxySettingsModel record = shared().settings();
  SocksProxy::setProxy(record.proxyUrl());
  webview::setWebViewProxy(record.toConfig());
  AppUtils::instance().eventBus().fire(events::ProxyChangeEvent{});
}

void ProxyTool::stopProxy() {
  SocksProxy::setProxy(QStringLiteral("DIRECT"));
  webview::clearWebViewProxy();
  AppUtils::instance().eventBus().fire(events::ProxyChangeEvent{});
}

QCoro::Task<void> ProxyTool::initProxy() {
  ProxyTool& tool = shared();
  if (window::inMainWindow()) {
    QCoro::Task<void> loading = tool.loadProxySettingsFromCache();
    co_await std::move(loading);
  }
  SocksProxy::initProxy([](const QNetworkProxyQuery&) { return shared().currentRoute(); });
  const ProxySettingsModel record = tool.settings();
  if (record.autoConnect) {
    startProxy();
    {
      QMutexLocker lock(&tool._lock);
      tool._isOn = true;
    }
    webview::setWebViewProxy(record.toConfig());
  } else {
    {
      QMutexLocker lock(&tool._lock);
      tool._settings = ProxySettingsModel();
      tool._isOn = false;
    }
    webview::clearWebViewProxy();
  }
  if (tool._sharing) {
    co_return;
  }
  tool._sharing = true;
  try {
    // A sub-window takes the main window's state here.
    QCoro::Task<void> joined = tool.initChangeNotifier();
    co_await std::move(joined);
  } catch (const std::exception& error) {
    // The window still starts; its connections go direct until a share arrives.
    QORVLog::warning(QStringLiteral("proxy state not pulled from the main window: ") + QString::fromUtf8(error.what()));
  }
}

QCoro::Task<void> ProxyTool::showProxyToolWindow() {
  QCoro::Task<void> shown = ProxySettingWindow::show();
  co_await std::move(shown);
}

QCoro::Task<void> ProxyTool::loadProxySettingsFromCache() {
  const std::shared_ptr<storage::Preferences> prefs = preferences();
  if (!prefs) {
    co_return;
  }
  const QString text = prefs->getString(kStorageKey).value_or(QString());
  if (text.isEmpty()) {
    co_return;
  }
  const std::optional<Json> stored = json::parse(text.toUtf8());
  if (!stored || !stored->is_object()) {
    QORVLog::warning(QStringLiteral("proxy settings: the stored record is not a JSON map; ignored"));
    co_return;
  }
  ProxySettingsModel record = ProxySettingsModel::fromJson(*stored);
  // Records kept by older versions hold the password in the preferences.
  const bool plainPassword = stored->contains("password");
  const QString plain = record.password;
  QCoro::Task<secure::ReadResult> reading = secure::SecureStoreHolder::instance().store().read(kPasswordKey);
  const secure::ReadResult secret = co_await std::move(reading);
  bool moveToSecure = false;
  bool dropPlain = false;
  if (!secret) {
    QORVLog::warning(QStringLiteral("proxy settings: secure store unreadable: ") + secret.error().message);
  } else if (secret.value().has_value()) {
    record.password = *secret.value();
    dropPlain = plainPassword;
  } else {
    moveToSecure = plainPassword;
  }
  setSettings(record);
  if (moveToSecure) {
    QCoro::Task<secure::Status> writing =
        secure::SecureStoreHolder::instance().store().write(kPasswordKey, plain);
    const secure::Status written = co_await std::move(writing);
    // Only a password that is safe elsewhere leaves the preferences; else
    // the next start tries again.
    dropPlain = static_cast<bool>(written);
    if (!written) {
      QORVLog::warning(QStringLiteral("proxy settings: password not moved to the secure store: ") +
                       written.error().message);
    }
  }
  if (dropPlain) {
    Json withoutPassword = *stored;
    withoutPassword.erase("password");
    const auto rewritten = prefs->setString(kStorageKey, json::toQString(withoutPassword));
    if (!rewritten) {
      QORVLog::warning(QStringLiteral("proxy settings: stored record not rewritten without its password"));
    }
  }
}

void ProxyTool::saveProxySettingsToCache() {
  if (!window::inMainWindow()) {
    return;
  }
  const ProxySettingsModel record = settings();
  enqueuePersist([record]() -> QCoro::Task<void> {
    QCoro::Task<secure::Status> writing =
        secure::SecureStoreHolder::instance().store().write(kPasswordKey, record.password);
    const secure::Status written = co_await std::move(writing);
    if (!written) {
      QORVLog::warning(QStringLiteral("proxy settings: password not kept: ") + written.error().message);
    }
    if (const auto prefs = preferences()) {
      prefs->setStringLater(kStorageKey, json::toQString(record.toStoredJson()));
    }
  });
}

void ProxyTool::clearProxySettingsToCache() {
  if (!window::inMainWindow()) {
    return;
  }
  enqueuePersist([]() -> QCoro::Task<void> {
    if (const auto prefs = preferences()) {
      prefs->setStringLater(kStorageKey, QString());
    }
    QCoro::Task<secure::Status> removing = secure::SecureStoreHolder::instance().store().remove(kPasswordKey);
    const secure::Status removed = co_await std::move(removing);
    if (!removed) {
      QORVLog::warning(QStringLiteral("proxy settings: stored password not removed: ") + removed.error().message);
    }
  });
}

// One write at a time, in order: a save and a clear made in quick succession
// must land as made.
void ProxyTool::enqueuePersist(std::function<QCoro::Task<void>()> job) {
  _persistQueue.append(std::move(job));
  if (!_persisting) {
    _persisting = true;
    async::spawn(drainPersist());
  }
}

QCoro::Task<void> ProxyTool::drainPersist() {
  while (!_persistQueue.isEmpty()) {
    auto job = _persistQueue.takeFirst();
    try {
      QCoro::Task<void> running = job();
      co_await std::move(running);
    } catch (const std::exception& error) {
      // The writes after it still land.
      QORVLog::warning(QStringLiteral("proxy settings: a stored-form write failed: ") + QString::fromUtf8(error.what()));
    }
  }
  _persisting = false;
  if (_persistDone) {
    const async::Completer<void> done = *_persistDone;
    _persistDone.reset();
    done.complete();
  }
}

QCoro::Task<void> ProxyTool::persisted() {
  if (!_persisting) {
    co_return;
  }
  if (!_persistDone) {
    _persistDone.emplace();
  }
  const async::SharedFuture<void> done = _persistDone->future();
  co_await done;
}

}  // namespace qorvi::proxy
