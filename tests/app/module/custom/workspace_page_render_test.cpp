// How the workspace page paints, in both themes: the tab bar with a locked
// selected tab, a hovered tab and the tool icons, the lock tip, the toolbox, a canvas with
// the watermark and one with the grid, and the card window's title-row lock.
#include "app/module/custom/pages/custom_content_page.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/pages/custom_tab_item.h"
#include "app/module/custom/pages/custom_top_bar.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/pages/locked_tips.h"
#include "app/module/custom/pages/tool_box.h"
#include "app/module/custom/window/cc_window_info.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "overlay_fixture.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using providers::custom::CustomManager;

bool pageNear(const QColor& a, const QColor& b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int pageInk(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!pageNear(image.pixelColor(x, y), background, 24)) ++ink;
    }
  }
  return ink;
}

void loadTabs() {
  Json tabs = Json::array();
  tabs.push_back(Json{{"tabInfo", Json{{"id", 201}, {"name", "locked"}, {"ccLayoutConfig", Json{{"isLocked", true}}}}},
                      {"tabConfigs", Json::array()}});
  tabs.push_back(Json{{"tabInfo", Json{{"id", 202}, {"name", "other"}}}, {"tabConfigs", Json::array()}});
  const Json doc{{"tabList", tabs}, {"templateList", Json::array()}};
  CustomManager::shared().onDataShared(Json{{"data", json::dump(doc)}, {"showGridBg", false}});
  CustomManager::shared().updateSelectTabId(201);
}

class WorkspacePageRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = GetParam() ? &theme::pcLightTheme() : &theme::pcDarkTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(&f.host).provide(appTheme.get());
    f.host.resize(1200, 700);
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    loadTabs();
  }
  void TearDown() override { hot_keys::HotKeysManager::setInstance(nullptr); }
  hot_keys::test::FakeHotKeysPlatform platform;
  const theme::Styles& styles() const { return appTheme->styles(); }
  QImage grab() { return f.host.grab().toImage(); }
  QRect boxOf(const QWidget* w) const { return QRect(w->mapTo(&f.host, QPoint(0, 0)), w->size()); }
  void settle() {
    f.time.advance(std::chrono::milliseconds(50));
    overlay::test::OverlayFixture::flush();
  }

  overlay::test::OverlayFixture f{QSize(1200, 700)};
  std::unique_ptr<theme::AppTheme> appTheme;
};

