#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/botton_round.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/my_underline_tab_indicator.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

// Text is antialiased: its core pixels come within a few steps of the colour.
// A translucent text colour as it lands on an opaque background.
QColor over(const QColor& c, const QColor& background) {
  const double a = c.alphaF();
  return QColor::fromRgbF(float(c.redF() * a + background.redF() * (1 - a)), float(c.greenF() * a + background.greenF() * (1 - a)),
                          float(c.blueF() * a + background.blueF() * (1 - a)));
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 && std::abs(a.blue() - b.blue()) <= 12;
}

TEST(UnderlineIndicatorTest, TheLineIsCentredAndFixedWhateverTheTab) {
  struct Case {
    QRectF tab;
    QMarginsF insets;
    qreal width;
    qreal left, right;
  };
  const Case cases[] = {
      {{0, 0, 100, 40}, {}, 15, 42.5, 57.5},
      {{0, 0, 300, 40}, {}, 15, 142.5, 157.5},  // a long label changes nothing but the centre
      {{0, 0, 100, 40}, {10, 0, 0, 0}, 15, 47.5, 62.5},  // insets of 10 on the left: centre + 5
      {{50, 0, 100, 40}, {}, 30, 85, 115},
  };
  for (const Case& c : cases) {
    MyUnderlineTabIndicator ind{.borderSide = {Qt::red, 2}, .insets = {c.insets, false}, .width = c.width};
    const QRectF r = ind.indicatorRect(c.tab, Qt::LeftToRight);
    EXPECT_DOUBLE_EQ(r.left(), c.left) << c.tab.width();
    EXPECT_DOUBLE_EQ(r.right(), c.right);
    EXPECT_DOUBLE_EQ(r.top(), 38);
    EXPECT_DOUBLE_EQ(r.bottom(), 40);
    EXPECT_EQ(ind.clipPath(c.tab, Qt::LeftToRight).boundingRect(), r);
  }
}

TEST(UnderlineIndicatorTest, DirectionalInsetsFollowTheTextDirection) {
  MyUnderlineTabIndicator ind{.borderSide = {Qt::red, 2}, .insets = {{10, 0, 0, 0}, true}, .width = 15};
  const QRectF tab(0, 0, 100, 40);
  EXPECT_DOUBLE_EQ(ind.indicatorRect(tab, Qt::LeftToRight).center().x(), 55);
  EXPECT_DOUBLE_EQ(ind.indicatorRect(tab, Qt::RightToLeft).center().x(), 45);
}

TEST(UnderlineIndicatorTest, LerpKeepsTheDefaultWidthAndBlendsTheRest) {
  const MyUnderlineTabIndicator a{.borderSide = {QColor(0, 0, 0), 2}, .insets = {{0, 0, 0, 0}, false}, .width = 20};
  const MyUnderlineTabIndicator b{.borderSide = {QColor(200, 100, 0), 4}, .insets = {{10, 0, 0, 0}, false}, .width = 30};
  for (qreal t : {0.0, 0.25, 0.5, 1.0}) {
    const MyUnderlineTabIndicator m = MyUnderlineTabIndicator::lerp(a, b, t);
    EXPECT_DOUBLE_EQ(m.width, 15) << t;
    EXPECT_NEAR(m.borderSide.width, 2 + 2 * t, 1e-9);
    EXPECT_NEAR(m.insets.margins.left(), 10 * t, 1e-9);
  }
  EXPECT_EQ(MyUnderlineTabIndicator::lerp(a, b, 0.5).borderSide.color, QColor(100, 50, 0));
}

TEST(UnderlineIndicatorTest, PaintsAHalfThicknessShrunkLineWithRoundCaps) {
  QImage image(100, 40, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    MyUnderlineTabIndicator{.borderSide = {Qt::red, 2}, .insets = {}, .width = 15}.paint(p, QRectF(0, 0, 100, 40),
                                                                                        Qt::LeftToRight);
  }
  // Line from 43.5 to 56.5 along y = 39, caps reaching one more pixel out.
  EXPECT_EQ(image.pixelColor(50, 38).red(), 255);
  EXPECT_LT(image.pixelColor(50, 38).green(), 80);
  EXPECT_EQ(image.pixelColor(40, 38), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(60, 38), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(50, 35), QColor(Qt::white));
}

class TabBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
  }

  std::unique_ptr<theme::AppTheme> appTheme;
  QWidget window;
};

