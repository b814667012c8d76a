#include "app/app_root.h"

#include "app/core/profile/app_profile_preference.h"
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
#include "native_bridge/device_info_api.h"
#include "storage/preferences.h"
#include "storage/store.h"

#include <QPointer>

namespace qorvi {

QCoro::Task<void> prepareWindowEnvironment(QWidget* owner, bool mainWindow) {
  const QPointer<QWidget> guard(owner);
  std::shared_ptr<storage::Preferences> preferences;
  if (auto opened = core::AppStorage::instance().preferences(); opened.ok()) {
    preferences = opened.value();
  } else {
    app_core::QORVLog::warning(QStringLiteral("preferences unavailable, settings will not be kept: ") +
                               opened.error().toString());
  }
  l10n::L10nProvider::shared().attach(preferences, &AppUtils::instance().eventBus());
  native_bridge::DeviceInfoAPI::shared().setPreferences(preferences);
  profile::AppProfilePreference::attach(preferences);

  auto brightness = std::make_shared<theme::PortalBrightness>();
  std::unique_ptr<theme::AppTheme> windowTheme;
  if (mainWindow) {
    QCoro::Task<const theme::ThemeType*> resolving = theme::resolveStartupThemeType(preferences, brightness);
    const theme::ThemeType* startup = co_await std::move(resolving);
    windowTheme = theme::createMainWindowTheme(preferences, brightness, *startup);
  } else {
    windowTheme = theme::createSubWindowTheme(preferences, brightness);
  }
  if (guard) {
    windowTheme.release()->setParent(guard.data());
  }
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
  if (mainWindow) {
    provider->listenToManager();
  }
  return provider;
}

}  // namespace qorvi
