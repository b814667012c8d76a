// Theme changes across windows: a local change applies here and posts once;
// a received event applies without posting; bad data changes nothing.
#include "app/core/window/common_event_handler.h"
#include "app/core/window/main_engine_fixture.h"
#include "app/providers/theme/theme_window_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::theme;
using window::CommonEventHandler;
using window::WEvent;

struct Posted {
  WEvent event;
  bool toMainWindow;
};

class ThemeWindowEventsTest : public testing::Test {
protected:
  void SetUp() override {
    window::wtest::MainEngine::instance();
    AppTheme::Options o;
    o.defaultThemeType = &pcLightTheme();
    o.defaultLightTheme = &pcLightTheme();
    o.defaultDarkTheme = &pcDarkTheme();
    o.applyToApplication = false;
    theme = std::make_unique<AppTheme>(std::move(o));
    ThemeWindowEvents::install(*theme);
    ThemeWindowEvents::setPoster([this](WEvent event, bool toMain) -> QCoro::Task<void> {
      posted.push_back({std::move(event), toMain});
      co_return;
    });
    theme->listen(&context, [this] { ++notified; });
  }
  void TearDown() override {
    ThemeWindowEvents::setPoster(nullptr);
    ThemeWindowEvents::setBeforeThemeApply(nullptr);
    ThemeWindowEvents::uninstall();
  }

  void receive(const QString& name, Json data) {
    CommonEventHandler handler;
    window::wtest::await(handler.onEvent(WEvent{name, CommonEventHandler::kGroup, std::move(data)}));
  }

  std::unique_ptr<AppTheme> theme;
  std::vector<Posted> posted;
  QObject context;
  int notified = 0;
};

TEST_F(ThemeWindowEventsTest, LocalChangesApplyHereAndPostOnce) {
  window::wtest::await(ThemeWindowEvents::changeTheme(*theme, pcDarkTheme()));
  EXPECT_EQ(&theme->themeType(), &pcDarkTheme());
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].event.name, QStringLiteral("theme_update"));
  EXPECT_EQ(posted[0].event.group, QStringLiteral("common"));
  EXPECT_EQ(posted[0].event.data, (Json{{"isDark", true}}));
  // From the main window, only the sub-windows need telling.
  EXPECT_FALSE(posted[0].toMainWindow);

  window::wtest::await(ThemeWindowEvents::changeRaiseFallReverse(*theme, true));
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1].event.name, QStringLiteral("raise_fall_color_update"));
  EXPECT_EQ(posted[1].event.data, (Json{{"reverse", true}}));
  EXPECT_TRUE(theme->color().reverse);

  window::wtest::await(ThemeWindowEvents::toggleSkin(*theme));
  EXPECT_EQ(&theme->themeType(), &pcLightTheme());
  EXPECT_EQ(posted.back().event.data, (Json{{"isDark", false}}));
  EXPECT_EQ(notified, 3);
}

TEST_F(ThemeWindowEventsTest, ReceiptAppliesWithoutPosting) {
  // The overlays go while the old theme is still in force.
  std::vector<const ThemeType*> dismissedUnder;
  ThemeWindowEvents::setBeforeThemeApply([&] { dismissedUnder.push_back(&theme->themeType()); });
  receive(QStringLiteral("theme_update"), Json{{"isDark", true}});
  EXPECT_EQ(&theme->themeType(), &pcDarkTheme());
  EXPECT_EQ(dismissedUnder, std::vector<const ThemeType*>{&pcLightTheme()});
  receive(QStringLiteral("raise_fall_color_update"), Json{{"reverse", true}});
  EXPECT_TRUE(theme->color().reverse);
  // The sender's own echo changes nothing and tells nobody.
  receive(QStringLiteral("theme_update"), Json{{"isDark", true}});
  receive(QStringLiteral("raise_fall_color_update"), Json{{"reverse", true}});
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(posted.empty());
}

TEST_F(ThemeWindowEventsTest, UnusableDataChangesNothing) {
  for (const Json& data : {Json(""), Json{{"isDark", "true"}}, Json{{"isDark", 1}}, Json::object(), Json()}) {
    receive(QStringLiteral("theme_update"), data);
  }
  for (const Json& data : {Json(""), Json{{"reverse", nullptr}}, Json::array({true})}) {
    receive(QStringLiteral("raise_fall_color_update"), data);
  }
  EXPECT_EQ(&theme->themeType(), &pcLightTheme());
  EXPECT_FALSE(theme->color().reverse);
  EXPECT_EQ(notified, 0);
}

TEST_F(ThemeWindowEventsTest, AnEventPostedThroughTheWindowRuntimeArrives) {
  ThemeWindowEvents::setPoster(nullptr);
  // As a sub-window posts it: to every window, the main window included.
  window::wtest::await(window::WindowManager::instance().postEvent(
      WEvent{QStringLiteral("theme_update"), CommonEventHandler::kGroup, Json{{"isDark", true}}}, true));
  ASSERT_TRUE(test::waitUntil([&] { return &theme->themeType() == &pcDarkTheme(); }));
  EXPECT_EQ(notified, 1);
}

}  // namespace
