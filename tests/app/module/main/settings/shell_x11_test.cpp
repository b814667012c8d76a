// Hot keys and the skin across real windows on an X server, in the signed-in
// shell (shell_x11_fixture.h): the settings window is a real child, opened by
// a real click on the side bar.
#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_setting_vm.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hotkey_side_bar_widget.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"
#include "app/module/main/pages/desktop_main_layout/window_chrome.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/theme_preferences.h"
#include "hot_keys/hot_keys_manager.h"
#include "../shell_x11_fixture.h"
#include "main_engine_fixture.h"
#include "storage/preferences.h"
#include "support/painted_texts.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace qorvi;
using test::xdotool;
using hot_keys::KeyCode;
using main_layout::MainLayoutNavigator;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = test::MainWindowApp::kStartTimeoutMs;

class ShellX11Test : public module::main::test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_SETTINGS_PROBE_LIBRARY});
    if (!started()) return;
    // Counts what the main window receives of its own skin choices.
    window::CommonEventHandler::registerEvent(window::CommonEventHandler::kThemeUpdate, [](const Json& data) {
      ++mainThemeUpdates;
      theme::ThemeWindowEvents::applyThemeUpdate(theme::AppTheme::instance(), data);
    });
  }
  static void TearDownTestSuite() { stopShell(); }

  static hot_keys::HotKeysManager& manager() { return hot_keys::HotKeysManager::instance(); }
  static MainLayoutNavigator& navigator() { return MainLayoutNavigator::shared(); }
  static QString nextOf(const QString& key) {
    const QStringList& keys = MainLayoutNavigator::kBarKeys;
    return keys.at((keys.indexOf(key) + 1) % keys.size());
  }

  // Puts the side bar on "home", presses `keys` in the main window, then the
  // sentinel Alt+8 (the "custom" tab); answers where the side bar was before
  // the sentinel.
  static QString sideBarAfter(const QString& keys) {
    const QString win = QString::number(view().window()->winId());
    if (!xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), win})) return QStringLiteral("<no focus>");
    navigator().setActiveBarKey(QStringLiteral("home"));
    QStringList seen;
    auto subscription = navigator().barKeySubject().listen([&](const QString& key) { seen << key; });
    if (!xdotool({QStringLiteral("key"), keys, QStringLiteral("alt+8")})) return QStringLiteral("<xdotool failed>");
    if (!test::waitUntil([&] { return seen.contains(QStringLiteral("custom")); }, 5000)) {
      return QStringLiteral("<no sentinel>");
    }
    seen = seen.mid(0, seen.indexOf(QStringLiteral("custom")));
    return seen.isEmpty() ? QStringLiteral("home") : seen.back();
  }

  // Opens the settings window from the side bar's hot-key entry, with a real
  // click, and waits for its page to load.
  void openSettingsFromTheSideBar() {
    if (WindowManager::instance().readySubWindowIds().size() == 1) {
      window = WindowManager::instance().readySubWindowIds().front();
      return;
    }
    auto* entry = view().findChild<module::main::HotkeySideBarWidget*>();
    ASSERT_NE(entry, nullptr);
    const QPoint at = entry->mapToGlobal(entry->rect().center());
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; },
                                kStartTimeoutMs));
    window = WindowManager::instance().readySubWindowIds().front();
    ASSERT_TRUE(test::waitUntil([this] { return probe()["loads"].is_number() && probe()["loads"] >= 1; },
                                kStartTimeoutMs));
  }
  Json probe(Json data = Json{{"action", "state"}}) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("settings_probe"), QStringLiteral("common"), std::move(data)}, window));
  }
  // Records on a row through the settings window's page, as its recorder
  // does with the keys pressed on it.
  Json record(const char* id, const char* key, Json modifiers) {
    return probe(Json{{"action", "record"}, {"id", id}, {"keyCode", key}, {"modifiers", std::move(modifiers)}});
  }
  // Clicks the row's field in the settings window and presses `keys` there.
  void recordWithKeys(const char* id, const QString& keys) {
    const Json at = probe(Json{{"action", "recorder"}, {"id", id}});
    ASSERT_TRUE(at.is_object()) << "no row " << id;
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                         QString::number(at["winId"].get<qint64>())}));
    ASSERT_TRUE(test::waitUntil([&] { return probe(Json{{"action", "recorder"}, {"id", id}})["active"] == true; }))
        << "the settings window never became active";
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at["x"].get<int>()),
                         QString::number(at["y"].get<int>()), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(test::waitUntil([&] { return probe(Json{{"action", "recorder"}, {"id", id}})["focused"] == true; }))
        << "the row never took the focus";
    ASSERT_TRUE(xdotool({QStringLiteral("key"), keys}));
  }
  static QString mainLabel(const char* id) {
    const auto hotKey = manager().getHotKey(QString::fromLatin1(id));
    return hotKey ? hotKey->keyLabel().value_or(QString()) : QString();
  }

  static inline int mainThemeUpdates = 0;
  qint64 window = 0;
};

