#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/layout/general_app_bar.h"
#include "app/widgets/layout/general_list_tile.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "navigator/navigator.h"
#include "support/test_support.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using navigator::Navigator;
using navigator::Route;
using navigator::RouteSettings;
using std::chrono::milliseconds;

TEST(GeneralScaffold, BarPartsFollowTheOptions) {
  GeneralScaffold bare(new QLabel, {.showBack = false});
  EXPECT_EQ(bare.titleWidget(), nullptr);
  EXPECT_EQ(bare.backButton(), nullptr);
  ASSERT_NE(bare.appBar(), nullptr);
  EXPECT_EQ(bare.appBar()->height(), 44);
  EXPECT_EQ(bare.backgroundNow(), theme::AppTheme::of(&bare).color().background);

  GeneralScaffold titled(new QLabel, {.title = QStringLiteral("<b>设置</b>")});
  ASSERT_NE(titled.titleWidget(), nullptr);
  EXPECT_NE(titled.backButton(), nullptr);

  GeneralScaffold noBar(new QLabel, {.title = QStringLiteral("x"), .showAppBar = false});
  EXPECT_EQ(noBar.appBar(), nullptr);
}

// A navigator with two pages; the top one holds `build`'s widget.
class PageFrames : public testing::Test {
protected:
  Navigator nav;
  QWidget* top = nullptr;

  void push(std::function<QWidget*(QWidget*)> build) {
    (void)nav.push(Route::page(RouteSettings{QStringLiteral("/"), {}},
                               [](QWidget* parent, const RouteSettings&) { return new QLabel(parent); },
                               navigator::TransitionType::none));
    (void)nav.push(Route::page(RouteSettings{QStringLiteral("page"), {}},
                               [this, build](QWidget* parent, const RouteSettings&) { return top = build(parent); },
                               navigator::TransitionType::none));
    nav.resize(400, 300);
    nav.show();
  }
};

TEST_F(PageFrames, BackWithoutCallbackLeavesThePage) {
  GeneralScaffold* scaffold = nullptr;
  push([&](QWidget* parent) {
    scaffold = new GeneralScaffold(new QLabel, {.title = QStringLiteral("设置")});
    scaffold->setParent(parent);
    return scaffold;
  });
  ASSERT_EQ(nav.routes().size(), 2u);
  test::sendClick(scaffold->backButton(), QPointF(20, 20));
  EXPECT_EQ(nav.routes().size(), 1u);
}

TEST_F(PageFrames, BackWithCallbackRunsOnlyTheCallback) {
  GeneralScaffold* scaffold = nullptr;
  int backs = 0;
  push([&](QWidget* parent) {
    scaffold = new GeneralScaffold(new QLabel, {.onBack = [&] { ++backs; }});
    scaffold->setParent(parent);
    return scaffold;
  });
  test::sendClick(scaffold->backButton(), QPointF(20, 20));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(nav.routes().size(), 2u);
}

TEST_F(PageFrames, CloseButtonShowsItsXOnlyUnderThePointerAndLeavesThePage) {
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime(time);
  MacosCloseButton* close = nullptr;
  push([&](QWidget* parent) {
    auto* page = new QWidget(parent);
    close = new MacosCloseButton({}, page);
    return page;
  });
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->size(), QSize(14, 14));
  EXPECT_EQ(close->glyphColor(), close->currentFill());  // the x is invisible at rest
  EXPECT_FALSE(close->testAttribute(Qt::WA_SetCursor));

  test::sendEnter(close);
  EXPECT_EQ(close->glyphColor(), QColor(Qt::black));
  EXPECT_EQ(close->targetFill(), QColor::fromRgba(0xFFD32F2F));
  EXPECT_TRUE(close->isAnimating());
  const auto interval = frame::FrameClock::of(close).interval();
  for (int i = 0; i * interval.count() < 140; ++i) time.advance(interval);
  EXPECT_EQ(close->currentFill(), QColor::fromRgba(0xFFD32F2F));  // 100 ms ease
  EXPECT_FALSE(close->isAnimating());

  test::sendPress(close, QPointF(7, 7));
  EXPECT_EQ(close->glyphColor(), QColor::fromRgba(0xFFF0F0F0));
  test::sendRelease(close, QPointF(7, 7));
  ASSERT_TRUE(test::waitUntil([&] { return nav.routes().size() == 1u; }));
}

TEST(MacosCloseButton, ACallbackReplacesLeavingThePage) {
  int pressed = 0;
  MacosCloseButton close([&] { ++pressed; });
  test::sendClick(&close, QPointF(7, 7));
  ASSERT_TRUE(test::waitUntil([&] { return pressed == 1; }));
  EXPECT_FALSE(close.isHovered());
}

TEST(GeneralListTile, DividerIndentedOverTheBottomEdge) {
  int taps = 0;
  GeneralListTile tile(new QLabel(QStringLiteral("关于我们")), {.height = 52, .onTap = [&] { ++taps; }});
  tile.resize(375, 52);
  EXPECT_EQ(tile.height(), 52);
  EXPECT_EQ(tile.dividerRect(), QRectF(16, 51.5, 375 - 32, 0.5));
  EXPECT_EQ(tile.backgroundNow(), theme::AppTheme::of(&tile).color().contentBackground);
  test::sendClick(&tile, QPointF(100, 20));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tile.cursor().shape(), Qt::PointingHandCursor);

  GeneralListTile plain(new QLabel, {.showDivider = false});
  EXPECT_TRUE(plain.dividerRect().isNull());
  EXPECT_FALSE(plain.testAttribute(Qt::WA_SetCursor));
}

TEST(GeneralAppBar, PaletteOrBlackOnWhite) {
  int backs = 0;
  GeneralAppBar themed([&] { ++backs; }, {});
  EXPECT_EQ(themed.height(), 44);
  EXPECT_EQ(themed.foregroundNow(), theme::AppTheme::of(&themed).color().primaryText);
  ASSERT_NE(themed.backButton(), nullptr);
  test::sendClick(themed.backButton(), QPointF(20, 20));
  EXPECT_EQ(backs, 1);
  GeneralAppBar plain({}, {.usePalette = false, .hasBack = false});
  EXPECT_EQ(plain.foregroundNow(), QColor(Qt::black));
  EXPECT_EQ(plain.backgroundNow(), QColor(Qt::white));
  EXPECT_EQ(plain.backButton(), nullptr);
}

}  // namespace
}  // namespace qorvi::ui
