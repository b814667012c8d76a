#include "app/main.h"

#include "app/app_main.h"
#include "app/app_root.h"
#include "app/broker_request_host.h"
#include "app/config/common_headers.h"
#include "app/config/router/app_controller_initializer.h"
#include "app/config/settings.h"
#include "app/core/cache/cache_window_methods.h"
#include "app/core/cache/global_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/engine_host.h"
#include "app/core/hot_key/hot_key_window_methods.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/window/sub_window_entry.h"
#include "app/core/window/window_manager.h"
#include "app/core/window_frame.h"
#include "app/layer_bindings.h"
#include "app/trade_binding.h"
#include "app/module/proxy/proxy_setting_window.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/module/utils/connectivity_detector_via_socket.h"
#include "app/module/utils/window_util.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/grey_market/grey_market_method_group.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_service.h"
#include "app/response_cache_binding.h"
#include "app/session_binding.h"
#include "app/shell_bindings.h"
#include "app/statistics_binding.h"
#include "app/web_view_binding.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/remote_message.h"
#include "app/window_hot_keys.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/spawn.h"
#include "json/json.h"
#include "navigator/navigator.h"
#include "response_cache/dio_cache_manager.h"
#include "state/provider_scope.h"

#include <QLayout>
#include <QTimer>

namespace qorvi {

namespace {

// The engine's controller: its routes, actions, link commands and interceptors.
void initController() {
  config::AppControllerInitializer(QString::fromLatin1(config::kLinkScheme), controller::globalNavigatorKey()).init();
}

// A sub-window builds its own controller among its start-up steps and puts its
// interface on a navigator of its own (the same routes, no observers).
void registerSubWindowRouting() {
  // Quote observers and market-data requests go through the main window.
  quote::QuoteMWHelper::installInSubWindow();
  window::SubWindowStartup::addStep([]() -> QCoro::Task<void> {
    QCoro::Task<void> preparing = prepareWindowEnvironment(core::EngineHost::instance().view(), false);
    co_await std::move(preparing);
    // The remembered locale, from the store just opened.
    l10n::L10nHelper::init();
    initController();
  });
  // The proxy before anything connects: the main window's state, pulled.
  window::SubWindowStartup::addStep([]() -> QCoro::Task<void> {
    QCoro::Task<void> applying = proxy::ProxyTool::initProxy();
    co_await std::move(applying);
  });
  window::SubWindowStartup::addRootProvider(
      [](state::ProviderScope& scope) { scope.provide<l10n::L10nProvider>(&l10n::L10nProvider::shared()); });
  window::SubWindowStartup::addRootProvider(
      [](state::ProviderScope& scope) {
        scope.provide<l10n::AssetNameProvider>(createAssetNameProvider(scope.widget()));
      });
  // Records of a sub-window go to its console only.
  registerSubWindowStatistics();
  // The bridge's domains, the CAs and web windows; the root screen as the
  // context of window browsers.
  registerSubWindowWebViews();
  installHotKeyServices(false);
  // Outermost: the hot-key scope, then the overlay host above the window's navigator.
  window::SubWindowStartup::addPageWrapper(
      [](QWidget* content, QWidget* parent) -> QWidget* { return wrapInHotKeyScope(content, parent, false); });
  window::SubWindowStartup::addPageWrapper(
      [](QWidget* content, QWidget* parent) -> QWidget* { return wrapInOverlayHost(content, parent); });
  window::SubWindowStartup::addPageWrapper([](QWidget* page, QWidget* parent) -> QWidget* {
    auto* navigator = new navigator::Navigator(&controller::globalNavigatorKey(), parent);
    if (controller::AppController* app = controller::AppController::instance()) {
      navigator->setRouteFactory(app->generator());
    }
    const QPointer<QWidget> home(page);
    (void)navigator->push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [home](QWidget*, const navigator::RouteSettings&) { return home.data(); }, navigator::TransitionType::none));
    return navigator;
  });
}

// The push channel: reached again at once when connectivity returns; the
// message centre chooses its credentials and the notification objects are
// offered at the root.
void startPushChannel(QWidget* root) {
  static streams::Subscription connectivity =
      module::ConnectivityDetectorViaSocket::instance().stream().listen([](const bool& online) {
        if (online) {
          if (core::MqttChannel* channel = core::MqttChannel::current()) {
            channel->retryNow();
          }
        }
      });
  auto& messageCenter = providers::MessageCenterViewModel::shared();
  state::ProviderScope::of(root)
      .provide<providers::MessageCenterViewModel>(&messageCenter)
      .provide<providers::NotificationTopicProvider>(&providers::NotificationTopicProvider::shared())
      .provide<providers::GroupNotificationTopicProvider>(&providers::GroupNotificationTopicProvider::shared())
      .provide<providers::GlobalNotificationTopicProvider>(&providers::GlobalNotificationTopicProvider::shared())
      .provide<providers::RevokeNotificationTopicProvider>(&providers::RevokeNotificationTopicProvider::shared());
  async::spawn(messageCenter.updateUserInfo());
}

