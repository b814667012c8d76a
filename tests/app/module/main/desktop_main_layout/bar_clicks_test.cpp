// What the title and bottom bars record, read back from the statistics
// manager's store: one record per press, with the page, element and value
// the usage reports expect.
#include "app/module/main/click_records.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/market_info_widget.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/time_container.h"
#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"
#include "app/core/window/w_method.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

struct Record {
  std::string key, page, value;
  bool operator==(const Record&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << r.key << " " << r.page << " \"" << r.value << "\"";
  }
};

std::string textOf(const Json& detail, const char* name) {
  const auto it = detail.find(name);
  return it != detail.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<Record> recordsOf(const test::ClickRecords& records) {
  std::vector<Record> out;
  for (const Json& detail : records.clicks()) {
    out.push_back({textOf(detail, "key"), textOf(detail, "page"), textOf(detail, "description")});
  }
  return out;
}

void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class BarClicksTest : public testing::Test {
protected:
  void SetUp() override { ErrorGuard::instance().setWindowFlag(QStringLiteral("main")); }

  test::ClickRecords records;
};

TEST_F(BarClicksTest, TitleBarPressesAreRecordedOnceEach) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  // The skin goes to no sub-window here.
  theme::ThemeWindowEvents::setPoster([](window::WEvent, bool) -> QCoro::Task<void> { co_return; });
  struct Unset {
    ~Unset() { theme::ThemeWindowEvents::setPoster(nullptr); }
  } unset;
  QWidget host;
  state::ProviderScope::of(&host).provide(&appTheme);
  TitleBarActions none;  // the windows themselves are tested on their own
  auto* bar = new TitleBarContainer(none, &host);
  host.resize(900, 40);
  bar->resize(900, 40);
  host.show();

  QWidget* activity = bar->findChild<QWidget*>(QStringLiteral("activityEntry"));
  click(activity);
  // A double click is one press.
  const QPoint at = activity->rect().center();
  QTest::mousePress(activity, Qt::LeftButton, {}, at);
  QTest::mouseRelease(activity, Qt::LeftButton, {}, at);
  QTest::mouseDClick(activity, Qt::LeftButton, {}, at);
  QTest::mouseRelease(activity, Qt::LeftButton, {}, at);
  click(bar->findChild<QWidget*>(QStringLiteral("permissionEntry")));
  click(&bar->avatar());
  // The menu's items are copied first: a choice rebuilds them.
  const std::vector<menu::DTMenuItem> skins = bar->skinMenu().items();
  skins[1].onItemTap();
  qorvi::test::drainEvents();
  skins[0].onItemTap();
  qorvi::test::drainEvents();

  const std::string page = "main/title_bar";
  EXPECT_EQ(recordsOf(records), (std::vector<Record>{
                                    {"clickTitleBarActivity", page, ""},
                                    {"clickTitleBarActivity", page, ""},
                                    {"clickTitleBarPermission", page, ""},
                                    {"clickTitleBarAvatar", page, ""},
                                    {"clickTitleBarSkin", page, "dark"},
                                    {"clickTitleBarSkin", page, "white"},
                                }));
}

TEST_F(BarClicksTest, BottomBarChoicesAreRecordedWithTheirValues) {
  clock::FakeClock clock;
  BottomBarContainer bar(&clock);
  bar.resize(1000, 32);
  bar.show();

  // The market menu of the row in view: cn, hk, us, then automatic rotation.
  const QList<MarketInfoWidget*> rows = bar.findChildren<MarketInfoWidget*>();
  ASSERT_FALSE(rows.isEmpty());
  const std::vector<menu::DTMenuItem> marketItems = rows.front()->menu().items();
  ASSERT_EQ(marketItems.size(), 4u);
  for (const auto& item : marketItems) item.onItemTap();

  auto* timeMenu = qobject_cast<menu::MenuDialogContainer*>(bar.time().parentWidget());
  ASSERT_NE(timeMenu, nullptr);
  const std::vector<menu::DTMenuItem> timeItems = timeMenu->items();
  ASSERT_EQ(timeItems.size(), 3u);
  for (const auto& item : timeItems) item.onItemTap();

  const std::string page = "main/self_select";
  EXPECT_EQ(recordsOf(records), (std::vector<Record>{
                                    {"clickBottomBarArea", page, "cn"},
                                    {"clickBottomBarArea", page, "hk"},
                                    {"clickBottomBarArea", page, "us"},
                                    {"clickBottomBarArea", page, "自动轮播"},
                                    {"clickBottomBarTimeArea", page, "Asia/Shanghai"},
                                    {"clickBottomBarTimeArea", page, "America/New_York"},
                                    {"clickBottomBarTimeArea", page, "America/Chicago"},
                                }));
}

}  // namespace
}  // namespace qorvi::module::main
