#include "app/root/startup/init_app.h"

#include "app/root/window/app_root.h"
#include "app/root/requests/broker_request_binding.h"
#include "app/config/common_headers.h"
#include "app/root/router/app_controller_initializer.h"
#include "app/config/settings.h"
#include "app/core/cache/cache_window_methods.h"
#include "app/core/cache/global_cache.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/engine_host.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/window_manager.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/module/utils/base/connectivity_detector_via_socket.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/launch_manager/launch_popup_manager.h"
#include "app/module/utils/search/search_history_shared.h"
#include "app/module/utils/watchlist/window/watchlist_method_group.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/dynamic_config/config_new/dynamic_config.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/splash/splash_box.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/grey_market/grey_market_method_group.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/response_cache_binding.h"
#include "app/root/session/session_binding.h"
#include "app/root/shell/statistics_binding.h"
#include "app/root/trade/trade_manager_binding.h"
#include "app/root/web/web_view_binding.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "clock/clock.h"
#include "error_guard/error_guard.h"
#include "response_cache/dio_cache_manager.h"
#include "storage/preferences.h"

#include <QApplication>
#include <stdexcept>

namespace qorvi::startup {

namespace {

// What the steps hand one another during one run.
struct RunState {
  std::shared_ptr<storage::Preferences> preferences;
  // Completed once the key-value store step has run, whether it opened or not.
  async::Completer<void> storeReady;
  quote::Env marketEnv = quote::Env::prod;
};

StepProbe& probeSlot() {
  static StepProbe probe;
  return probe;
}

int& runCount() {
  static int runs = 0;
  return runs;
}

StartupStep done(int number, const char* name, std::function<QCoro::Task<void>()> run) {
  return {number, QString::fromLatin1(name), StepKind::done, std::move(run)};
}

StartupStep started(int number, const char* name, std::function<QCoro::Task<void>()> run) {
  return {number, QString::fromLatin1(name), StepKind::started, std::move(run)};
}

// A synchronous step as a task.
template <class F>
std::function<QCoro::Task<void>()> now(F fn) {
  return [fn = std::move(fn)]() -> QCoro::Task<void> {
    fn();
    co_return;
  };
}

// The market-data service: the device's common headers go with every
// handshake (none when the device cannot be described: the sockets still
// connect).
QCoro::Task<void> startQuoteService(quote::Env env) {
  QCoro::Task<native_bridge::PlatformResult<config::CommonHeaders>> describing = config::getCommonHeaders();
  const native_bridge::PlatformResult<config::CommonHeaders> headers = co_await std::move(describing);
  quote::ConnectHeaders connectHeaders;
  if (headers) {
    for (const auto& [name, value] : *headers) connectHeaders.insert(name, value);
  } else {
    app_core::QORVLog::warning(QStringLiteral("market sockets start without common headers: ") +
                               headers.error().message);
  }
  QCoro::Task<void> initializing = quote::QuoteService::initialize(env, connectHeaders);
  co_await std::move(initializing);
}

}  // namespace

StepTable mainWindowSteps() {
  auto state = std::make_shared<RunState>();
  StepTable steps;
  steps.push_back(done(1, "ui bindings", now([] {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        core::EngineHost::instance().view() == nullptr) {
      throw std::runtime_error("the window engine is not attached");
    }
  })));
  // The online state follows the sockets from their first word.
  steps.push_back(done(2, "connectivity", now([] { module::ConnectivityDetectorViaSocket::instance().init(); })));
  // The saved locale, applied as soon as the store it is kept in is open.
  steps.push_back(started(3, "locale", [state]() -> QCoro::Task<void> {
    co_await state->storeReady.future();
    l10n::L10nHelper::init();
  }));
  // The browser's bridge, white list (with "localhost" outside production)
  // and CAs, before the controller can open a page.
  steps.push_back(done(4, "browser white list", now([] { bindMainWindowWebViews(); })));
  steps.push_back(done(6, "controller", now([] {
    config::AppControllerInitializer(QString::fromLatin1(config::kLinkScheme), controller::globalNavigatorKey()).init();
  })));
  steps.push_back(done(7, "window manager", now([] {
    window::WindowManager::instance().setup();
    // What other windows call on this one: the global cache, their broker
    // requests, quote observers and market-data requests, trading loads (a
    // newly current account loads its data) and grey-market subscriptions.
    cache::registerCacheWindowMethods();
    registerRequestRelay();
    quote::QuoteMWHelper::registerInMainWindow();
    registerTradeInMainWindow();
    quote::GreyMarketMethodGroup::registerInMainWindow();
    module::watchlist::WatchlistMethodGroup::registerInMainWindow();
    // The search histories live in the user's box here; sub-windows record through it.
    module::search::SearchHistoryShared::registerInMainWindow();
  })));
  steps.push_back(done(8, "time zones", now([] {
    for (const char* zone : {"Asia/Hong_Kong", "Asia/Shanghai", "America/New_York"}) {
      if (!clock::timeZone(QByteArray(zone)).isValid()) {
        throw std::runtime_error(std::string("time zone unknown: ") + zone);
      }
    }
  })));
  // The broker clients' response cache, emptied whenever whose answers it
  // holds changes.
  steps.push_back(done(9, "response cache", now([] {
    response_cache::DioCacheManager::init();
    clearResponseCacheOnIdentityChange();
  })));
  steps.push_back(done(10, "key-value store", [state]() -> QCoro::Task<void> {
    auto opened = core::AppStorage::instance().preferences();
    if (!opened.ok()) {
      // Whatever waits for the store runs on its defaults.
      state->storeReady.complete();
      throw std::runtime_error("preferences unavailable: " + opened.error().toString().toStdString());
    }
    state->preferences = opened.value();
    attachWindowPreferences(state->preferences);
    state->storeReady.complete();
    co_return;
  }));
  // The installation's settings (upgrade choices, the clock area…); other
  // windows write them through this one.
  steps.push_back(done(11, "global cache", []() -> QCoro::Task<void> {
    QCoro::Task<cache::CacheStatus> opening = cache::GlobalCache::instance().init();
    if (const cache::CacheStatus opened = co_await std::move(opening); !opened.ok()) {
      throw std::runtime_error("global cache unavailable: " + opened.error().toString().toStdString());
    }
  }));
  steps.push_back(done(12, "start-up theme", [state]() -> QCoro::Task<void> {
    QCoro::Task<void> theming = makeMainWindowTheme(core::EngineHost::instance().view(), state->preferences);
    co_await std::move(theming);
  }));
  // The stored proxy, before the first broker request or socket.
  steps.push_back(done(13, "proxy", []() -> QCoro::Task<void> {
    QCoro::Task<void> applying = proxy::ProxyTool::initProxy();
    co_await std::move(applying);
  }));
  // A remembered login, before the first screen asks who is signed in and
  // before the market-data service starts.
  steps.push_back(done(14, "user session", []() -> QCoro::Task<void> {
    // A newly current account's fund loads, after its trade loads.
    providers::FundManager::registerInMainWindow();
    registerSessionWindowMethods();
    QCoro::Task<void> restoring = providers::UserManager::shared().initialize();
    co_await std::move(restoring);
  }));
  // The application and document configuration as last stored, before
  // anything reads them.
  steps.push_back(done(15, "application configuration", []() -> QCoro::Task<void> {
    QCoro::Task<void> loading = providers::DynamicConfigManager::shared().initFromSharedPreferences();
    co_await std::move(loading);
  }));
  steps.push_back(done(16, "document configuration", []() -> QCoro::Task<void> {
    QCoro::Task<void> loading = providers::DocumentConfigManager::shared().initFromSharedPreferences();
    co_await std::move(loading);
  }));
  // The signed-in user's card workspace, after the session restore bound the
  // user's box. Its cards are read with their types, so these are registered
  // first (step 24 registers them again, which changes nothing).
  steps.push_back(started(17, "card workspace", now([] {
    module::custom::initCCViews();
    providers::custom::CustomManager::startInMainWindow();
  })));
  // The splash box, its remembered image decoded ahead of the splash.
  steps.push_back(done(18, "splash", []() -> QCoro::Task<void> {
    QCoro::Task<void> opening = splash::SplashBox::instance().init();
    co_await std::move(opening);
  }));
  steps.push_back(done(19, "launch pop-ups", []() -> QCoro::Task<void> {
    QCoro::Task<void> queueing = module::LaunchPopupManager::instance().initCurrentPopup();
    co_await std::move(queueing);
  }));
  // Errors raised so far wait in the guard and become records now.
  steps.push_back(started(20, "statistics", now([] {
    initStatistics();
    registerStatisticsWindowMethods();
  })));
  steps.push_back(done(21, "market environment", now([state] {
    state->marketEnv = quote::EnvConvert::fromAppEnv(config::Settings::env());
  })));
  steps.push_back(done(22, "market data", [state]() -> QCoro::Task<void> {
    QCoro::Task<void> quotes = startQuoteService(state->marketEnv);
    co_await std::move(quotes);
    // The grey-market state listens for trade sign-ins from the start.
    (void)quote::GreyMarketQuoteProvider::shared();
  }));
  // The quote levels, after the market-data service that starts them delayed.
  steps.push_back(done(23, "permissions", now([] { (void)providers::PermissionManager::shared(); })));
  // The workspace's card types, before anything reads a card record.
  steps.push_back(done(24, "card types", now([] { module::custom::initCCViews(); })));
  // Remote configuration: a failure is reported and start-up goes on.
  steps.push_back(done(25, "remote configuration", []() -> QCoro::Task<void> {
    try {
      QCoro::Task<void> loading = providers::DynamicConfig::instance().init();
      co_await std::move(loading);
    } catch (...) {
      ErrorGuard::instance().reportCurrent();
    }
  }));
  // The dynamic security names: a failure is reported and start-up goes on.
  steps.push_back(done(26, "security names", []() -> QCoro::Task<void> {
    try {
      QCoro::Task<void> starting = mainWindowAssetNameProvider()->initConfig();
      co_await std::move(starting);
    } catch (...) {
      ErrorGuard::instance().reportCurrent();
    }
  }));
  return steps;
}

QCoro::Task<std::optional<StepFailure>> initApp() {
  ++runCount();
  const StepTable steps = mainWindowSteps();
  // Written in every build: a release build logs nothing else, and a start
  // that stops must leave its cause behind.
  const FailureLog log = [](const StepFailure& failure, StepKind kind) {
    (void)core::AppStorage::instance().appendStartupLog(
        QStringLiteral("%1 at step %2 (%3): %4")
            .arg(kind == StepKind::done ? QStringLiteral("start-up stopped") : QStringLiteral("failed"))
            .arg(failure.number)
            .arg(failure.name, failure.message));
  };
  QCoro::Task<std::optional<StepFailure>> running = runSteps(steps, probeSlot(), log);
  co_return co_await std::move(running);
}

void setStartupProbe(StepProbe probe) { probeSlot() = std::move(probe); }

int initAppRuns() { return runCount(); }

}  // namespace qorvi::startup