TEST_P(WorkspacePageRender, TabBarToolbarToolboxAndCanvas) {
  auto* column = new QVBoxLayout(f.page);
  column->setContentsMargins(0, 0, 0, 0);
  auto* container = new CustomPageContainer(f.page);
  column->addWidget(container);
  settle();
  CustomViewModel* vm = container->viewModel();
  CustomPage* page = container->page();
  ASSERT_TRUE(vm && page);
  ASSERT_TRUE(vm->selectedTab());
  vm->_toggleToolBox();
  settle();
  const QImage image = grab();
  const auto& bar = styles().workspaceTabBar;
  CustomTabItem* locked = page->topBar()->strip()->itemOf(201);
  CustomTabItem* other = page->topBar()->strip()->itemOf(202);
  ASSERT_TRUE(locked && other);
  const QRect l = boxOf(locked);
  const QRect o = boxOf(other);
  // The selected tab on the panel colour, the other on the bar's; the lock in the highlight colour.
  EXPECT_TRUE(pageNear(image.pixelColor(l.left() + 4, l.top() + 2), bar.selectedBackground));
  EXPECT_TRUE(pageNear(image.pixelColor(o.left() + 4, o.top() + 2), bar.background));
  const QRect lock = locked->lockRect().toRect().translated(l.topLeft());
  EXPECT_GT(pageInk(image, lock, bar.selectedBackground), 10);
  // The name and the close glyph of the selected tab.
  EXPECT_GT(pageInk(image, locked->closeRect().toRect().translated(l.topLeft()), bar.selectedBackground), 3);
  EXPECT_EQ(pageInk(image, other->closeRect().toRect().translated(o.topLeft()), bar.background), 0);
  // "+" after the last tab.
  const QRect add = page->topBar()->strip()->addRect().toRect().translated(boxOf(page->topBar()->strip()).topLeft());
  EXPECT_GT(pageInk(image, add, bar.background), 6);
  // Tool icons: the lock icon is drawn in the highlight colour (the tab is locked).
  QWidget* tools = page->topBar()->toolArea();
  ASSERT_NE(tools, nullptr);
  EXPECT_GT(pageInk(image, boxOf(tools), bar.background), 40);
  // The toolbox: its panel colour at its header, its title inked.
  FloatingView* box = page->toolBox();
  ASSERT_NE(box, nullptr);
  const QRect panel = boxOf(box);
  EXPECT_EQ(panel.size(), QSize(336, 328));
  EXPECT_TRUE(pageNear(image.pixelColor(panel.left() + 20, panel.top() + 20), styles().toolBox.background));
  EXPECT_GT(pageInk(image, QRect(panel.left() + 120, panel.top() + 8, 96, 24), styles().toolBox.background), 10);
  // The canvas: its background and the watermark in the middle, no grid line at x = 42.
  CustomContentContainer* content = page->contentOf(201);
  ASSERT_NE(content, nullptr);
  const QRect canvas = boxOf(content);
  const QColor background = styles().workspaceContent.background;
  EXPECT_TRUE(pageNear(image.pixelColor(canvas.left() + 5, canvas.bottom() - 5), background));
  // The watermark is faint (10 %): any pixel off the background counts.
  int faint = 0;
  for (int y = canvas.center().y() - 28; y < canvas.center().y() + 28; ++y) {
    for (int x = canvas.center().x() - 28; x < canvas.center().x() + 28; ++x) faint += image.pixelColor(x, y) != background;
  }
  EXPECT_GT(faint, 20);
  EXPECT_TRUE(pageNear(image.pixelColor(canvas.left() + 42, canvas.bottom() - 5), background));
  // Grid on: lines, no watermark.
  CustomManager::shared().toggleGridBg();
  settle();
  const QImage grid = grab();
  EXPECT_FALSE(pageNear(grid.pixelColor(canvas.left() + 42, canvas.bottom() - 5), background, 0));
  EXPECT_EQ(pageInk(grid, QRect(canvas.center() - QPoint(10, 10), QSize(8, 8)), background), 0);
  CustomManager::shared().toggleGridBg();
  settle();

  // The pointer over the other tab: the hover tint over the bar's colour, and
  // its close glyph.
  other = page->topBar()->strip()->itemOf(202);
  ASSERT_NE(other, nullptr);
  f.move(boxOf(content).center());  // the pointer may be there already from another run
  settle();
  f.move(boxOf(other).center());
  settle();
  ASSERT_TRUE(other->underMouse());
  const QImage hovered = grab();
  QColor tinted = bar.background;
  const QColor tint = bar.hoverTint;
  const auto mix = [&](int base, int over) { return qRound(base + (over - base) * tint.alphaF()); };
  tinted.setRgb(mix(tinted.red(), tint.red()), mix(tinted.green(), tint.green()), mix(tinted.blue(), tint.blue()));
  EXPECT_FALSE(pageNear(bar.background, tinted, 2)) << "the tint shows";
  EXPECT_TRUE(pageNear(hovered.pixelColor(o.left() + 4, o.top() + 2), tinted));
  EXPECT_GT(pageInk(hovered, other->closeRect().toRect().translated(o.topLeft()), tinted), 3);
}

TEST_P(WorkspacePageRender, LockTipAndTheCardWindowTitleLock) {
  auto info = CCWindowInfo::fromArguments(Json{{"tabId", 201}, {"windowTitle", "locked"}, {"isLocked", true}});
  QWidget* lock = info->titleRowWidget(f.page);
  ASSERT_NE(lock, nullptr);
  lock->move(700, 10);
  lock->show();
  EXPECT_EQ(CCWindowInfo::fromArguments(Json{{"tabId", 201}})->titleRowWidget(f.page), nullptr);
  settle();
  const QImage plain = grab();
  EXPECT_GT(pageInk(plain, boxOf(lock), plain.pixelColor(690, 5)), 10);
  info->tipsController().showTipsCenter(QStringLiteral("当前布局已锁定，请关闭独立窗口后在应用内进行解锁"));
  settle();
  auto* tip = f.host.findChild<LockTipView*>();
  ASSERT_NE(tip, nullptr);
  const QImage image = grab();
  const QRect box = QRect(tip->mapTo(&f.host, tip->tipRect().topLeft().toPoint()), tip->tipRect().size().toSize());
  EXPECT_EQ(box.left(), 700 - 100);
  const auto& s = styles().lockTip;
  EXPECT_TRUE(pageNear(image.pixelColor(box.left() + 6, box.top() + 6), s.background));
  // "我知道了" on its coloured box at the bottom right.
  const QPoint button(box.right() - 24 - 4, box.bottom() - 16 - 4);
  EXPECT_TRUE(pageNear(image.pixelColor(button), s.buttonBg, 8));
  EXPECT_GT(pageInk(image, QRect(box.left() + 24, box.top() + 16, 20, 20), s.background), 6);
}

INSTANTIATE_TEST_SUITE_P(Themes, WorkspacePageRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::custom
