// The order book rendered in both themes: the side-by-side book with rights
// (bid-share bar, level badges, prices) and under the upgrade guide, the
// stacked book at forty levels, and the depth popover over its window.
#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "handicap_hot_keys.h"
#include "app/module/utils/handicap/handicap_permission_guide.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/quotes/widgets/level_widget.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/table/grid_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QElapsedTimer>
#include <QPainter>
#include <QVBoxLayout>

using namespace qorvi;
using namespace qorvi::module::handicap;
using profile::Level;

namespace {

quote::OrderModel book(int levels) {
  quote::OrderModel b;
  for (int i = 0; i < levels; ++i) {
    b.bidList.push_back({300.0 - 0.2 * (i + 1), 300, 3});
    b.askList.push_back({300.0 + 0.2 * (i + 1), 100, 2});
  }
  return b;
}

bool closeTo(QColor a, QColor b, int tolerance = 2) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QImage shot(QWidget& w) {
  qorvi::test::drainEvents();
  return w.grab().toImage();
}

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

// A plain list stand-in: one colour, changed from outside.
class Swatch final : public QWidget {
public:
  QColor color = Qt::red;

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color); }
};

// Runs the event loop for `ms`, as an idle window would.
void idle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

// The guide's picture is blurred again only when what it shows changed: not
// while idle, nor for repaints of the guide, its veil, a sibling or the window.
TEST(HandicapRenderTest, GuideBlursAgainOnlyWhenTheChildChanged) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* swatch = new Swatch;
  auto* guide = new HandicapPermissionGuide(swatch, {true, &HandicapPermissionGuide::highLevelText, 0.5, 2, 2});
  auto* sibling = new QWidget;
  sibling->setMinimumHeight(40);
  column->addWidget(guide);
  column->addWidget(sibling);
  window.resize(200, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return guide->blurCount() > 0; }, 2000));
  idle(100);
  const int first = guide->blurCount();
  EXPECT_EQ(first, 1);
  const QPoint centre = guide->rect().center();
  const QColor redVeiled = guide->grab().toImage().pixelColor(centre);

  idle(300);
  guide->repaint();
  guide->content()->repaint();
  sibling->repaint();
  window.repaint();
  window.update();
  idle(100);
  EXPECT_EQ(guide->blurCount(), first);

  // New content: one blur, and the veil shows it.
  swatch->color = Qt::blue;
  swatch->update();
  idle(100);
  EXPECT_EQ(guide->blurCount(), first + 1);
  const QColor blueVeiled = guide->grab().toImage().pixelColor(centre);
  EXPECT_NE(blueVeiled, redVeiled);
  EXPECT_GT(blueVeiled.blue(), blueVeiled.red());

  // A new size: one blur.
  window.resize(240, 260);
  idle(100);
  EXPECT_EQ(guide->blurCount(), first + 2);
  idle(200);
  EXPECT_EQ(guide->blurCount(), first + 2);
}

TEST(HandicapRenderTest, SideBySideBookWithRightsAndUnderTheGuide) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const auto [ask, bid] = HadicapLevelHeader::colors(t);
    HandicapLevel live({QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::five, true, {}});
    live.resize(420, 200);
    live.show();
    live.applyPush(book(5));
    const QImage image = shot(live);
    // The bar: three quarters bid, the rest ask.
    EXPECT_TRUE(closeTo(image.pixelColor(4, 10), bid));
    EXPECT_TRUE(closeTo(image.pixelColor(415, 10), ask));
    EXPECT_DOUBLE_EQ(live.header()->ratio(), 0.75);
    // The first row's badge in the middle, in the kind's grey.
    const auto& ls = t.styles().handicapLevel;
    const QColor badge = t.isLight() ? ls.pairBadgeLight : ls.pairBadgeDark;
    const QRectF badgeCell = live.pairList()->cellRect(0, 3);
    const QPoint inList = live.pairList()->viewport()->mapTo(&live, badgeCell.center().toPoint() + QPoint(-5, -5));
    EXPECT_TRUE(closeTo(image.pixelColor(inList), badge, 8));

    HandicapLevel guided({QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::ten, false, {}});
    guided.resize(420, 300);
    guided.show();
    const QImage veiled = shot(guided);
    ASSERT_EQ(guided.guides().size(), 2);
    EXPECT_GT(guided.guides()[1]->blurCount(), 0);
    // The button's border is drawn over the veil in the primary colour.
    const QWidget* content = guided.guides()[1]->content();
    ASSERT_NE(content, nullptr);
    bool sawPrimary = false;
    const QColor primary = t.styles().handicapGuide.buttonBorderColor;
    for (int y = 0; y < veiled.height() && !sawPrimary; ++y) {
      for (int x = 150; x < 270 && !sawPrimary; ++x) sawPrimary = closeTo(veiled.pixelColor(x, y), primary, 30);
    }
    EXPECT_TRUE(sawPrimary);
  }
}