// The market-data service of the main window: the cache, then the sockets,
// whose handshakes carry the device's common headers (none when the device
// cannot be described: the sockets still connect).
QCoro::Task<void> startQuoteService() {
  QCoro::Task<native_bridge::PlatformResult<config::CommonHeaders>> describing = config::getCommonHeaders();
  const native_bridge::PlatformResult<config::CommonHeaders> headers = co_await std::move(describing);
  quote::ConnectHeaders connectHeaders;
  if (headers) {
    for (const auto& [name, value] : *headers) connectHeaders.insert(name, value);
  } else {
    app_core::QORVLog::warning(QStringLiteral("market sockets start without common headers: ") +
                               headers.error().message);
  }
  QCoro::Task<void> initializing =
      quote::QuoteService::initialize(quote::EnvConvert::fromAppEnv(config::Settings::env()), connectHeaders);
  co_await std::move(initializing);
}

// The main window's start-up: the controller, the root component, then, once
// its first frame is ready, the signed-out layout and the window shown.
QCoro::Task<void> startMainWindow() {
  // First: the online state must follow the sockets from their first word.
  module::ConnectivityDetectorViaSocket::instance().init();
  // The broker clients' response cache, emptied whenever whose answers it holds changes.
  response_cache::DioCacheManager::init();
  clearResponseCacheOnIdentityChange();
  // The browser's white list and CAs before the controller can open a page.
  bindMainWindowWebViews();
  initController();
  window::setupMainWindow();
  cache::registerCacheWindowMethods();
  // Sub-windows' broker calls are sent from here.
  registerRequestRelay();
  // Sub-windows' quote observers and market-data requests are served here.
  quote::QuoteMWHelper::registerInMainWindow();
  // Sub-windows' trading loads run here; a newly current account loads its data.
  registerTradeInMainWindow();
  // Sub-windows' grey-market subscriptions and quotes are served here.
  quote::GreyMarketMethodGroup::registerInMainWindow();
  // The installation's settings (upgrade choices, the clock area…), before
  // anything reads them; sub-windows write them through this window.
  QCoro::Task<cache::CacheStatus> opening = cache::GlobalCache::instance().init();
  if (const cache::CacheStatus opened = co_await std::move(opening); !opened.ok()) {
    app_core::QORVLog::warning(QStringLiteral("global cache unavailable, its settings will not be kept: ") +
                               opened.error().toString());
  }
  QWidget* view = core::EngineHost::instance().view();
  QCoro::Task<void> preparing = prepareWindowEnvironment(view, true);
  co_await std::move(preparing);
  // The remembered locale, before anything shows a text.
  l10n::L10nHelper::init();
  // The stored proxy, before the first broker request or socket.
  QCoro::Task<void> applying = proxy::ProxyTool::initProxy();
  co_await std::move(applying);
  // A newly current account's fund loads, after its trade loads.
  providers::FundManager::registerInMainWindow();
  // A remembered login, before the first screen asks who is signed in.
  registerSessionWindowMethods();
  QCoro::Task<void> restoring = providers::UserManager::shared().initialize();
  co_await std::move(restoring);
  // Usage statistics before the market-data service: errors raised so far
  // wait in the guard and become records now.
  initStatistics();
  registerStatisticsWindowMethods();
  // Market data after statistics: a socket failure is reported there.
  QCoro::Task<void> quotes = startQuoteService();
  co_await std::move(quotes);
  // The grey-market state listens for trade sign-ins from the start.
  (void)quote::GreyMarketQuoteProvider::shared();
  // The quote levels after the market-data service, which starts them delayed.
  (void)providers::PermissionManager::shared();
  installHotKeyServices(true);
  // The push topics are held around the whole shell, signed in or not.
  auto* root = new ui::RemoteMessage(new AppMain, view);
  if (view->layout() != nullptr) {
    view->layout()->addWidget(root);
  }
  root->ensurePolished();
  startPushChannel(root);
  // The frame is ready once the queued layout and polish events have run.
  QTimer::singleShot(0, root, [] {
    // The signed-out layout; its calls go out before the show below.
    async::spawn([]() -> QCoro::Task<void> {
      QCoro::Task<module::WindowResult> layout = module::WindowUtil::shared().setWindowUnLogin();
      const module::WindowResult applied = co_await std::move(layout);
      if (!applied) {
        app_core::QORVLog::warning(QStringLiteral("signed-out window layout failed: ") + applied.error().message);
      }
    });
    core::WindowFrame frame(core::EngineHost::instance().messenger());
    frame.setTitle(QString::fromUtf8(kMainWindowTitle));
    frame.show();
  });
}

}  // namespace

QString subWindowFlag(const QStringList& arguments) {
  const QString fallback = QStringLiteral("sub_window");
  if (arguments.size() < 3) {
    return fallback;
  }
  const auto description = json::parse(arguments.at(2).toUtf8());
  if (!description || !description->is_object()) {
    return fallback;
  }
  const auto type = description->find("type");
  if (type == description->end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
    return fallback;
  }
  return QString::fromStdString(type->get<std::string>());
}

void runSubWindow(const QStringList& arguments) {
  registerSubWindowRouting();
  window::runSubWindow(arguments, subWindowFlag(arguments), core::EngineHost::instance().view());
}

void main(const QStringList& arguments) {
  app_core::request::NetworkEngine::preloadSystemCaCertificates();
  bindLayers();
  // Every window keeps its hot keys in step with the main window's.
  core::registerHotKeyWindowMethods();
  proxy::ProxySettingWindow::registerWindow();
  registerShell();
  if (!arguments.isEmpty() && arguments.first() == QLatin1String("multi_window")) {
    runSubWindow(arguments);
    return;
  }
  async::spawn(startMainWindow());
}

}  // namespace qorvi
