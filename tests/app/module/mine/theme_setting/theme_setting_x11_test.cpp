// The theme page in the signed-in shell under Xvfb, with the settings window
// open as a real child: a real click on the dark card turns the main window
// and the live sub-window dark and stops following the system; a real click
// on the switch follows the system again (no portal answers here: light),
// in both windows; the back arrow leaves the page.
#include "app/core/controller/app_controller.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hotkey_side_bar_widget.h"
#include "app/module/mine/pages/theme_setting/theme_setting.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app_theme/app_theme.h"
#include "app_theme/theme_preferences.h"
#include "app_theme/themes.h"
#include "../../main/shell_x11_fixture.h"
#include "main_engine_fixture.h"
#include "storage/preferences.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using test::xdotool;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = test::MainWindowApp::kStartTimeoutMs;

class ThemeSettingX11Test : public module::main::test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() { startShell({QORVI_BINARY, QORVI_SETTINGS_PROBE_LIBRARY}); }
  static void TearDownTestSuite() { stopShell(); }

  // The settings window, opened with a real click on the side bar's entry.
  void openSettingsWindow() {
    auto* entry = view().findChild<module::main::HotkeySideBarWidget*>();
    ASSERT_NE(entry, nullptr);
    clickOn(entry, entry->rect().center());
    ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; },
                                kStartTimeoutMs));
    child = WindowManager::instance().readySubWindowIds().front();
    ASSERT_TRUE(test::waitUntil([this] { return probe()["loads"].is_number() && probe()["loads"] >= 1; },
                                kStartTimeoutMs));
  }
  Json probe() {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("settings_probe"), QStringLiteral("common"), Json{{"action", "state"}}}, child));
  }
  static QString stored(const QString& key) {
    auto preferences = core::AppStorage::instance().preferences();
    return preferences.ok() ? (*preferences)->getString(key).value_or(QString()) : QStringLiteral("<no store>");
  }

  qint64 child = 0;
};

TEST_F(ThemeSettingX11Test, TheCardsAndTheSwitchChangeEveryOpenWindow) {
  openSettingsWindow();
  theme::AppTheme& theme = theme::AppTheme::instance();
  // From a known start: light everywhere, not following.
  await(theme::ThemeWindowEvents::changeTheme(theme, theme::pcLightTheme()));
  ASSERT_TRUE(test::waitUntil([&] { return probe()["dark"] == false; }));

  (void)controller::AppController::instance()->push(QStringLiteral("/mine/themed-setting"));
  module::mine::ThemeSetting* page = nullptr;
  ASSERT_TRUE(test::waitUntil([&] {
    page = view().findChild<module::mine::ThemeSetting*>();
    return page && page->isVisible() && page->options().size() == 2;
  }));
  QTest::qWait(400);  // past the sliding transition

  module::mine::ThemeOption* dark = page->options()[1];
  ASSERT_EQ(&dark->type(), &theme::pcDarkTheme());
  clickOn(dark, dark->pictureRect().center());
  ASSERT_TRUE(test::waitUntil([&] { return !theme.isLight(); })) << "the main window stayed light";
  EXPECT_TRUE(test::waitUntil([&] { return probe()["dark"] == true; })) << "the settings window stayed light";
  EXPECT_TRUE(test::waitUntil([&] { return stored(theme::ThemePreferences::kFollowSystemKey) == u"false"; }));
  EXPECT_EQ(stored(theme::ThemePreferences::kThemeTypeKey), QStringLiteral("dark"));
  EXPECT_FALSE(page->followSwitch()->value());

  // Following again: the system here answers light, so both windows go light.
  ui::QORVSwitch* control = page->followSwitch();
  clickOn(control, control->rect().center());
  EXPECT_TRUE(test::waitUntil([&] { return control->value(); })) << "the switch did not turn on";
  EXPECT_EQ(stored(theme::ThemePreferences::kFollowSystemKey), QStringLiteral("true"));
  EXPECT_TRUE(test::waitUntil([&] { return theme.isLight(); }));
  EXPECT_TRUE(test::waitUntil([&] { return probe()["dark"] == false; })) << "the settings window stayed dark";

  // Off again for the suites after this one, then back.
  clickOn(control, control->rect().center());
  EXPECT_TRUE(test::waitUntil([&] { return !control->value(); }));
  EXPECT_EQ(stored(theme::ThemePreferences::kFollowSystemKey), QStringLiteral("false"));
  QPointer<module::mine::ThemeSetting> shown(page);
  clickOn(page->scaffold()->backButton(), page->scaffold()->backButton()->rect().center());
  EXPECT_TRUE(test::waitUntil([&] { return !shown || !shown->isVisible(); })) << "the back arrow left nothing";
}

}  // namespace