TEST_F(ShellX11Test, AfterSignInTheMainWindowHoldsTheDefaultsAndAltDownMovesTheSideBar) {
  EXPECT_EQ(manager().registry().size(), 21u);
  EXPECT_EQ(manager().getHotKey(QStringLiteral("toNextTab"))->keyCode(), KeyCode::arrowDown);
  EXPECT_EQ(sideBarAfter(QStringLiteral("alt+Down")), nextOf(QStringLiteral("home")));
}

TEST_F(ShellX11Test, ARecordedCombinationIsSavedWholeAndMovesTheSideBar) {
  // The hot-key page in this window, as the settings window runs it.
  module::main::HotKeysSettingVM page(std::make_unique<module::main::ResetConfirmDialogController>(),
                                      std::make_unique<module::main::ConflictTipDialogController>());
  page.init();
  await(page.initHotKeys());
  await(page.record(core::HotKeyType::toNextTab, KeyCode::keyN,
                    hot_keys::KeyModifiers{hot_keys::KeyModifier::control, hot_keys::KeyModifier::shift}));
  ASSERT_EQ(manager().getHotKey(QStringLiteral("toNextTab"))->keyCode(), KeyCode::keyN);

  // The user's cache holds the whole list, the untouched defaults included.
  const auto saved = cache::UserCache::current().getString(QStringLiteral("hotKeys"));
  ASSERT_TRUE(saved.ok());
  const auto exported = json::parse(saved->toUtf8());
  ASSERT_TRUE(exported && exported->is_array()) << saved->toStdString();
  EXPECT_EQ(exported->size(), manager().registry().size());
  bool found = false;
  for (const Json& hotKey : *exported) {
    if (hotKey.value("id", "") != "toNextTab") continue;
    found = true;
    EXPECT_EQ(hotKey.value("keyCode", ""), "keyN");
    EXPECT_EQ(hotKey["modifiers"].size(), 2u) << hotKey.dump();
  }
  EXPECT_TRUE(found) << exported->dump();

  // The new keys move the side bar; the old ones no longer do.
  EXPECT_EQ(sideBarAfter(QStringLiteral("ctrl+shift+n")), nextOf(QStringLiteral("home")));
  EXPECT_EQ(sideBarAfter(QStringLiteral("alt+Down")), QStringLiteral("home"));

  await(page.confirmResetAll());
  EXPECT_TRUE(test::waitUntil([] { return manager().getHotKey(QStringLiteral("toNextTab"))->keyCode() == KeyCode::arrowDown; }));
  EXPECT_EQ(manager().registry().size(), 21u);
  page.dispose();
}

TEST_F(ShellX11Test, TheSettingsWindowFromTheSideBarChangesEveryRegistry) {
  openSettingsFromTheSideBar();
  Json state = probe();
  EXPECT_EQ(state["category"], 4) << state.dump();
  EXPECT_EQ(state["rows"], (Json{12, 24, 8})) << state.dump();
  EXPECT_EQ(state["labels"]["toNextTab"], mainLabel("toNextTab").toStdString());

  recordWithKeys("toNextTab", QStringLiteral("ctrl+shift+n"));
  ASSERT_TRUE(test::waitUntil([] { return manager().getHotKey(QStringLiteral("toNextTab"))->keyCode() == KeyCode::keyN; }))
      << "the recorded keys never reached the main window";
  const std::string label = mainLabel("toNextTab").toStdString();
  EXPECT_TRUE(test::waitUntil([&] { return probe()["registry"]["toNextTab"] == label; }));
  EXPECT_TRUE(test::waitUntil([&] { return probe()["labels"]["toNextTab"] == label; }));
  // And in the main window the new keys move the side bar.
  EXPECT_EQ(sideBarAfter(QStringLiteral("ctrl+shift+n")), nextOf(QStringLiteral("home")));

  // Alt+9 toggles the skin, but not while a row records it: the settings
  // window asks instead, since "Switch Skin" holds it, and nothing changes.
  const bool childDark = probe()["dark"].get<bool>();
  const bool mainDark = !theme::AppTheme::instance().isLight();
  const int tipsBefore = probe()["conflictDialogs"].get<int>();
  recordWithKeys("toPreTab", QStringLiteral("alt+9"));
  EXPECT_TRUE(test::waitUntil([&] { return probe()["conflictDialogs"].get<int>() > tipsBefore; }));
  QTest::qWait(300);
  state = probe();
  EXPECT_EQ(state["dark"].get<bool>(), childDark);
  EXPECT_EQ(!theme::AppTheme::instance().isLight(), mainDark);
  EXPECT_EQ(manager().getHotKey(QStringLiteral("toPreTab"))->keyCode(), KeyCode::arrowUp);
  EXPECT_EQ(state["registry"]["toPreTab"], mainLabel("toPreTab").toStdString());
  xdotool({QStringLiteral("key"), QStringLiteral("Escape")});  // closes the tip

  // This test's own X client holds Ctrl+Alt+2, so the desktop refuses the
  // main window's grab: the settings window shows the system-conflict tip and
  // nothing changes anywhere. (The press itself would go to the holder, so
  // the page records it as its recorder would.)
  Display* holder = XOpenDisplay(nullptr);
  ASSERT_NE(holder, nullptr);
  const ::Window root = DefaultRootWindow(holder);
  const int two = XKeysymToKeycode(holder, XK_2);
  XGrabKey(holder, two, ControlMask | Mod1Mask, root, False, GrabModeAsync, GrabModeAsync);
  XSync(holder, False);
  const std::string showOrHide = mainLabel("showOrHide").toStdString();
  const int tips = probe()["conflictDialogs"].get<int>();
  state = record("showOrHide", "digit2", Json{"control", "alt"});
  XUngrabKey(holder, two, ControlMask | Mod1Mask, root);
  XCloseDisplay(holder);
  EXPECT_EQ(state["conflictDialogs"].get<int>(), tips + 1);
  EXPECT_EQ(mainLabel("showOrHide").toStdString(), showOrHide);
  EXPECT_EQ(state["registry"].value("showOrHide", std::string()), std::string()) << "the main window holds it alone";

  // Back to the defaults everywhere.
  probe(Json{{"action", "resetAll"}});
  ASSERT_TRUE(test::waitUntil([] { return manager().getHotKey(QStringLiteral("toNextTab"))->keyCode() == KeyCode::arrowDown; }));
  EXPECT_EQ(manager().registry().size(), 21u);
  EXPECT_TRUE(test::waitUntil([&] { return probe()["registry"]["toNextTab"] == mainLabel("toNextTab").toStdString(); }));
}