TEST_F(TabBarTest, DefaultsAndColourFallbacks) {
  TabController controller(3, 0, &window);
  auto* plain = new CustomTabBar({.tabs = {"持仓", "今日订单", "历史订单"}, .tabController = &controller}, &window);
  const theme::CustomColor& palette = appTheme->color();
  EXPECT_EQ(plain->indicator().borderSide.color, palette.primary);
  EXPECT_DOUBLE_EQ(plain->indicator().borderSide.width, 2);
  EXPECT_DOUBLE_EQ(plain->indicator().width, 15);
  EXPECT_EQ(plain->selectedLabelColor(), palette.primaryText);
  EXPECT_EQ(plain->unselectedColor(), palette.secondaryText);
  EXPECT_DOUBLE_EQ(plain->options().fontSize, 18);
  EXPECT_DOUBLE_EQ(plain->options().horizontalPadding, 10.6);
  EXPECT_DOUBLE_EQ(plain->options().verticalPadding, 4);

  auto* labelled =
      new CustomTabBar({.tabs = {"A"}, .tabController = &controller, .labelColor = ThemedColor::fixed(Qt::blue)}, &window);
  EXPECT_EQ(labelled->indicator().borderSide.color, QColor(Qt::blue));
  auto* both = new CustomTabBar({.tabs = {"A"},
                                 .tabController = &controller,
                                 .labelColor = ThemedColor::fixed(Qt::blue),
                                 .indicatorColor = ThemedColor::fixed(Qt::green)},
                                &window);
  EXPECT_EQ(both->indicator().borderSide.color, QColor(Qt::green));

  // Palette colours, given or defaulted, follow a theme switch without a rebuild; fixed ones stay.
  auto* named = new CustomTabBar({.tabs = {"A", "B"},
                                  .tabController = &controller,
                                  .labelColor = ThemedColor::named(theme::ColorType::primary),
                                  .unselectedLabelColor = ThemedColor::named(theme::ColorType::primaryText)},
                                 &window);
  for (const theme::ThemeType* type : {&theme::pcDarkTheme(), &theme::pcLightTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& now = appTheme->color();
    EXPECT_EQ(named->selectedLabelColor(), now.primary) << type->name().toStdString();
    EXPECT_EQ(named->unselectedColor(), now.primaryText) << type->name().toStdString();
    EXPECT_EQ(named->indicator().borderSide.color, now.primary);
    EXPECT_EQ(plain->selectedLabelColor(), now.primaryText);
    EXPECT_EQ(plain->unselectedColor(), now.secondaryText);
    EXPECT_EQ(both->indicator().borderSide.color, QColor(Qt::green));
  }
}

TEST_F(TabBarTest, FixedTabsShareTheWidthAndATapMovesTheControllerAndReports) {
  TabController controller(3, 0, &window);
  QList<int> taps;
  auto* bar = new CustomTabBar(
      {.tabs = {"全部", "港股", "美股"}, .tabController = &controller, .onTap = [&](int i) { taps << i; }}, &window);
  bar->setGeometry(0, 0, 300, bar->sizeHint().height());
  window.show();
  EXPECT_DOUBLE_EQ(bar->tabRect(1).left(), 100);
  EXPECT_DOUBLE_EQ(bar->tabRect(1).width(), 100);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(250, 10));
  EXPECT_EQ(taps, QList<int>{2});
  EXPECT_EQ(controller.index(), 2);
  ASSERT_TRUE(test::waitUntil([&] { return !controller.indexIsChanging(); }, 3000));
  // The underline settles centred under the tapped tab.
  EXPECT_DOUBLE_EQ(bar->indicator().indicatorRect(bar->indicatorTabRect(), Qt::LeftToRight).center().x(), 250);
}

TEST_F(TabBarTest, ScrollableTabsArePackedFromTheStartAndScrollToTheSelected) {
  TabController controller(8, 0, &window);
  QStringList tabs;
  for (int i = 0; i < 8; ++i) tabs << QStringLiteral("板块%1").arg(i);
  auto* bar = new CustomTabBar({.tabs = tabs, .tabController = &controller, .isScrollable = true}, &window);
  bar->setGeometry(0, 0, 200, bar->sizeHint().height());
  window.show();
  EXPECT_DOUBLE_EQ(bar->tabRect(0).left(), 0);
  EXPECT_LT(bar->tabRect(0).width(), 100);  // as wide as its label, not a share of the bar
  EXPECT_DOUBLE_EQ(bar->tabRect(1).left(), bar->tabRect(0).right());
  controller.setIndex(7);
  EXPECT_LE(bar->tabRect(7).right(), 200.0 + 1e-9);
  EXPECT_GT(bar->scrollOffset(), 0);
}

