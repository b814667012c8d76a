#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"

#include "app/widgets/menu/menu_dialog_container.h"
#include "app_theme/app_theme.h"
#include "error_guard/error_guard.h"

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
