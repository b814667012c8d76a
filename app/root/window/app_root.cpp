#include "app/root/window/app_root.h"

#include "app/core/engine_host.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_flag.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/asset_name_sharing.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/theme/theme_setup.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/loading/loading_init.h"
#include "app/widgets/mouse/mouse_scroll_behavior.h"
#include "app/widgets/overlay/overlay_entry_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/system_brightness.h"
#include "app_theme/themes.h"
#include "native_bridge/device_info_api.h"
#include "storage/preferences.h"
#include "storage/store.h"

#include <QPointer>

namespace qorvi {

namespace {

QPointer<theme::AppTheme>& loginThemeSlot() {
  static QPointer<theme::AppTheme> slot;
  return slot;
}

}  // namespace

void attachWindowPreferences(std::shared_ptr<storage::Preferences> preferences) {
  l10n::L10nProvider::shared().attach(preferences, &AppUtils::instance().eventBus());
  native_bridge::DeviceInfoAPI::shared().setPreferences(preferences);
  profile::KLineSettingPreference::attach(preferences);
  profile::AppProfilePreference::attach(std::move(preferences));
}

QCoro::Task<void> makeMainWindowTheme(QWidget* owner, std::shared_ptr<storage::Preferences> preferences) {
  const QPointer<QWidget> guard(owner);
  if (!loginThemeSlot()) {
    // Nothing stored, the application's palette left alone.
    theme::AppTheme::Options light;
    light.defaultThemeType = &theme::pcLightTheme();
    light.defaultLightTheme = &theme::pcLightTheme();
    light.defaultDarkTheme = &theme::pcDarkTheme();
    light.applyToApplication = false;
    loginThemeSlot() = new theme::AppTheme(std::move(light), owner);
  }
  auto brightness = std::make_shared<theme::PortalBrightness>();
  QCoro::Task<const theme::ThemeType*> resolving = theme::resolveStartupThemeType(preferences, brightness);
  const theme::ThemeType* startup = co_await std::move(resolving);
  std::unique_ptr<theme::AppTheme> windowTheme = theme::createMainWindowTheme(preferences, brightness, *startup);
  if (guard) {
    windowTheme.release()->setParent(guard.data());
  }
}

theme::AppTheme* loginPageTheme() { return loginThemeSlot().data(); }

QCoro::Task<void> prepareWindowEnvironment(QWidget* owner, bool mainWindow) {
  const QPointer<QWidget> guard(owner);
  std::shared_ptr<storage::Preferences> preferences;
  if (auto opened = core::AppStorage::instance().preferences(); opened.ok()) {
    preferences = opened.value();
  } else {
    app_core::QORVLog::warning(QStringLiteral("preferences unavailable, settings will not be kept: ") +
                               opened.error().toString());
  }
  attachWindowPreferences(preferences);
  if (mainWindow) {
    QCoro::Task<void> theming = makeMainWindowTheme(owner, preferences);
    co_await std::move(theming);
    co_return;
  }
  auto brightness = std::make_shared<theme::PortalBrightness>();
  std::unique_ptr<theme::AppTheme> windowTheme = theme::createSubWindowTheme(preferences, brightness);
  if (guard) {
    windowTheme.release()->setParent(guard.data());
  }
  co_return;
}

overlay::OverlayHost* wrapInOverlayHost(QWidget* content, QWidget* parent) {
  auto* host = new overlay::OverlayHost(parent);
  host->setContent(content);
  ui::LoadingInit::install(*host);
  ui::MouseScrollBehavior::install(host);
  // A theme chosen in another window: its popovers would keep the old colours.
  theme::ThemeWindowEvents::setBeforeThemeApply([] { overlay::OverlayEntryManager::instance().dismissAll(); });
  return host;
}

l10n::AssetNameProvider* createAssetNameProvider(QObject* owner) {
  const bool mainWindow = window::inMainWindow();
  std::shared_ptr<storage::Store> store;
  if (mainWindow) {
    // Sub-windows hold no store: their names come from the main window.
    if (auto opened = core::AppStorage::instance().cacheStore(); opened.ok()) {
      store = opened.value();
    } else {
      app_core::QORVLog::warning(QStringLiteral("security names will not be kept: ") + opened.error().toString());
    }
  }
  auto* provider = new l10n::AssetNameProvider(std::move(store), owner);
  l10n::bindAssetNameProvider(*provider);
  return provider;
}

l10n::AssetNameProvider* mainWindowAssetNameProvider() {
  static QPointer<l10n::AssetNameProvider> provider;
  if (provider == nullptr) {
    provider = createAssetNameProvider(core::EngineHost::instance().view());
  }
  return provider.data();
}

}  // namespace qorvi
