#include "app/module/utils/webview/life_cycle_4_controller.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/module/utils/webview/bridge/cancel_token_manager.h"
#include "app/module/utils/webview/bridge/web_view_agent.h"
#include "app/module/utils/webview/life_cycle/web_script_util.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "native_bridge/device_info_api.h"
#include "state/provider_scope.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_log.h"

#include <QDebug>
#include <atomic>

namespace qorvi::webview {

namespace {

QPointer<state::ChangeNotifier>& watchList() {
  static QPointer<state::ChangeNotifier> notifier;
  return notifier;
}

quint64 nextProbeId() {
  static quint64 next = 0;
  return ++next;
}

QString controllerId(const std::shared_ptr<CefWebViewController>& c) {
  return c ? QString::number(c->textureId()) : QStringLiteral("none");
}

}  // namespace

void CefLeakProbe::log(const QString& event) {
  // Diagnostics of the console only: hosts that never go show here first.
  qCDebug(lcWebView).noquote() << QStringLiteral("CEFLOG>>>>>[leak-probe] %1 | windows=%2 controllers=%3 listeners=%4")
                            .arg(event)
                            .arg(windows)
                            .arg(controllers)
                            .arg(listeners);
}

bool& webDevToolsEnabled() {
  static bool enabled = false;
  return enabled;
}

LifeCycle4Controller::LifeCycle4Controller() : _probeId(nextProbeId()) {}

LifeCycle4Controller::~LifeCycle4Controller() = default;

void LifeCycle4Controller::setWatchListNotifier(state::ChangeNotifier* notifier) { watchList() = notifier; }

state::ChangeNotifier* LifeCycle4Controller::watchListNotifier() { return watchList().data(); }

QString LifeCycle4Controller::pageReadyEvent() {
  return config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::webViewReadyEvent);
}

QString LifeCycle4Controller::vconsoleScript() {
  using DS = config::DeploymentSettings;
  const DS& s = DS::shared();
  return WebScriptUtil::generateVconsoleScript(config::Settings::isProd(), webDevToolsEnabled(),
                                               s.value(DS::Value::vConsoleScriptUrl),
                                               s.value(DS::Value::vConsoleScriptIntegrity));
}

QString LifeCycle4Controller::themeAttribute(const theme::AppTheme& theme) {
  return theme.themeType().name() == theme::kDarkThemeName ? QStringLiteral("dark") : QStringLiteral("light");
}

void LifeCycle4Controller::run(const QString& script) const {
  std::shared_ptr<CefWebViewController> controller = lifeCycleController();
  if (!controller) return;
  // Not waited for: a failing script only reaches the page's console.
  async::spawn([controller, script]() -> QCoro::Task<void> {
    try {
      QCoro::Task<void> running = controller->executeJavaScript(script);
      co_await std::move(running);
    } catch (const std::exception& e) {
      app_core::QORVLog::debug(QStringLiteral("page script not run: ") + QString::fromUtf8(e.what()));
    }
  });
}

void LifeCycle4Controller::onInitial() {
  if (_isInitialized || _isDisposed) return;
  _isInitialized = true;
  if (QWidget* context = bContext()) {
    _appTheme = &theme::AppTheme::of(context);
    l10n::L10nProvider* provider = state::maybeRead<l10n::L10nProvider>(context);
    _l10nProvider = provider != nullptr ? provider : &l10n::L10nProvider::shared();
  }
  addListener();
  ++CefLeakProbe::controllers;
  CefLeakProbe::log(QStringLiteral("controller.onInitial probe=%1 controller=%2")
                        .arg(_probeId)
                        .arg(controllerId(lifeCycleController())));
}