TEST_F(ShellX11Test, TheDarkSkinFromTheTitleBarReachesTheLiveSubWindowOnly) {
  openSettingsFromTheSideBar();
  theme::AppTheme& theme = theme::AppTheme::instance();
  auto* bar = view().findChild<module::main::TitleBarContainer*>();
  ASSERT_NE(bar, nullptr);
  const auto choose = [&](std::size_t item) {
    // What the menu runs for the picked item (a copy: the choice rebuilds the items).
    const std::vector<menu::DTMenuItem> items = bar->skinMenu().items();
    ASSERT_EQ(items.size(), 2u);
    items[item].onItemTap();
  };
  choose(0);  // from a known start
  ASSERT_TRUE(test::waitUntil([&] { return theme.isLight() && probe()["dark"] == false; }));
  const int childUpdates = probe()["themeUpdates"].get<int>();
  mainThemeUpdates = 0;

  choose(1);
  EXPECT_FALSE(theme.isLight());
  EXPECT_TRUE(test::waitUntil([&] { return probe()["dark"] == true; })) << "the sub-window stayed light";
  EXPECT_EQ(probe()["themeUpdates"].get<int>(), childUpdates + 1);
  auto preferences = core::AppStorage::instance().preferences();
  ASSERT_TRUE(preferences.ok());
  EXPECT_EQ((*preferences)->getString(theme::ThemePreferences::kThemeTypeKey), QStringLiteral("dark"));
  EXPECT_TRUE(bar->skinMenu().items()[1].isSelect);

  // The marked item again: posted again all the same.
  choose(1);
  EXPECT_TRUE(test::waitUntil([&] { return probe()["themeUpdates"].get<int>() == childUpdates + 2; }));
  EXPECT_EQ(mainThemeUpdates, 0) << "the main window received its own post";

  choose(0);
  EXPECT_TRUE(test::waitUntil([&] { return probe()["dark"] == false; }));
}

// Whether the X server shows the window now.
bool mapped(qint64 window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XWindowAttributes attributes{};
  const bool viewable = XGetWindowAttributes(display, static_cast<::Window>(window), &attributes) != 0 &&
                        attributes.map_state == IsViewable;
  XCloseDisplay(display);
  return viewable;
}

