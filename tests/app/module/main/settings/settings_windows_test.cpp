// The settings window as a real sub-window process: opened once on its
// hot-key page and only raised afterwards, its rows read from this (main)
// window's registry, and a change carried to every registry only when the
// main window accepts it. A grab the desktop refuses comes back as the
// system-conflict tip, never as an uncaught error, and nothing is broadcast.
#include "app/core/hot_key/hot_key_config.h"
#include "app/core/hot_key/hot_key_window_methods.h"
#include "app/core/window/window_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/l10n/l10n_window_events.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/theme/theme_window_events.h"
#include "app_theme/app_theme.h"
#include "app/module/main/click_records.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hotkey_side_bar_widget.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"
#include "fake_hot_keys_platform.h"
#include "main_engine_fixture.h"
#include "support/test_support.h"
#include "app/widgets/widget_events.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using hot_keys::KeyCode;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using qorvi::module::main::SettingsWindow;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class SettingsWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_SETTINGS_PROBE_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
    module::main::registerShellWindows();
    core::registerHotKeyWindowMethods();
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    manager().init(&core::HotKeyConfig::allowWithoutModifiers, &core::HotKeyConfig::scopeOf,
                   core::HotKeyConfig::unsupportedKeys());
    core::HotKeyConfig::instance().setManager(&manager());
    await(core::HotKeyConfig::instance().registerDefault());
    // This window follows the common events as the real main window does.
    theme::ThemeWindowEvents::install(theme::AppTheme::instance());
    l10n::L10nWindowEvents::install(l10n::L10nProvider::shared());
  }
  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  static hot_keys::HotKeysManager& manager() { return hot_keys::HotKeysManager::instance(); }
  static QString mainLabel(const char* id) {
    const auto hotKey = manager().getHotKey(QString::fromLatin1(id));
    return hotKey ? hotKey->keyLabel().value_or(QString()) : QString();
  }

  // Opens (or raises) the settings window and waits for the page to load.
  void openOn(int index) {
    await(SettingsWindow::show(index));
    ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; },
                                kStartTimeoutMs));
    window = WindowManager::instance().readySubWindowIds().front();
    ASSERT_TRUE(test::waitUntil([this] { return probe()["loads"].is_number() && probe()["loads"] >= 1; },
                                kStartTimeoutMs));
  }
  Json probe(Json data = Json{{"action", "state"}}) {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QStringLiteral("settings_probe"), QStringLiteral("common"), std::move(data)}, window));
  }
  Json record(const char* id, const char* key, Json modifiers) {
    return probe(Json{{"action", "record"}, {"id", id}, {"keyCode", key}, {"modifiers", std::move(modifiers)}});
  }

  static inline hot_keys::test::FakeHotKeysPlatform platform;
  qint64 window = 0;
};

TEST_F(SettingsWindowsTest, OpensOnceOnTheHotKeyPageWithTheMainWindowsBindings) {
  EXPECT_EQ(manager().registry().size(), 21u);
  openOn(4);
  Json state = probe();
  EXPECT_EQ(state["category"], 4) << state.dump();
  EXPECT_EQ(state["rows"], (Json{12, 24, 8})) << state.dump();
  EXPECT_EQ(state["labels"]["toNextTab"], mainLabel("toNextTab").toStdString());
  EXPECT_EQ(state["labels"]["assetDetail"], mainLabel("assetDetail").toStdString());

  // Asked again on another category: raised, the page kept.
  await(SettingsWindow::show(1));
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);
  EXPECT_EQ(probe()["category"], 4);
  probe(Json{{"action", "tap"}, {"index", 1}});
  ASSERT_EQ(probe()["category"], 1);

  // The side bar's entry raises the open window as it is and reports "setting".
  module::main::test::ClickRecords records;
  module::main::HotkeySideBarWidget entry;
  entry.resize(60, 40);
  entry.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));
  test::sendClick(&entry, entry.rect().center());
  ASSERT_EQ(records.clicks().size(), 1u);
  EXPECT_EQ(records.clicks().front()["key"], "clickSideBarTab");
  EXPECT_EQ(records.clicks().front()["description"], "setting");
  QTest::qWait(300);  // the raise goes out over the channel
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);
  EXPECT_EQ(probe()["category"], 1);
  probe(Json{{"action", "tap"}, {"index", 4}});
}