void LifeCycle4Controller::addListener() {
  if (_isListening || _isDisposed) return;
  _isListening = true;
  _listenerContext = std::make_unique<QObject>();
  QObject* context = _listenerContext.get();
  if (_appTheme) QObject::connect(_appTheme.data(), &state::ChangeNotifier::changed, context, [this] { onThemeChangeListener(); });
  if (_l10nProvider) {
    QObject::connect(_l10nProvider.data(), &state::ChangeNotifier::changed, context, [this] { onLangChangeListener(); });
  }
  if (state::ChangeNotifier* list = watchList().data()) {
    QObject::connect(list, &state::ChangeNotifier::changed, context, [this] { onWatchListChangeListener(); });
  }
  QObject::connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, context,
                   [this] { onAccountChangeListener(); });
  ++CefLeakProbe::listeners;
  CefLeakProbe::log(QStringLiteral("addListener probe=%1").arg(_probeId));
}

void LifeCycle4Controller::removeListener() {
  if (!_isListening) return;
  _isListening = false;
  _listenerContext.reset();
  --CefLeakProbe::listeners;
  CefLeakProbe::log(QStringLiteral("removeListener probe=%1").arg(_probeId));
}

void LifeCycle4Controller::onLoadEnd() {
  if (_isDisposed) return;
  const async::Alive alive = _alive.watch();
  async::spawn([this, alive]() -> QCoro::Task<void> {
    const QString lang = getLangType();
    QCoro::Task<native_bridge::PlatformResult<native_bridge::DeviceInfo>> fetching =
        native_bridge::DeviceInfoAPI::shared().fetch();
    const auto info = co_await std::move(fetching);
    if (!alive || _isDisposed) co_return;
    QString platform;
    if (info) {
      platform = getDeviceOsType(info.value().osType);
    } else if (const auto& last = native_bridge::DeviceInfoAPI::shared().deviceInfo()) {
      platform = getDeviceOsType(last->osType);
    }
    onThemeChangeListener();
    if (!lifeCycleController()) co_return;
    const QString attributes = WebScriptUtil::setHtmlAttributes({
        {QStringLiteral("data-env"), QStringLiteral("VIZOZE_APP")},
        {QStringLiteral("data-init"), QString::number(clock::defaultClock().msSinceEpoch())},
        {QStringLiteral("lang"), lang},
        {QStringLiteral("platform"), platform},
    });
    run(attributes + WebScriptUtil::createCustomEvent(pageReadyEvent(), QStringLiteral("PC_webview 已就绪")));
    run(WebScriptUtil::focusManagerScript());
  });
}

void LifeCycle4Controller::onThemeChangeListener() {
  if (!_appTheme || !lifeCycleController()) return;
  const bool reversed = _appTheme->raiseFallReverseSetting().value_or(false);
  const QString theme = themeAttribute(*_appTheme);
  run(WebScriptUtil::setHtmlAttributes({{QStringLiteral("data-theme"), theme},
                                        {QStringLiteral("data-raiseFallReverse"),
                                         reversed ? QStringLiteral("true") : QStringLiteral("false")}}) +
      WebScriptUtil::scrollbarStyle(theme == QLatin1String("dark")));
}

void LifeCycle4Controller::onLangChangeListener() {
  if (!_l10nProvider || !lifeCycleController()) return;
  run(WebScriptUtil::setHtmlAttributes({{QStringLiteral("lang"), getLangTypeByLocale(_l10nProvider->locale())}}));
}

void LifeCycle4Controller::onWatchListChangeListener() {
  run(WebScriptUtil::createCustomEvent(QStringLiteral("onAppWebViewPostMessage"), QStringLiteral("FAVOR_STATUS_CHANGE")));
}

void LifeCycle4Controller::onAccountChangeListener() {
  run(WebScriptUtil::createCustomEvent(QStringLiteral("onInAppWebViewAccountChange"),
                                       QStringLiteral("ACCOUNT_STATUS_CHANGE")));
}

void LifeCycle4Controller::onDispose() {
  if (_isDisposed) return;
  _isDisposed = true;
  removeListener();
  const std::shared_ptr<CefWebViewController> controller = lifeCycleController();
  if (controller) CancelTokenManager::instance().cancelAll(controller.get());
  if (_isInitialized) --CefLeakProbe::controllers;
  CefLeakProbe::log(
      QStringLiteral("controller.onDispose probe=%1 controller=%2").arg(_probeId).arg(controllerId(controller)));
}

}  // namespace qorvi::webview
