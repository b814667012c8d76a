// The shell's window kinds and the settings senders, in the main window's
// engine: start categories, frames, the web windows' addresses and failures,
// the group "setting" answered over the real channel, and a refused native
// grab read as a failure, never thrown (the settings page shows a dialog).
#include "app/config/settings.h"
#include "app/core/controller/web_window_host.h"
#include "app/core/hot_key/hot_key_config.h"
#include "app/core/hot_key/hot_key_window_methods.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/activity_center_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/hot_key_description_window.h"
#include "app/module/utils/quotes/permission_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_method_group.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/web_window_open.h"
#include "app/providers/models/user.h"
#include "app/module/main/click_records.h"
#include "fake_hot_keys_platform.h"
#include "main_engine_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using hot_keys::HotKey;
using hot_keys::KeyCode;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using window::wtest::await;

class RecordingWebHost final : public controller::WebWindowHost {
public:
  QCoro::Task<void> open(controller::WebWindowRequest request) override {
    requests.push_back(request);
    if (fail) throw std::runtime_error("the browser could not start");
    co_return;
  }
  std::vector<controller::WebWindowRequest> requests;
  bool fail = false;
};

class SettingsWindowTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    window::wtest::MainEngine::instance();
    registerShellWindows();
    core::registerHotKeyWindowMethods();
  }
  void TearDown() override { controller::WebWindowHost::install(nullptr); }
};

TEST_F(SettingsWindowTest, TheStartCategoryIsReadTolerantlyAndOutOfRangeMeansUserInformation) {
  struct Case {
    Json arguments;
    SettingCategory category;
  };
  const std::vector<Case> cases = {
      {Json{{"initialIndex", 1}}, SettingCategory::general},  {Json{{"initialIndex", 4}}, SettingCategory::hotkeys},
      {Json{{"initialIndex", 6}}, SettingCategory::aboutus},  {Json{{"initialIndex", 9}}, SettingCategory::userInfo},
      {Json{{"initialIndex", -1}}, SettingCategory::userInfo}, {Json{{"initialIndex", "3"}}, SettingCategory::proxy},
      {Json{{"initialIndex", "x"}}, SettingCategory::userInfo}, {Json::object(), SettingCategory::userInfo},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsWindow::initialCategory(c.arguments), c.category) << c.arguments.dump();
  }
  EXPECT_TRUE(window::WindowManager::instance().isRegistered(SettingsWindow::kType));
  EXPECT_TRUE(window::WindowManager::instance().isRegistered(HotKeyDescriptionWindow::kType));
}

TEST_F(SettingsWindowTest, SettingsAreFixedAndTheDescriptionHasNoMaximum) {
  const window::WindowOptions settings = SettingsWindow::windowOptions();
  EXPECT_EQ(settings.size, QSize(560, 470));
  EXPECT_EQ(settings.minimumSize, QSize(560, 470));
  EXPECT_EQ(settings.maximumSize, QSize(560, 470));
  EXPECT_EQ(settings.resizable, false);
  EXPECT_EQ(settings.fullScreenable, false);
  EXPECT_TRUE(settings.center);
  const window::WindowOptions description = HotKeyDescriptionWindow::windowOptions();
  EXPECT_EQ(description.size, QSize(750, 617));
  EXPECT_EQ(description.minimumSize, QSize(750, 617));
  EXPECT_FALSE(description.maximumSize.has_value());
  EXPECT_FALSE(description.resizable.has_value());
  EXPECT_FALSE(description.fullScreenable.has_value());
}

TEST_F(SettingsWindowTest, WebWindowsGoToTheirPagesAndAFailedOpenIsOnlyLogged) {
  using core::MarketType;
  const QString base = config::Settings::generalWebUrl() + QStringLiteral("/quote_authority_center");
  EXPECT_EQ(quotes::PermissionWindow::url(std::nullopt), base);
  EXPECT_EQ(quotes::PermissionWindow::url(MarketType::hk), base + QStringLiteral("?position=card&type=hk"));
  EXPECT_EQ(quotes::PermissionWindow::url(MarketType::us), base + QStringLiteral("?position=card&type=us"));
  EXPECT_EQ(quotes::PermissionWindow::url(MarketType::sh), base + QStringLiteral("?position=card&type=hs"));
  EXPECT_EQ(quotes::PermissionWindow::url(MarketType::sz), base + QStringLiteral("?position=card&type=hs"));
  EXPECT_EQ(quotes::PermissionWindow::url(MarketType::unknown), base + QStringLiteral("?position=card&type="));

  test::ClickRecords records;
  // No host yet: nothing is thrown, the quote-level click is still reported
  // (the title bar reports its own press; this opener is shared).
  EXPECT_NO_THROW(await(quotes::PermissionWindow::show(nullptr)));
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("clickQuoteLevel")});
  EXPECT_FALSE(await(openWebWindowLogged(ActivityCenterWindow::request(nullptr))));

  auto host = std::make_shared<RecordingWebHost>();
  controller::WebWindowHost::install(host);
  await(ActivityCenterWindow::show(nullptr));
  ASSERT_EQ(host->requests.size(), 1u);
  const controller::WebWindowRequest& activity = host->requests.front();
  EXPECT_EQ(activity.size, QSize(375, 700));
  EXPECT_EQ(activity.tag, QStringLiteral("activity_center"));
  EXPECT_EQ(activity.url, config::Settings::generalWebUrl() + QStringLiteral("/activity"));
  EXPECT_FALSE(activity.canResize);
  EXPECT_FALSE(activity.canChangeTitle);

  host->fail = true;
  EXPECT_NO_THROW(await(quotes::PermissionWindow::show(nullptr, MarketType::sz)));
  ASSERT_EQ(host->requests.size(), 2u);
  EXPECT_EQ(host->requests.back().tag, QStringLiteral("permission"));
  EXPECT_TRUE(host->requests.back().url.endsWith(QStringLiteral("type=hs")));
  EXPECT_EQ(records.keys().size(), 2) << "reported although the window failed";
}

