// The main window's start-up as the entry runs it, inside the test process
// over the launcher's view: the remembered locale applied, the security names
// offered at the root and answering "cleanI18nGrayConfig", and the window's
// hot keys set up and kept in step through the group "common"; the global
// cache opened for every window to write through; signed out, the light login
// page, and back to it at its fixed size after a local sign-out.
#include "app/root/window/app_main.h"
#include "app/root/window/app_root.h"
#include "app/core/cache/global_cache.h"
#include "app/core/engine_host.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/common_method_handler.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/window_manager.h"
#include "app/root/startup/main.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_method_group.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app/module/main/pages/user_login/login_page.h"
#include "app/module/utils/base/window_util.h"
#include "app_theme/app_theme.h"
#include "app/module/main/pages/app_index.h"
#include "app/providers/user_manager.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/loading_overlay_turns.h"
#include "async/blocking_wait.h"
#include "hot_keys/hot_keys_manager.h"
#include "launcher/engine_view.h"
#include "launcher/plugins/multi_window_plugin.h"
#include "launcher/plugins/window_manager_plugin.h"
#include "navigator/navigator.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using hot_keys::KeyCode;

class MainWindowStartup : public testing::Test {
protected:
  // One start-up per process: the engine's services are set up once.
  static void SetUpTestSuite() {
    core::AppStorage::instance().setFolder(folder->path());
    auto preferences = core::AppStorage::instance().preferences();
    ASSERT_TRUE(preferences.ok());
    ASSERT_TRUE((*preferences)->setString(l10n::L10nProvider::kPreferenceKey, QStringLiteral("zh==HK")).ok());

    view = new launcher::EngineView();  // lives as long as the process, like the launcher's
    launcher::MultiWindowPlugin::registerWithRegistrar(
        view->registry().registrarForPlugin(QStringLiteral("MultiWindowPlugin")));
    launcher::WindowManagerPlugin::registerWithRegistrar(
        view->registry().registrarForPlugin(QStringLiteral("WindowManagerPlugin")));
    core::EngineHost::attach(view->messenger().abi());
    qorvi::main({});
    ASSERT_TRUE(test::waitUntil([] { return view->findChild<AppMain*>() != nullptr; }, 30000))
        << "the main window's root was never built";
    // Nobody is signed in: the root starts on the login page, in the light
    // theme whatever the user chose. The other cases need the signed-in root.
    auto* main = view->findChild<AppMain*>();
    startedSignedOut = main->showsSignedOutPage();
    if (auto* login = main->findChild<module::main::LoginPage*>()) {
      startedLight = state::maybeRead<theme::AppTheme>(login) == loginPageTheme();
    }
    ASSERT_TRUE(test::waitUntil(
        [] { return module::WindowUtil::shared().layout() == module::WindowUtil::Layout::loggedOut; }, 10000));
    providers::UserManager::shared().closeLoginPage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QWidget* page() { return view->findChild<AppMain*>()->findChild<navigator::Navigator*>(); }

  static Json common(const QString& name, Json data = nullptr) {
    window::CommonMethodHandler group;
    return async::blockingWait(group.onCall(window::kMainWindowId, name, std::move(data)));
  }

  static std::optional<KeyCode> keyOf(const char* id) {
    const std::optional<hot_keys::HotKey> hotKey =
        hot_keys::HotKeysManager::instance().getHotKey(QString::fromLatin1(id));
    return hotKey ? hotKey->keyCode() : std::nullopt;
  }

  static inline test::TempDir* folder = new test::TempDir();
  static inline launcher::EngineView* view = nullptr;
  static inline bool startedSignedOut = false;
  static inline bool startedLight = false;
};

TEST_F(MainWindowStartup, StartsSignedOutOnTheLightLoginPageAtItsFixedSize) {
  EXPECT_TRUE(startedSignedOut);
  EXPECT_TRUE(startedLight) << "the login page does not read the light theme";
  EXPECT_EQ(view->window()->size(), module::WindowUtil::kLoggedOutSize);
}

TEST_F(MainWindowStartup, AppliesTheRememberedLocale) {
  EXPECT_EQ(l10n::L10nProvider::shared().locale(), l10n::AppLocale::zhHK());
}

TEST_F(MainWindowStartup, OffersTheSecurityNamesAndClearsTheirGreyReleaseLayer) {
  ASSERT_NE(page(), nullptr);
  l10n::AssetNameProvider* names = state::maybeRead<l10n::AssetNameProvider>(page());
  ASSERT_NE(names, nullptr) << "the root offers no security names";
  EXPECT_NE(window::ChangeNotifierWMethod::handler(l10n::AssetNameProvider::kHandle), nullptr);

  // The answer to a sub-window's sign-out: the store's grey-release layer is
  // cleared, and the names rebuilt from it are shared again.
  QObject context;
  int notified = 0;
  names->listen(&context, [&] { ++notified; });
  window::MainWindowMethodGroup group;
  EXPECT_EQ(async::blockingWait(group.onCall(1, l10n::AssetNameProvider::kCleanGrayMethod, nullptr)), Json());
  EXPECT_TRUE(test::waitUntil([&] { return notified > 0; }, 5000));
  EXPECT_EQ(names->sharedData().value("temp_layer", Json()), Json::object());
}

TEST_F(MainWindowStartup, OpensTheInstallationsCacheThatSubWindowsWriteThrough) {
  ASSERT_TRUE(test::waitUntil([] { return cache::GlobalCache::instance().isInitialised(); }))
      << "the main window never opened the global cache";
  // What a sub-window sends to keep an upgrade choice.
  window::MainWindowMethodGroup group;
  (void)async::blockingWait(group.onCall(7, QStringLiteral("setGlobalCacheInt"),
                                         Json{{"key", "latest_ignore_version_code"}, {"value", 1376}}));
  const auto kept = cache::GlobalCache::instance().getInt(QStringLiteral("latest_ignore_version_code"));
  ASSERT_TRUE(kept.ok()) << kept.error().toString().toStdString();
  EXPECT_EQ(kept.value(), 1376);
}

TEST_F(MainWindowStartup, OffersTheBottomTabsAndTheLoadingTurns) {
  ASSERT_NE(page(), nullptr);
  auto* tabs = state::maybeRead<providers::MainTabsManager>(page());
  ASSERT_NE(tabs, nullptr) << "the root offers no bottom-tab state";
  EXPECT_EQ(tabs->currentBottomNavbarIndex(), 0);
  EXPECT_EQ(state::maybeRead<providers::EasyLoadingTrunsProvider>(page()),
            &providers::EasyLoadingTrunsProvider::instance());
}

TEST_F(MainWindowStartup, SetsUpTheHotKeysAndAnswersTheCommonHotKeyMethods) {
  ASSERT_TRUE(test::waitUntil([] { return keyOf("toNextTab") == KeyCode::arrowDown; }, 10000))
      << "the main window's hot keys were never set up";
  EXPECT_EQ(keyOf("refreshMarket"), KeyCode::keyR);

  const Json moved{{"id", "refreshMarket"}, {"scope", "inAPP"}, {"keyCode", "keyG"}, {"modifiers", {"alt"}}};
  EXPECT_EQ(common(QStringLiteral("register_hotkey"), moved), (Json{{"isSuccess", true}}));
  EXPECT_EQ(keyOf("refreshMarket"), KeyCode::keyG);
  // The main window refuses the desktop's own shortcuts.
  const Json quit{{"id", "toNextTab"}, {"scope", "inAPP"}, {"keyCode", "keyQ"}, {"modifiers", {"meta"}}};
  EXPECT_EQ(common(QStringLiteral("register_hotkey"), quit).value("type", ""), "unsupported");
  EXPECT_EQ(keyOf("toNextTab"), KeyCode::arrowDown);

  EXPECT_EQ(common(QStringLiteral("register_default"), "refreshMarket"), (Json{{"isSuccess", true}}));
  EXPECT_EQ(keyOf("refreshMarket"), KeyCode::keyR);
  // An id without a default is registered without a key.
  EXPECT_EQ(common(QStringLiteral("register_default"), "tradeBuy"), (Json{{"isSuccess", true}}));
  ASSERT_TRUE(hot_keys::HotKeysManager::instance().getHotKey(QStringLiteral("tradeBuy")).has_value());
  EXPECT_EQ(keyOf("tradeBuy"), std::nullopt);

  EXPECT_EQ(common(QStringLiteral("register_hotkey"), moved), (Json{{"isSuccess", true}}));
  EXPECT_EQ(common(QStringLiteral("reset_hotkeys")), true);
  EXPECT_EQ(keyOf("refreshMarket"), KeyCode::keyR);
  EXPECT_FALSE(hot_keys::HotKeysManager::instance().getHotKey(QStringLiteral("tradeBuy")).has_value());
}

// The home follows the sign-in flag; a local sign-out ends the signed-in root
// and brings the login page back at its fixed size. Runs last.
TEST_F(MainWindowStartup, HomeFollowsTheSignInAndALocalSignOutReturnsToTheLoginPage) {
  auto* main = view->findChild<AppMain*>();
  providers::UserManager& user = providers::UserManager::shared();
  const auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
  ASSERT_FALSE(main->showsSignedOutPage());
  QPointer<QWidget> signedInRoot = main->currentRoot();
  ASSERT_NE(signedInRoot->findChild<module::main::AppIndex*>(), nullptr);
  EXPECT_EQ(main->findChild<module::main::LoginPage*>(), nullptr);
  EXPECT_TRUE(keyOf("toNextTab").has_value());
  ASSERT_TRUE(async::blockingWait(module::WindowUtil::shared().setWindowLogin()).ok());
  EXPECT_NE(view->window()->size(), module::WindowUtil::kLoggedOutSize);

  // User updates while signed in never rebuild the root.
  user.notifyListeners();
  settle();
  EXPECT_EQ(main->currentRoot(), signedInRoot.data());

  // The settings window's sign-out; with no session at the server it is only
  // a local one.
  module::main::SettingMethodGroup settings;
  (void)async::blockingWait(settings.onCall(7, module::main::SettingMethods::kLogout, nullptr));
  settle();
  EXPECT_TRUE(main->showsSignedOutPage());
  auto* login = main->findChild<module::main::LoginPage*>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(state::maybeRead<theme::AppTheme>(login), loginPageTheme());
  EXPECT_TRUE(signedInRoot.isNull()) << "the signed-in root outlived the sign-out";
  EXPECT_TRUE(test::waitUntil([] { return !keyOf("toNextTab").has_value(); }, 5000))
      << "the signed-in root's hot keys outlived it";
  EXPECT_EQ(module::WindowUtil::shared().layout(), module::WindowUtil::Layout::loggedOut);
  EXPECT_TRUE(test::waitUntil([] { return view->window()->size() == module::WindowUtil::kLoggedOutSize; }, 5000))
      << view->window()->width() << "x" << view->window()->height();
}

}  // namespace
