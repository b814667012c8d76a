#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"

#include "app/core/window/main_engine_fixture.h"
#include "app/core/window/w_method.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app/widgets/overlay/overlay_fixture.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

struct Opened {
  int activity = 0, permission = 0, userInfo = 0;

  TitleBarActions actions() {
    TitleBarActions a;
    a.openActivity = [this](QWidget*) { ++activity; };
    a.openPermission = [this](QWidget*) { ++permission; };
    a.openUserInfo = [this](QWidget*) { ++userInfo; };
    return a;
  }
};

TEST(TitleBarTest, TheSkinMenuMarksTheThemeInForce) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  Opened opened;
  TitleBarContainer bar(opened.actions());
  const auto& items = bar.skinMenu().items();
  ASSERT_EQ(items.size(), 2u);
  const bool light = theme::AppTheme::of(&bar).isLight();
  EXPECT_EQ(items[0].isSelect, light);
  EXPECT_EQ(items[1].isSelect, !light);
  EXPECT_TRUE(items[0].willCloseDialog);
}

TEST(TitleBarTest, ASkinChoiceAppliesHerePostsToTheSubWindowsOnlyAndIsPostedAgainWhenMarked) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  window::wtest::MainEngine::instance();
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  std::vector<std::pair<Json, bool>> posted;
  theme::ThemeWindowEvents::setPoster([&](window::WEvent event, bool toMain) -> QCoro::Task<void> {
    posted.emplace_back(event.data, toMain);
    co_return;
  });
  {
    QWidget host;
    state::ProviderScope::of(&host).provide(&appTheme);
    Opened opened;
    auto* bar = new TitleBarContainer(opened.actions(), &host);
    EXPECT_TRUE(bar->skinMenu().items()[0].isSelect);  // no type chosen: the default, light

    bar->_changeSkin(theme::pcDarkTheme());
    test::drainEvents();
    EXPECT_FALSE(appTheme.isLight());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, (Json{{"isDark", true}}));
    EXPECT_FALSE(posted[0].second);  // not to the main window itself
    EXPECT_TRUE(bar->skinMenu().items()[1].isSelect);

    bar->_changeSkin(theme::pcDarkTheme());
    test::drainEvents();
    EXPECT_EQ(posted.size(), 2u);
  }
  theme::ThemeWindowEvents::setPoster(nullptr);
}

TEST(TitleBarTest, ADoubleClickOnAnEntryOpensOnceAndNeverReachesTheStrip) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  Opened opened;
  QWidget strip;
  int stripDoubleClicks = 0;
  struct Strip : QWidget {
    int* count;
    void mouseDoubleClickEvent(QMouseEvent*) override { ++*count; }
  };
  auto* outer = new Strip;
  outer->count = &stripDoubleClicks;
  auto* bar = new TitleBarContainer(opened.actions(), outer);
  outer->resize(900, 40);
  bar->resize(900, 40);
  outer->show();
  QWidget* activity = bar->findChild<QWidget*>(QStringLiteral("activityEntry"));
  ASSERT_NE(activity, nullptr);
  // What the window system sends for a double click.
  const QPoint at = activity->rect().center();
  QTest::mousePress(activity, Qt::LeftButton, {}, at);
  QTest::mouseRelease(activity, Qt::LeftButton, {}, at);
  QTest::mouseDClick(activity, Qt::LeftButton, {}, at);
  QTest::mouseRelease(activity, Qt::LeftButton, {}, at);
  EXPECT_EQ(opened.activity, 1);
  EXPECT_EQ(stripDoubleClicks, 0);

  QWidget* permission = bar->findChild<QWidget*>(QStringLiteral("permissionEntry"));
  QTest::mouseClick(permission, Qt::LeftButton, {}, permission->rect().center());
  EXPECT_EQ(opened.permission, 1);
}

TEST(TitleBarTest, AClickOnTheSkinEntryOpensItsMenu) {
  overlay::test::OverlayFixture fixture(QSize(900, 300));
  Opened opened;
  auto* bar = new TitleBarContainer(opened.actions(), fixture.page);
  bar->resize(900, 40);
  bar->show();
  QWidget* skin = bar->findChild<QWidget*>(QStringLiteral("skinEntry"));
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(overlay::PopoverOverlayUtil::currentEntry(), nullptr);
  fixture.click(skin->mapTo(&fixture.host, skin->rect().center()));
  overlay::test::OverlayFixture::flush();
  EXPECT_NE(overlay::PopoverOverlayUtil::currentEntry(), nullptr);
}

TEST(TitleBarTest, AnAvatarAddressLosesItsNullsAndNoneShowsThePlaceholder) {
  TitleBarAvatar avatar({});
  avatar.setAddress(QStringLiteral("null"));
  EXPECT_TRUE(avatar.address().isEmpty());
  EXPECT_FALSE(avatar.showsPicture());
  avatar.setAddress(QStringLiteral("https://127.0.0.1:1/nullavatar.png"));
  EXPECT_EQ(avatar.address(), QStringLiteral("https://127.0.0.1:1/avatar.png"));
}

TEST(TitleBarTest, AvatarTapsAreThrottled) {
  int taps = 0;
  TitleBarAvatar avatar([&] { ++taps; });
  avatar.show();
  QTest::mouseClick(&avatar, Qt::LeftButton, {}, QPoint(12, 12));
  QTest::mouseClick(&avatar, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace qorvi::module::main