TEST_F(SettingsWindowsTest, AnAcceptedChangeReachesEveryRegistryAndARefusalNone) {
  openOn(4);
  record("toNextTab", "keyN", Json{"control", "shift"});
  EXPECT_EQ(manager().getHotKey(QStringLiteral("toNextTab"))->keyCode(), KeyCode::keyN);
  const std::string label = mainLabel("toNextTab").toStdString();
  ASSERT_TRUE(test::waitUntil([&] { return probe()["registry"]["toNextTab"] == label; }));
  EXPECT_EQ(probe()["labels"]["toNextTab"], label);

  // Held by "Watchlist Tab": the tip, and no registry changes.
  Json state = record("toNextTab", "digit1", Json{"alt"});
  EXPECT_EQ(state["conflictDialogs"], 1);
  EXPECT_EQ(state["registry"]["toNextTab"], label);
  EXPECT_EQ(state["labels"]["toNextTab"], label);
  EXPECT_EQ(manager().getHotKey(QStringLiteral("toNextTab"))->keyCode(), KeyCode::keyN);

  // A letter alone and Shift+K are refused before anything is sent; F10 goes
  // to the main window, which answers that "Asset Detail" holds it.
  record("toPreTab", "keyK", Json::array());
  record("toPreTab", "keyK", Json{"shift"});
  EXPECT_EQ(manager().getHotKey(QStringLiteral("toPreTab"))->keyCode(), KeyCode::arrowUp);
  state = record("toPreTab", "f10", Json::array());
  EXPECT_EQ(state["conflictDialogs"], 2);

  // The desktop refuses the system-wide grab: the main window's call fails,
  // the page shows the tip and nothing is broadcast.
  platform.failing.insert(QStringLiteral("showOrHide"));
  const std::string showOrHide = mainLabel("showOrHide").toStdString();
  state = record("showOrHide", "digit2", Json{"control", "alt"});
  platform.failing.clear();
  EXPECT_EQ(state["conflictDialogs"], 3);
  EXPECT_EQ(mainLabel("showOrHide").toStdString(), showOrHide);
  EXPECT_EQ(state["registry"].value("showOrHide", std::string()), probe()["registry"].value("showOrHide", std::string()));

  // Reset to the defaults from the page: every registry is the default set again.
  state = probe(Json{{"action", "resetAll"}});
  ASSERT_TRUE(test::waitUntil([] { return mainLabel("toNextTab") == QStringLiteral("Alt + \u2193"); }));
  ASSERT_TRUE(test::waitUntil([&] { return probe()["registry"]["toNextTab"] == mainLabel("toNextTab").toStdString(); }));
  ASSERT_TRUE(test::waitUntil([&] { return probe()["labels"]["toNextTab"] == mainLabel("toNextTab").toStdString(); }));
  EXPECT_EQ(manager().registry().size(), 21u);
}

TEST_F(SettingsWindowsTest, GeneralPageChoicesReachTheMainWindow) {
  openOn(4);
  probe(Json{{"action", "tap"}, {"index", 1}});
  ASSERT_EQ(probe()["category"], 1);
  theme::AppTheme& theme = theme::AppTheme::instance();
  l10n::L10nProvider& locale = l10n::L10nProvider::shared();
  // From a known start (the preferences file outlives other tests' windows).
  probe(Json{{"action", "general"}, {"dark", false}, {"greenRise", false}, {"language", "CN"}});
  ASSERT_TRUE(test::waitUntil([&] { return theme.isLight() && locale.isZhCn(); }));

  Json state = probe(Json{{"action", "general"}, {"dark", true}});
  EXPECT_TRUE(state["dark"].get<bool>());
  ASSERT_TRUE(test::waitUntil([&] { return !theme.isLight(); }));

  state = probe(Json{{"action", "general"}, {"greenRise", true}});
  EXPECT_TRUE(state["greenRise"].get<bool>());
  ASSERT_TRUE(test::waitUntil([&] { return theme.raiseFallReverseSetting() == true; }));

  state = probe(Json{{"action", "general"}, {"language", "HK"}});
  EXPECT_EQ(state["locale"], "zh_HK");
  ASSERT_TRUE(test::waitUntil([&] { return locale.isZhHk(); }));

  probe(Json{{"action", "general"}, {"dark", false}, {"greenRise", false}, {"language", "CN"}});
  ASSERT_TRUE(test::waitUntil([&] { return theme.isLight() && locale.isZhCn(); }));
  ASSERT_TRUE(test::waitUntil([&] { return theme.raiseFallReverseSetting() == false; }));
}

TEST_F(SettingsWindowsTest, ChangeTabFromTheSubWindowSwitchesTheMainWindowsPage) {
  // Any page of the settings window will do.
  await(SettingsWindow::show(4));
  ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; },
                              kStartTimeoutMs));
  window = WindowManager::instance().readySubWindowIds().front();
  main_layout::MainLayoutNavigator& navigator = main_layout::MainLayoutNavigator::shared();
  navigator.setActiveBarKey(QStringLiteral("asset"));
  QStringList published;
  const streams::Subscription heard =
      navigator.barKeySubject().listen([&](const QString& key) { published << key; });
  probe(Json{{"action", "changeTab"}, {"key", "trade"}});
  ASSERT_TRUE(test::waitUntil([&] { return navigator.activeBarKey() == QStringLiteral("trade"); }));
  probe(Json{{"action", "changeTab"}, {"key", 5}});
  ASSERT_TRUE(test::waitUntil([&] { return navigator.activeBarKey() == QStringLiteral("5"); }));
  EXPECT_EQ(published, (QStringList{QStringLiteral("trade"), QStringLiteral("5")}));
  navigator.setActiveBarKey(QStringLiteral("asset"));
}

}  // namespace