// Ctrl+Alt+1 acts on every window, the main window included: one press hides
// both, the next shows both; once the close dot has hidden the main window
// (and nothing else shows), one press brings it back.
TEST_F(ShellX11Test, ShowOrHideCoversTheMainWindowAndBringsItBackAfterTheCloseDot) {
  ASSERT_EQ(manager().getHotKey(QStringLiteral("showOrHide"))->keyCode(), KeyCode::digit1);
  openSettingsFromTheSideBar();
  const qint64 main = static_cast<qint64>(view().window()->winId());
  const Json child = probe(Json{{"action", "window"}});
  ASSERT_TRUE(child.is_object()) << "no settings window";
  const qint64 settings = child["winId"].get<qint64>();
  ASSERT_TRUE(test::waitUntil([&] { return mapped(main) && mapped(settings); }));

  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+1")}));
  EXPECT_TRUE(test::waitUntil([&] { return !mapped(main) && !mapped(settings); }, 10000))
      << "main " << mapped(main) << ", settings " << mapped(settings);
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+1")}));
  EXPECT_TRUE(test::waitUntil([&] { return mapped(main) && mapped(settings); }, 10000))
      << "main " << mapped(main) << ", settings " << mapped(settings);

  // Only the main window left, then the close dot.
  await(WindowManager::closeAllSubWindow());
  ASSERT_TRUE(test::waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); }, kStartTimeoutMs));
  auto* buttons = view().findChild<module::main::WindowButtons*>();
  ASSERT_NE(buttons, nullptr);
  const QPoint dot = buttons->mapToGlobal(buttons->buttonRect(module::main::WindowButtons::Button::close).center());
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(dot.x()),
                       QString::number(dot.y()), QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(test::waitUntil([&] { return !mapped(main); }, 10000)) << "the close dot did not hide the window";
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+1")}));
  EXPECT_TRUE(test::waitUntil([&] { return mapped(main); }, 10000)) << "one press did not bring the main window back";
  ASSERT_TRUE(test::waitUntil([&] { return view().isVisible(); }));
}

// The pixels the X server shows for `widget` are the ones it paints now:
// nothing of an earlier state stayed on screen.
bool showsWhatItPaints(QWidget* widget) {
  QWidget* top = widget->window();
  const QRect box(widget->mapTo(top, QPoint()), widget->size());
  const QImage fresh = top->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at = top->mapToGlobal(box.topLeft());
  const QImage screen =
      top->screen()->grabWindow(0, at.x(), at.y(), box.width(), box.height()).toImage().convertToFormat(
          QImage::Format_RGB32);
  return fresh == screen;
}

// 繁體中文 chosen in the settings window shows at once in the main window's
// bars (labels, widths, the skin menu) and in the settings window's title,
// with nothing hovered or re-themed in between.
TEST_F(ShellX11Test, ALanguageChosenInTheSettingsWindowShowsAtOnceEverywhere) {
  openSettingsFromTheSideBar();
  l10n::L10nProvider& locale = l10n::L10nProvider::shared();
  probe(Json{{"action", "tap"}, {"index", 1}});  // the general page
  ASSERT_TRUE(test::waitUntil([&] { return probe()["category"] == 1; })) << probe().dump();
  probe(Json{{"action", "general"}, {"language", "CN"}});
  ASSERT_TRUE(test::waitUntil([&] { return locale.isZhCn(); }));
  test::drainEvents();
  QTest::qWait(200);

  probe(Json{{"action", "general"}, {"language", "HK"}});
  ASSERT_TRUE(test::waitUntil([&] { return locale.isZhHk(); })) << "the main window never heard of the change";
  test::drainEvents();
  QTest::qWait(300);  // the repaints reach the X server

  auto* bar = view().findChild<module::main::TitleBarContainer*>();
  auto* sideBar = view().findChild<module::main::SideBarContainer*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(sideBar, nullptr);
  EXPECT_TRUE(showsWhatItPaints(sideBar)) << "the side bar still shows the old language";
  EXPECT_TRUE(showsWhatItPaints(bar)) << "the title bar still shows the old language";
  QStringList texts = test::textsOf(test::paintedTextsOfTree(sideBar));
  texts << test::textsOf(test::paintedTextsOfTree(bar));
  for (const char* expected : {"資產", "自選", "活動", "皮膚", "快捷鍵"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " not in " << texts.join(u'|').toStdString();
  }
  for (const char* old : {"资产", "自选", "活动", "皮肤", "快捷键"}) {
    EXPECT_FALSE(texts.contains(QString::fromUtf8(old))) << old;
  }
  for (auto* item : bar->findChildren<module::main::TitleBarItem*>()) {
    EXPECT_EQ(item->width(), item->sizeHint().width()) << "a title bar entry kept its old width";
  }
  const std::vector<menu::DTMenuItem> skins = bar->skinMenu().items();
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[0].title, QStringLiteral("簡潔白"));
  EXPECT_EQ(skins[1].title, QStringLiteral("靜謐黑"));

  // The settings window: its title and its pages.
  EXPECT_TRUE(test::waitUntil([&] { return probe(Json{{"action", "window"}})["title"] == "設置"; }))
      << probe(Json{{"action", "window"}})["title"].dump();

  probe(Json{{"action", "general"}, {"language", "CN"}});
  ASSERT_TRUE(test::waitUntil([&] { return locale.isZhCn(); }));
}

}  // namespace