TEST(HandicapRenderTest, StackedBookAtFortyLevels) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    HandicapLevel view({QStringLiteral("00700.HK"), core::HandicapType::verticalTrade, Level::fourty, true, {}});
    view.resize(300, 600);
    view.show();
    view.applyPush(book(40));
    const QImage image = shot(view);
    ASSERT_EQ(view.askList()->model()->rowCount(), 40);
    // Scrolled so that level 1 sits next to the bar.
    EXPECT_EQ(view.askList()->verticalOffset(), view.askList()->maxVerticalOffset());
    const QPoint header = view.header()->mapTo(&view, QPoint(2, view.header()->height() / 2));
    EXPECT_TRUE(closeTo(image.pixelColor(header), HadicapLevelHeader::colors(t).second));
    EXPECT_EQ(view.header()->height(), 16);
  }
}

TEST(HandicapRenderTest, DepthPopoverOpensInTheWindowsOverlayBelowTheBadge) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    // A window as the application makes them: the page inside its overlay host.
    overlay::OverlayHost host;
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, t.color().contentBackground);
    page->setPalette(palette);
    host.setContent(page);
    std::vector<Level> chosen;
    auto* depth = new LevelSwitch(Level::ten, levelsUpTo(Level::ten), [&](Level l) { chosen.push_back(l); }, page);
    depth->setGeometry(120, 40, 16, 16);
    auto* single = new LevelSwitch(Level::one, levelsUpTo(Level::one), {}, page);
    single->setGeometry(220, 40, 16, 16);
    host.resize(400, 320);
    host.show();
    qorvi::test::drainEvents();

    // One depth: nothing opens.
    single->popover()->open();
    qorvi::test::drainEvents();
    EXPECT_FALSE(single->popover()->isOpen());

    depth->popover()->open();
    ASSERT_TRUE(depth->popover()->isOpen());
    auto* list = host.findChild<module::quotes::LevelPopover*>();
    ASSERT_NE(list, nullptr);
    QTest::qWait(350);  // the fade in
    const QImage image = shot(host);
    const QRect body(list->mapTo(&host, QPoint(0, 0)), list->size());
    // Below the badge, inside the window, on the popover's own background.
    EXPECT_GE(body.top(), depth->mapTo(&host, QPoint(0, depth->height())).y());
    EXPECT_TRUE(host.rect().contains(body));
    EXPECT_TRUE(closeTo(image.pixelColor(body.left() + 3, body.center().y()), t.color().panelBackground, 6));
    // The shadow falls under the body onto the page.
    const QColor under = image.pixelColor(body.center().x(), body.bottom() + 5);
    const QColor pageColor = image.pixelColor(5, image.height() - 5);
    EXPECT_LT(under.lightness(), pageColor.lightness());
    // A choice reaches the owner and closes the popover.
    list->choose(Level::five);
    EXPECT_EQ(chosen, (std::vector<Level>{Level::five}));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !depth->popover()->isOpen(); }, 2000));
  }
}
