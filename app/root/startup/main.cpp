#include "app/root/startup/main.h"

#include "app/root/window/app_main.h"
#include "app/root/window/app_root.h"
#include "app/root/router/app_controller_initializer.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/engine_host.h"
#include "app/core/hot_key/hot_key_window_methods.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/window/screen_adapter.h"
#include "app/core/window/sub_window_entry.h"
#include "app/core/window/sub_window_hand_over.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/core/window_frame.h"
#include "app/root/shell/launch_popups_binding.h"
#include "app/root/shell/layer_binding.h"
#include "app/root/session/login_page_binding.h"
#include "app/module/proxy/proxy_setting_window.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/module/utils/base/connectivity_detector_via_socket.h"
#include "app/module/utils/base/window_util.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/splash/splash_model.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app/root/notices/remote_message.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/root/shell/shell_binding.h"
#include "app/root/notices/notice_binding.h"
#include "app/root/trade/fast_trade_binding.h"
#include "app/root/trade/order_detail_binding.h"
#include "app/root/startup/build_app.h"
#include "app/root/startup/fatal_page.h"
#include "app/root/startup/init_app.h"
#include "app/root/shell/statistics_binding.h"
#include "app/root/web/web_view_binding.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/root/window/window_hot_keys.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "json/json.h"
#include "navigator/navigator.h"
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
  // Every window scales its width-bound sizes by its own width.
  window::SubWindowStartup::addRootProvider([](state::ProviderScope& scope) {
    if (QWidget* root = scope.widget()) scope.provide<core::ScreenAdapter>(new core::ScreenAdapter(root));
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
// message centre chooses its credentials.
void startPushChannel() {
  static streams::Subscription connectivity =
      module::ConnectivityDetectorViaSocket::instance().stream().listen([](const bool& online) {
        if (online) {
          if (core::MqttChannel* channel = core::MqttChannel::current()) {
            channel->retryNow();
          }
        }
      });
  async::spawn(providers::MessageCenterViewModel::shared().updateUserInfo());
}

// What the main window's configuration feeds: the splash list of each
// application configuration to the splash manager; then the launch queue's
// hosts. (The push messages refetch both configurations through their
// managers themselves.)
void bindStartupConfiguration() {
  providers::DynamicConfigManager::setSplashConfigHandler([](const QList<Json>& splashList) {
    std::vector<splash::SplashModel> models;
    models.reserve(static_cast<std::size_t>(splashList.size()));
    for (const Json& entry : splashList) models.push_back(splash::SplashModel::fromJson(entry));
    async::spawn(splash::SplashScreenManagerImp::instance().updateConfig(std::move(models)));
  });
  bindLaunchPopups();
}

// The signed-out layout (704 x 428, fixed), the title and the window shown;
// the layout's calls go out before the show.
void showSignedOutWindow() {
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
}

// Start-up stopped: the window still shows, with the fatal page as its only
// content.
void showFatalPage(QWidget* view) {
  auto* page = new startup::FatalPage({}, view);
  if (view->layout() != nullptr) {
    view->layout()->addWidget(page);
  }
  page->show();
  QTimer::singleShot(0, page, [] { showSignedOutWindow(); });
}

// The main window: the start-up sequence, then the root, then, once its first
// frame is ready, the signed-out layout and the window shown.
QCoro::Task<void> startMainWindow() {
  QWidget* view = core::EngineHost::instance().view();
  QCoro::Task<std::optional<startup::StepFailure>> starting = startup::initApp();
  if (const std::optional<startup::StepFailure> failed = co_await std::move(starting)) {
    showFatalPage(view);
    co_return;
  }
  QWidget* root = nullptr;
  try {
    installHotKeyServices(true);
    root = startup::buildApp(view);
    root->ensurePolished();
    startPushChannel();
  } catch (...) {
    ErrorGuard::instance().reportCurrent();
    delete root;
    showFatalPage(view);
    co_return;
  }
  // The frame is ready once the queued layout and polish events have run.
  QTimer::singleShot(0, root, [] { showSignedOutWindow(); });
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

bool isSubWindowEntry(const QStringList& arguments) {
  return !arguments.isEmpty() && arguments.first() == QLatin1String("multi_window");
}

void main(const QStringList& given) {
  // A sub-window never opens the deployment settings file: it takes what
  // the main window handed it, before anything reads a setting
  // (docs/windows.md).
  const QStringList arguments = isSubWindowEntry(given) ? window::takeHandOver(given) : given;
  app_core::request::NetworkEngine::preloadSystemCaCertificates();
  bindLayers();
  // Every window keeps its hot keys in step with the main window's.
  core::registerHotKeyWindowMethods();
  proxy::ProxySettingWindow::registerWindow();
  registerShell();
  registerNotices();
  registerOrderDetails();
  bindFastTradeOpeners();
  if (isSubWindowEntry(arguments)) {
    runSubWindow(arguments);
    return;
  }
  // Before the first step: whatever is reported from here on, buffered
  // until statistics start, carries the main window's flag.
  ErrorGuard::instance().setWindowFlag(QString::fromLatin1(window::kMainWindowFlag));
  core::EngineHost::routeUncaughtToGuard();
  bindStartupConfiguration();
  bindLoginPage();
  async::spawn(startMainWindow());
}

}  // namespace qorvi