TEST_F(TabBarTest, ALabelBeyondItsMostIsCutWithAnEllipsis) {
  TabController controller(2, 0, &window);
  const QString longLabel = QStringLiteral("Exchange traded funds and unit trusts");
  auto* bar = new CustomTabBar(
      {.tabs = {"股票", longLabel}, .tabController = &controller, .isScrollable = true, .horizontalPadding = 12, .labelMaxWidth = 120},
      &window);
  bar->setGeometry(0, 0, 400, bar->sizeHint().height());
  window.show();
  EXPECT_DOUBLE_EQ(bar->tabRect(1).width(), 120 + 2 * 12);
  EXPECT_LT(bar->tabRect(0).width(), 120 + 2 * 12);  // a short label keeps its own width
  const QStringList painted = test::textsOf(test::paintedTextsOfTree(bar));
  ASSERT_EQ(painted.size(), 2) << painted.join(u'|').toStdString();
  EXPECT_EQ(painted[0], QStringLiteral("股票"));
  EXPECT_TRUE(painted[1].endsWith(QChar(0x2026))) << painted[1].toStdString();
  EXPECT_TRUE(longLabel.startsWith(painted[1].chopped(1)));
}

TEST_F(TabBarTest, TheBarFindsTheControllerOfItsBuilder) {
  auto* builder = new TabControllerBuilder(2, 1, [](TabController*) {
    auto* content = new QWidget;
    new CustomTabBar({.tabs = {"A", "B"}}, content);
    return content;
  }, {}, {}, &window);
  window.show();
  auto* bar = builder->findChild<CustomTabBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->controller(), builder->tabController());
}

TEST_F(TabBarTest, TabBarViewBuildsAPageOnceAndKeepsIt) {
  TabController controller(3, 0, &window);
  int builds[3] = {0, 0, 0};
  TabBarView view(&controller, [&](int index, QWidget* parent) {
    ++builds[index];
    return new QLabel(QString::number(index), parent);
  });
  view.resize(200, 100);
  view.show();
  EXPECT_EQ(view.builtCount(), 1);
  QWidget* first = view.page(0);
  controller.setIndex(2);
  EXPECT_EQ(view.builtCount(), 2);
  EXPECT_EQ(view.page(1), nullptr);  // never shown, never built
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(view.page(2)->isVisible());
  controller.setIndex(0);
  controller.setIndex(2);
  EXPECT_EQ(view.page(0), first);
  EXPECT_EQ(builds[0], 1);
  EXPECT_EQ(builds[2], 1);
  EXPECT_EQ(view.currentPage()->geometry(), view.rect());
}

TEST_F(TabBarTest, TabBarViewSwipesOnlyWhenAllowed) {
  TabController controller(3, 1, &window);
  TabBarView view(&controller, [](int, QWidget* parent) { return new QWidget(parent); });
  view.resize(200, 100);
  view.show();
  const auto swipe = [&](int dx) {
    QWheelEvent e(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(dx, 0), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &e);
  };
  swipe(-120);
  EXPECT_EQ(controller.index(), 2);
  view.setSwipeEnabled(false);
  swipe(120);
  EXPECT_EQ(controller.index(), 2);
}

TEST_F(TabBarTest, BottonRoundTapsAnywhereOnIt) {
  int taps = 0;
  BottonRound button(QStringLiteral("立即登录"), [&] { ++taps; });
  button.resize(button.sizeHint());
  button.show();
  EXPECT_DOUBLE_EQ(button.outlineRect().top(), 20);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, button.height() - 2));
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, 2));  // the space above is part of it
  EXPECT_EQ(taps, 2);
}

// The bar drawn in both themes: the selected label's colour, the underline
// in the primary colour, the background untouched elsewhere.
TEST_F(TabBarTest, RendersInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    TabController controller(2, 0, &window);
    CustomTabBar bar({.tabs = {"持仓", "订单"}, .tabController = &controller});
    bar.setAutoFillBackground(true);
    QPalette pal = bar.palette();
    pal.setColor(QPalette::Window, palette.background);
    bar.setPalette(pal);
    bar.resize(200, bar.sizeHint().height());
    const QImage shot = bar.grab().toImage();
    shot.save(QStringLiteral("custom_tab_bar_%1.png").arg(type->name()));
    const qreal lineY = bar.height() - 1.5;
    EXPECT_EQ(shot.pixelColor(50, int(lineY)), palette.primary) << type->name().toStdString();
    EXPECT_EQ(shot.pixelColor(150, int(lineY)), palette.background);
    EXPECT_EQ(shot.pixelColor(35, int(lineY)), palette.background);
    // Ink of the selected label, bolder and in the primary text colour.
    const auto inkOf = [&](int left, const QColor& c) {
      int n = 0;
      for (int x = left; x < left + 100; ++x)
        for (int y = 0; y < bar.height() - 4; ++y) n += near(shot.pixelColor(x, y), over(c, palette.background)) ? 1 : 0;
      return n;
    };
    EXPECT_GT(inkOf(0, palette.primaryText), 5);
    EXPECT_GT(inkOf(100, palette.secondaryText), 5);
    EXPECT_EQ(inkOf(100, palette.primaryText), 0);
  }
}

}  // namespace
}  // namespace qorvi::ui
