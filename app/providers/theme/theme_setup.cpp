#include "app/providers/theme/theme_setup.h"

#include "app/providers/theme/theme_window_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/system_brightness.h"
#include "app_theme/theme_preferences.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"

namespace qorvi::theme {

namespace {

std::unique_ptr<AppTheme> create(std::shared_ptr<storage::Preferences> preferences,
                                 std::shared_ptr<SystemBrightness> brightness, const ThemeType& defaultType) {
  installFonts();
  AppTheme::Options options;
  options.preferences = std::move(preferences);
  options.brightness = std::move(brightness);
  options.defaultThemeType = &defaultType;
  options.defaultLightTheme = &pcLightTheme();
  options.defaultDarkTheme = &pcDarkTheme();
  auto theme = std::make_unique<AppTheme>(std::move(options));
  state::ProviderScope::root().provide(theme.get());
  ThemeWindowEvents::install(*theme);
  return theme;
}

}  // namespace

QCoro::Task<const ThemeType*> resolveStartupThemeType(std::shared_ptr<storage::Preferences> preferences,
                                                      std::shared_ptr<SystemBrightness> brightness) {
  // The desktop kinds take the registry's names before anything else can.
  const ThemeType* light = &pcLightTheme();
  const ThemeType* dark = &pcDarkTheme();
  const ThemeType* type = nullptr;
  if (ThemePreferences::followSystem(preferences.get())) {
    const Brightness system = brightness ? co_await brightness->platformBrightness() : Brightness::light;
    type = system == Brightness::dark ? dark : light;
  } else {
    type = ThemePreferences::themeType(preferences.get());
    if (type == nullptr) type = light;
  }
  setCurrentThemeType(type);
  co_return type;
}

std::unique_ptr<AppTheme> createMainWindowTheme(std::shared_ptr<storage::Preferences> preferences,
                                                std::shared_ptr<SystemBrightness> brightness,
                                                const ThemeType& startupType) {
  return create(std::move(preferences), std::move(brightness), startupType);
}

std::unique_ptr<AppTheme> createSubWindowTheme(std::shared_ptr<storage::Preferences> preferences,
                                               std::shared_ptr<SystemBrightness> brightness) {
  return create(std::move(preferences), std::move(brightness), pcLightTheme());
}

}  // namespace qorvi::theme