TEST_F(SettingsWindowTest, UserInformationUsesDashesForMissingTextsAndDropsNullFromTheAvatar) {
  EXPECT_EQ(SettingMethodGroup::userInfo(std::nullopt),
            (Json{{"avatar", ""}, {"userName", "--"}, {"mobileNo", "--"}, {"uid", "--"}}));
  providers::User user;
  user.avatar = QStringLiteral("https://cdn.example/nullavatar/null.png");
  user.username = QStringLiteral("Ada");
  user.mobileNo = QString();
  user.uid = QStringLiteral("77");
  EXPECT_EQ(SettingMethodGroup::userInfo(user),
            (Json{{"avatar", "https://cdn.example/avatar/.png"}, {"userName", "Ada"}, {"mobileNo", "--"}, {"uid", "77"}}));
  // Over the channel, as the settings window asks: nobody is signed in here.
  EXPECT_EQ(await(SettingMethods::getUserInfo()), SettingMethodGroup::userInfo(std::nullopt));
  // The account and upgrade methods answer null until their screens register them.
  EXPECT_FALSE(await(SettingMethods::logout()));
  EXPECT_FALSE(await(SettingMethods::changeNickname(QStringLiteral("x"))));
  EXPECT_EQ(await(SettingMethods::checkUpgrade()), Json());
}

TEST_F(SettingsWindowTest, ChangeTabSwitchesTheSideBarPage) {
  main_layout::MainLayoutNavigator& navigator = main_layout::MainLayoutNavigator::shared();
  navigator.setActiveBarKey(QStringLiteral("asset"), false);
  (void)await(window::MainWindowMethods::changeTab());
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("home"));
  (void)await(window::MainWindowMethods::call(QStringLiteral("change_tab"), Json(3)));
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("3")) << "any value by its text";
  EXPECT_EQ(navigator.nextBarKey(), QStringLiteral("asset"));
}

TEST_F(SettingsWindowTest, HotKeyChangesGoThroughTheMainWindowAndARefusedGrabIsAFailure) {
  static hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  hot_keys::HotKeysManager& manager = hot_keys::HotKeysManager::instance();
  manager.init(&core::HotKeyConfig::allowWithoutModifiers, &core::HotKeyConfig::scopeOf,
               core::HotKeyConfig::unsupportedKeys());
  core::HotKeyConfig::instance().setManager(&manager);

  const hot_keys::RegisterResult accepted = await(SettingMethods::register_(
      QStringLiteral("toNextTab"), KeyCode::keyN, KeyModifiers{KeyModifier::control, KeyModifier::shift}));
  EXPECT_TRUE(accepted.isSuccess());
  const std::optional<HotKey> read = await(SettingMethods::getHotKey(QStringLiteral("toNextTab")));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keyCode(), KeyCode::keyN);
  EXPECT_FALSE(await(SettingMethods::getHotKey(QStringLiteral("tradeBuy"))).has_value());

  // Taken by another action: the repeat comes back with the holder.
  const hot_keys::RegisterResult taken = await(
      SettingMethods::register_(QStringLiteral("toPreTab"), KeyCode::keyN, KeyModifiers{KeyModifier::control, KeyModifier::shift}));
  ASSERT_TRUE(taken.isFailure());
  EXPECT_EQ(taken.type(), hot_keys::FailedType::repeat);
  ASSERT_TRUE(taken.repeatedHotKey());
  EXPECT_EQ(taken.repeatedHotKey()->id(), QStringLiteral("toNextTab"));

  // The desktop refuses the system-wide grab: the main window's call fails,
  // and the sender reads a failure without a holder instead of throwing.
  platform.failing.insert(QStringLiteral("showOrHide"));
  hot_keys::RegisterResult refused = hot_keys::RegisterResult::success();
  EXPECT_NO_THROW(refused = await(SettingMethods::register_(QStringLiteral("showOrHide"), KeyCode::digit2,
                                                            KeyModifiers{KeyModifier::control, KeyModifier::alt})));
  EXPECT_TRUE(refused.isFailure());
  EXPECT_FALSE(refused.repeatedHotKey());
  EXPECT_FALSE(manager.getHotKey(QStringLiteral("showOrHide")).has_value());

  platform.failing.clear();
  // Reset: the main window answers, every binding is a default again.
  EXPECT_EQ(await(SettingMethods::resetAllHotKey()), Json(true));
  EXPECT_EQ(manager.getHotKey(QStringLiteral("toNextTab"))->keyCode(), KeyCode::arrowDown);
}

}  // namespace
}  // namespace qorvi::module::main
