// The first-launch guide against a real global cache: the flag's reading
// (absent or not a boolean is not seen), the start button only on page 4
// (no way out before), finishing as the launch queue's guide (no route
// popped) and as the preview (its route popped), and the pages drawn in both
// themes with the bars and the button where they belong.
#include "app/core/cache/global_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/_main/pages/landing/landing_page.h"
#include "app/widgets/carousel/carousel.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using cache::GlobalCache;

class LandingPageTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  static void SetUpTestSuite() {
    static test::TempDir dir;
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(dir.path());
    const cache::CacheStatus opened = async::blockingWait(GlobalCache::instance().init());
    ASSERT_TRUE(opened.ok()) << opened.error().toString().toStdString();
  }
  void SetUp() override {
    theme::AppTheme::instance().setThemeType(*GetParam());
    async::blockingWait(LandingPage::removeLanding());
  }
  void TearDown() override { theme::AppTheme::instance().setThemeType(theme::pcLightTheme()); }

  static void tap(QWidget* page, QPointF at) {
    QWidget* target = page->childAt(at.toPoint());
    if (!target) target = page;
    const QPoint local = target->mapFrom(page, at.toPoint());
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    test::drainEvents();
  }
};

TEST_P(LandingPageTest, TheFlagIsABooleanAndAnythingElseReadsAsNotSeen) {
  EXPECT_FALSE(LandingPage::hasLanding());
  ASSERT_TRUE(async::blockingWait(GlobalCache::instance().setString(LandingPage::kCacheKey, QStringLiteral("true"))).ok());
  EXPECT_FALSE(LandingPage::hasLanding());
  async::blockingWait(LandingPage::setLanding());
  EXPECT_TRUE(LandingPage::hasLanding());
  async::blockingWait(LandingPage::removeLanding());
  EXPECT_FALSE(LandingPage::hasLanding());
}

TEST_P(LandingPageTest, TheStartButtonShowsOnlyOnTheLastPageAndFinishesWithoutPopping) {
  navigator::Navigator nav;
  nav.resize(375, 667);
  int finished = 0;
  QPointer<LandingPage> guide;
  (void)nav.push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("/"), {}},
      [&](QWidget* parent, const navigator::RouteSettings&) {
        guide = new LandingPage(false, [&] { ++finished; }, parent);
        return guide.data();
      },
      navigator::TransitionType::none));
  nav.show();
  test::drainEvents();
  ASSERT_TRUE(guide);
  for (int page = 0; page < 3; ++page) {
    guide->carousel()->jumpToPage(page);
    test::drainEvents();
    EXPECT_EQ(guide->index(), page);
    EXPECT_EQ(guide->indicatorBars().size(), 4u);
    EXPECT_TRUE(guide->startButtonRect().isEmpty());
    EXPECT_EQ(guide->findChild<QWidget*>(QStringLiteral("landing_skip")), nullptr);
    // Where the button would be, a tap does nothing.
    tap(guide, QPointF(guide->width() / 2.0, guide->height() - 150 - 21));
    EXPECT_EQ(finished, 0);
  }
  guide->carousel()->jumpToPage(3);
  test::drainEvents();
  EXPECT_TRUE(guide->indicatorBars().empty());
  ASSERT_NE(guide->findChild<QWidget*>(QStringLiteral("landing_skip")), nullptr);
  const QRectF button = guide->startButtonRect();
  EXPECT_EQ(button.size(), QSizeF(216, 42));
  EXPECT_DOUBLE_EQ(button.bottom(), guide->height() - 150.0);
  // Back to page 2: the indicator returns.
  guide->carousel()->jumpToPage(2);
  test::drainEvents();
  EXPECT_EQ(guide->indicatorBars().size(), 4u);
  guide->carousel()->jumpToPage(3);
  test::drainEvents();
  tap(guide, button.center());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(nav.routes().size(), 1u) << "the launch pop-up's guide pops no route";
  test::waitUntil([] { return LandingPage::hasLanding(); }, 5000);
  EXPECT_TRUE(LandingPage::hasLanding());
}

TEST_P(LandingPageTest, ThePreviewClosesItselfWhenDone) {
  navigator::Navigator nav;
  nav.resize(375, 667);
  (void)nav.push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("/"), {}},
      [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); }, navigator::TransitionType::none));
  QPointer<LandingPage> guide;
  (void)nav.push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("/main2/landing_preview"), {}},
      [&](QWidget* parent, const navigator::RouteSettings&) {
        guide = new LandingPage(true, {}, parent);
        return guide.data();
      },
      navigator::TransitionType::none));
  nav.show();
  test::drainEvents();
  ASSERT_TRUE(guide);
  guide->carousel()->jumpToPage(3);
  test::drainEvents();
  tap(guide, guide->startButtonRect().center());
  test::waitUntil([&] { return nav.routes().size() == 1u; }, 5000);
  EXPECT_EQ(nav.routes().size(), 1u);
}

TEST_P(LandingPageTest, PagesDrawTheirPictureTheBarsAndTheButton) {
  LandingPage guide;
  guide.resize(375, 667);
  guide.show();
  test::drainEvents();
  const theme::LandingPageStyle s;
  QImage image = guide.grab().toImage();
  // The first picture is drawn (its top edge is white, not the page's grey).
  EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white));
  const std::vector<QRectF> bars = guide.indicatorBars();
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(bars[0].size(), QSizeF(s.barWidth, s.barHeight));
  EXPECT_DOUBLE_EQ(bars[1].left() - bars[0].right(), 2 * s.barMargin);
  const auto probe = [&](const QRectF& r) { return image.pixelColor(r.center().toPoint()); };
  EXPECT_EQ(probe(bars[0]), s.barCurrent);
  EXPECT_EQ(probe(bars[1]), s.barOther);
  guide.carousel()->jumpToPage(3);
  test::drainEvents();
  image = guide.grab().toImage();
  const QRectF button = guide.startButtonRect();
  EXPECT_EQ(image.pixelColor(QPoint(int(button.center().x()), int(button.top()))), s.buttonColor);
  EXPECT_TRUE(test::textsOf(test::paintedTextsOfTree(&guide)).contains(QStringLiteral("立即体验")));
}

INSTANTIATE_TEST_SUITE_P(Themes, LandingPageTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
