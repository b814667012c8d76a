// Each window's theme at start-up.
#include "app/providers/theme/theme_setup.h"
#include "app/providers/theme/theme_window_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/system_brightness.h"
#include "app_theme/theme_preferences.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::theme;

class FixedBrightness final : public SystemBrightness {
public:
  explicit FixedBrightness(Brightness b) : _b(b) {}
  QCoro::Task<Brightness> platformBrightness() override { co_return _b; }

private:
  Brightness _b;
};

TEST(ThemeSetup, StartupKindTable) {
  struct Case {
    std::optional<QString> follow;
    std::optional<QString> stored;
    Brightness system;
    const ThemeType* expected;
  };
  const Case cases[] = {
      {"true", "white", Brightness::dark, &pcDarkTheme()},
      {"true", "dark", Brightness::light, &pcLightTheme()},
      {"false", "dark", Brightness::light, &pcDarkTheme()},
      {std::nullopt, std::nullopt, Brightness::dark, &pcLightTheme()},
      {std::nullopt, "blue", Brightness::dark, &pcLightTheme()},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    auto prefs = storage::Preferences::open(dir.file("p.db")).value();
    if (c.follow) {
      ASSERT_TRUE(prefs->setString(ThemePreferences::kFollowSystemKey, *c.follow).ok());
    }
    if (c.stored) {
      ASSERT_TRUE(prefs->setString(ThemePreferences::kThemeTypeKey, *c.stored).ok());
    }
    const ThemeType* type =
        async::blockingWait(resolveStartupThemeType(prefs, std::make_shared<FixedBrightness>(c.system)));
    EXPECT_EQ(type, c.expected);
    EXPECT_EQ(currentThemeType(), c.expected);
  }
}

TEST(ThemeSetup, SubWindowRestoresWhatTheMainWindowSaved) {
  test::TempDir dir;
  auto prefs = storage::Preferences::open(dir.file("p.db")).value();
  {
    auto main = createMainWindowTheme(prefs, nullptr, pcDarkTheme());
    EXPECT_EQ(&main->themeType(), &pcDarkTheme());
    main->setReverseRaiseFallColor(true);
  }
  ThemeWindowEvents::uninstall();
  auto sub = createSubWindowTheme(prefs, nullptr);
  EXPECT_EQ(&sub->defaultThemeType(), &pcLightTheme());
  EXPECT_EQ(&sub->themeType(), &pcDarkTheme());
  EXPECT_TRUE(sub->color().reverse);
  QWidget anywhere;
  EXPECT_EQ(&AppTheme::of(&anywhere), sub.get());
  EXPECT_EQ(currentThemeTypeName(), QStringLiteral("dark"));
  ThemeWindowEvents::uninstall();
}

}  // namespace
