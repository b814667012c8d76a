// The main window as the entry starts it, inside the test process over the
// launcher's view, against a simulated broker with its user book: every
// request of every window goes to the simulator (sub-windows relay theirs
// through this window). Sub-windows are real `qorvi multi_window` children
// that load a probe library. One start per process.
#pragma once

#include "app/root/window/app_main.h"
#include "app/config/deployment_settings.h"
#include "app/core/cache/user_cache.h"
#include "app/core/engine_host.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/main_engine_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/root/startup/main.h"
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/utils/base/window_util.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "launcher/engine_view.h"
#include "launcher/plugins/device_info_plugin.h"
#include "launcher/plugins/mac_address_plugin.h"
#include "launcher/plugins/multi_window_plugin.h"
#include "launcher/plugins/package_info_plugin.h"
#include "launcher/plugins/window_manager_plugin.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/browser_trust.h"
#include "simulator/simulator.h"
#include "simulator/user_book.h"
#include "statistic/statistics_manager.h"
#include "support/test_support.h"

#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

namespace qorvi::test {

class MainWindowApp final {
public:
  inline static const QString kMobile = QStringLiteral("86-13800000042");
  static constexpr int kStartTimeoutMs = 60000;

  // start() with the test target's built sub-window program and probe
  // library (file names beside the test); says on stderr why it failed.
  static bool startBuilt(const char* program, const char* probeLibrary) {
    QString error;
    if (start(test::builtFile(QString::fromUtf8(program)), test::builtFile(QString::fromUtf8(probeLibrary)), &error)) {
      return true;
    }
    std::fprintf(stderr, "main window not started: %s\n", qPrintable(error));
    return false;
  }

  // Starts the simulator and the main window; sub-windows load `probeLibrary`.
  // `morePlugins` registers what a test needs beyond the broker requests'
  // plug-ins. False (with `error` set) when something did not come up.
  static bool start(const QString& subWindowProgram, const QString& probeLibrary, QString* error,
                    const std::function<void(host::PluginRegistry&)>& morePlugins = {}) {
    if (_view != nullptr) return true;
    // Every window keeps its files in one place away from the user's, where
    // the children (application "qorvi") look for them.
    qputenv("HOME", _home->path().toUtf8());
    qputenv("XDG_DATA_HOME", _home->file(QStringLiteral("data")).toUtf8());
    qputenv("QORVI_APP_LIBRARY", probeLibrary.toUtf8());
    // No secret service: the desktop's keyring would otherwise be asked.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qorvi-test-bus");
    qputenv("QORVI_SECURE_NO_SERVICE", "1");
    core::AppStorage::instance().setFolder(_home->file(QStringLiteral("data/qorvi/qorvi")));

    _sim = new sim::Simulator();  // lives as long as the process, like the window
    if (!_sim->start()) {
      *error = QStringLiteral("simulator: ") + _sim->errorString();
      return false;
    }
    // The browser trusts the simulator's CA in its own store, as it trusts a
    // real broker's: pages' pictures and scripts from the other hosts load
    // too, in every window. Without certutil only top-level loads are trusted.
    QString trustError;
    if (!sim::trustCaInBrowserStore(_home->path(), _sim->caCertificatePath(), QStringLiteral("qorvi simulator CA"),
                                    &trustError)) {
      std::fprintf(stderr, "the browser does not trust the simulator's CA: %s\n", qPrintable(trustError));
    }
    _users = new sim::UserBook(*_sim);
    _users->addUser(kMobile, QStringLiteral("u42"), 42, {});
    const QString settings = _sim->stateDir() + QStringLiteral("/qorvi-settings.json");
    if (!_sim->writeLocalSettings(settings, error)) return false;
    qputenv("QORVI_SETTINGS", settings.toUtf8());
    const auto loaded = config::DeploymentSettings::fromFile(settings);
    if (!loaded.errors.isEmpty()) {
      *error = loaded.errors.join(u'\n');
      return false;
    }
    config::DeploymentSettings::setShared(loaded.settings);

    _view = new launcher::EngineView();
    launcher::MultiWindowPlugin::setSubWindowProgram(subWindowProgram);
    host::PluginRegistry& plugins = _view->registry();
    launcher::WindowManagerPlugin::registerWithRegistrar(
        plugins.registrarForPlugin(QStringLiteral("WindowManagerPlugin")));
    launcher::MultiWindowPlugin::registerWithRegistrar(plugins.registrarForPlugin(QStringLiteral("MultiWindowPlugin")));
    // Every request's headers name the device and the package.
    launcher::DeviceInfoPlugin::registerWithRegistrar(plugins.registrarForPlugin(QStringLiteral("DeviceInfoPlugin")));
    launcher::PackageInfoPlugin::registerWithRegistrar(plugins.registrarForPlugin(QStringLiteral("PackageInfoPlugin")));
    launcher::MacAddressPlugin::registerWithRegistrar(plugins.registrarForPlugin(QStringLiteral("MacAddressPlugin")));
    if (morePlugins) morePlugins(plugins);
    core::EngineHost::attach(_view->messenger().abi());
    qorvi::main({});
    if (!waitUntil([] { return _view->findChild<AppMain*>() != nullptr; }, 30000)) {
      *error = QStringLiteral("the main window's root was never built");
      return false;
    }
    if (!waitUntil([] { return _view->isVisible(); }, 10000)) {
      *error = QStringLiteral("the main window was never shown");
      return false;
    }
    // Nobody is signed in, so the login page shows; the tests here work in
    // the shell behind it (signIn() adds the user's session).
    providers::UserManager::shared().closeLoginPage();
    // The login page's root goes at once: lookups by type see the shell only.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
  }

  [[nodiscard]] static launcher::EngineView& view() { return *_view; }
  [[nodiscard]] static sim::Simulator& sim() { return *_sim; }
  [[nodiscard]] static sim::UserBook& users() { return *_users; }

  // The fixture user (or another of the user book) signs in by SMS code,
  // and the window takes the signed-in layout, as the login page does.
  static bool signIn(const QString& mobile = kMobile) {
    providers::UserManager& manager = providers::UserManager::shared();
    if (manager.isLogin()) return true;
    const auto result = async::blockingWait(manager.login(mobile, QString::fromLatin1(sim::UserBook::kSmsCode), 1));
    if (!result.isSuccess()) {
      std::fprintf(stderr, "sign-in refused: %s %s\n", qPrintable(result.failure().code.value_or(QString())),
                   qPrintable(result.failure().msg.value_or(QString())));
      return false;
    }
    if (!async::blockingWait(module::WindowUtil::shared().setWindowLogin()).ok()) return false;
    manager.closeLoginPage();
    return manager.isLogin();
  }

  // The signed-in user finished the workspace's first-use guide: its dim
  // layer stays away from the tests that drive the workspace.
  static bool finishWorkspaceGuide() {
    return async::blockingWait(cache::UserCache::current().setBool(module::custom::CustomGuideManager::kCacheKey, false))
        .ok();
  }

  // The records the main window's statistics store holds now, uploaded in
  // one batch: every record uploaded so far, in order.
  static std::vector<Json> uploadedStatistics() {
    statistic::StatisticsManager* m = statistic::StatisticsManager::current();
    if (m == nullptr) return {};
    waitUntil([&] { return !m->batchInFlight(); }, 15000);
    bool idle = false;
    m->whenStoreIdle([&] { idle = true; });
    waitUntil([&] { return idle; }, 15000);
    const auto before = _sim->statisticsBatches().size();
    m->batchReport();
    waitUntil([&] { return _sim->statisticsBatches().size() > before || !m->batchInFlight(); }, 15000);
    waitUntil([&] { return !m->batchInFlight(); }, 15000);
    return _sim->statisticsRecords();
  }

  // Closes every sub-window and waits until none is left.
  static bool closeSubWindows() {
    window::wtest::await(window::WindowManager::closeAllSubWindow());
    return waitUntil([] { return window::WindowManager::instance().readySubWindowIds().isEmpty(); },
                     kStartTimeoutMs);
  }

private:
  static inline TempDir* _home = new TempDir();  // lives as long as the process
  static inline sim::Simulator* _sim = nullptr;
  static inline sim::UserBook* _users = nullptr;
  static inline launcher::EngineView* _view = nullptr;
};

}  // namespace qorvi::test
