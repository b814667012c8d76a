// The IPO centre offscreen in both themes: each tab with rows and empty, the
// title bar's link and the tab bar with its underline; the banner strip (none,
// one, two; loading, shown, failed), its auto-play on the window's frame
// clock, paused while pressed, and which banner addresses open.
#include "app/widgets/carousel/carousel.h"
#include "app/widgets/status/status_load_source_fail.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "frame/frame_clock.h"
#include "ipo_center_fixture.h"
#include "support/pixel_count.h"

#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using qorvi::test::countNear;
using test::CentreOffscreen;

class IpoCenterRender : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    test::setBanners(0);
  }
  void TearDown() override {
    test::setBanners(0);
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }

  static void fill(CentreOffscreen& c) {
    c.store().tableList = {test::filed(QStringLiteral("甲控股有限公司"), QStringLiteral("1"), QStringLiteral("20261201")),
                           test::filed(QStringLiteral("乙科技"), QStringLiteral("0"), QStringLiteral("2026-11-30 10:00"))};
    c.store().availableList = {test::offer(QStringLiteral("02476"), QStringLiteral("甲科技")),
                               test::offer(QStringLiteral("02525"), QStringLiteral("乙医疗"), QStringLiteral("0"))};
    c.store().beListedList = {test::toBeListed(QStringLiteral("09988.hk"), QStringLiteral("丙能源")),
                              test::toBeListed(QStringLiteral("01024.hk"), QStringLiteral("丁"), std::nullopt)};
    c.store().rankList = {test::listed(QStringLiteral("02476.hk"), QStringLiteral("戊")),
                          test::listed(QStringLiteral("06618.hk"), QStringLiteral("己"))};
  }
  static QStringList texts(QWidget* root) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(root)); }
};

TEST_P(IpoCenterRender, EachTabWithRows) {
  CentreOffscreen c;
  fill(c);
  c.show();
  const theme::CustomColor& palette = theme::AppTheme::of(nullptr).color();
  struct Case {
    int tab;
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      {0, {"公司名称", "申请状态", "申请时间", "通过聆讯", "正在处理", "2026-12-01", "2026-11-30"}},
      {1, {"立即认购", "认购已截止", "3.100 ~ 3.500 HKD", "3,535.27 HKD", "招股价", "最小认购金额", "认购截止日期"}},
      {2, {"公布中签日期", "认购倍数", "一手中签率", "上市日期", "1,234.50倍", "12.34%", "待公布", "2026-12-28"}},
      {3, {"名称代码", "价格", "首日涨幅", "发行价", "5.200", "+12.50%", "4.800"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tab);
    c.showTab(k.tab);
    ASSERT_EQ(c.centre().tabIndex(), k.tab);
    const QImage image = test::grab(*c.page);
    ASSERT_FALSE(image.isNull());
    const QStringList shown = texts(c.page.get());
    const QString all = shown.join(QString());
    for (const char* text : k.shown) EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << " in " << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("认购记录")));
    for (const char* title : {"已递表", "待上市", "已上市"}) EXPECT_TRUE(shown.contains(QString::fromUtf8(title)));
    // The underline under the chosen tab, 15 wide, in the accent.
    ui::CustomTabBar* bar = c.centre().tabBar();
    EXPECT_EQ(bar->indicator().width, 15);
    EXPECT_EQ(bar->indicator().borderSide.width, 3);
    const QRectF under = bar->indicatorTabRect();
    const QPoint origin = bar->mapTo(c.page.get(), QPoint(0, 0));
    const QRect mark(int(origin.x() + under.center().x() - 10), int(origin.y() + under.bottom() - 8), 20, 9);
    EXPECT_GT(countNear(image, mark, bar->indicator().borderSide.color, 40), 10);
  }
  // The rest of tab 3's columns, scrolled sideways together with the header.
  c.showTab(3);
  c.centre().newListed()->table()->setHorizontalOffset(10000);
  qorvi::test::drainEvents();
  const QString right = texts(c.page.get()).join(QString());
  for (const char* text : {"上市日期", "连涨天数", "累计涨跌幅", "-12.34%", "2026-12-10"}) {
    EXPECT_TRUE(right.contains(QString::fromUtf8(text))) << text;
  }

  // The cards' pills: the accent for "立即认购", the muted ground for the closed one.
  c.showTab(1);
  const QImage cards = test::grab(*c.page);
  AvailableWidget* available = c.centre().available();
  QWidget* canvas = available->rows()->canvas();
  const qreal start = available->rows()->lastConstraints().visibleStart;
  const QPoint at = canvas->mapTo(c.page.get(), QPoint(0, 0));
  const QRect open = available->pillRect(0).translated(at.x(), at.y() - start).toAlignedRect().adjusted(4, 8, -4, -8);
  EXPECT_GT(countNear(cards, open, palette.primary, 30), 40);
  const QRect closed = available->pillRect(1).translated(at.x(), at.y() - start).toAlignedRect().adjusted(4, 8, -4, -8);
  EXPECT_EQ(countNear(cards, closed, palette.primary, 10), 0);
}

TEST_P(IpoCenterRender, EveryTabEmptyShowsOnlyThePlaceholder) {
  CentreOffscreen c;
  c.show();
  for (int tab = 0; tab < 4; ++tab) {
    SCOPED_TRACE(tab);
    c.showTab(tab);
    QWidget* empty = nullptr;
    switch (tab) {
      case 0: empty = c.centre().tableData()->placeholder(); break;
      case 1: empty = c.centre().available()->placeholder(); break;
      case 2: empty = c.centre().beListed()->placeholder(); break;
      default: empty = c.centre().newListed()->placeholder(); break;
    }
    EXPECT_TRUE(empty->isVisible());
    // Centred in what is left below the tab bar.
    const QRect box = empty->geometry();
    const int viewport = c.centre().scrollView()->viewport()->height();
    EXPECT_NEAR(box.center().y(), (55 + viewport) / 2, 2);
    EXPECT_FALSE(test::grab(*c.page).isNull());
    const QStringList shown = texts(c.page.get());
    EXPECT_FALSE(shown.contains(QStringLiteral("公司名称")));
    EXPECT_FALSE(shown.contains(QStringLiteral("名称代码")));
  }
  EXPECT_FALSE(c.centre().showsBanners());
  // With no banners the tab bar is the first section.
  EXPECT_EQ(c.centre().scrollView()->sectionStart(c.centre().scrollView()->sections().front()), 0);
  EXPECT_EQ(c.centre().tabBar()->mapTo(c.centre().scrollView()->viewport(), QPoint(0, 0)).y(), 10);
}

TEST_P(IpoCenterRender, TheBannerStripLoadingShownAndFailed) {
  test::setBanners(2, QStringLiteral("assets://assets/images/ipo_commit_success.png"));
  CentreOffscreen c;
  c.show();
  c.settle();
  ASSERT_TRUE(c.centre().showsBanners());
  IpoBannerStrip* strip = c.centre().bannerStrip();
  EXPECT_EQ(strip->height(), 380 / 2);
  IpoBannerPage* page = strip->page(0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->state() != IpoBannerPage::State::loading; }));
  EXPECT_EQ(page->state(), IpoBannerPage::State::ready);
  const std::vector<QRectF> bars = strip->carousel()->indicatorBars();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].width(), 12);
  EXPECT_EQ(bars[1].width(), 4);
  const QImage shown = test::grab(*strip);
  // The bars darken the picture, the one in view more.
  const auto lightness = [&](QPointF at) { return QColor(shown.pixel(at.toPoint())).lightness(); };
  const QPointF above = bars[0].center() - QPointF(0, 6);
  EXPECT_LT(lightness(bars[0].center()), lightness(above) - 20);
  EXPECT_LT(lightness(bars[0].center()), lightness(bars[1].center()));

  // A picture that cannot load: the failure view and its text.
  test::setBanners(1, QStringLiteral("https://nowhere.invalid/banner.png"));
  c.settle();
  IpoBannerPage* failing = strip->page(0);
  ASSERT_NE(failing, nullptr);
  EXPECT_TRUE(strip->carousel()->indicatorBars().empty()) << "one banner: no bars";
  EXPECT_FALSE(strip->carousel()->wraps());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return failing->state() == IpoBannerPage::State::failed; }, 20000));
  auto* fail = failing->findChild<ui::StatusLoadSourceFail*>();
  ASSERT_NE(fail, nullptr);
  EXPECT_TRUE(fail->isVisible());
  EXPECT_EQ(fail->text(), QStringLiteral("图片加载失败"));
  EXPECT_FALSE(test::grab(*strip).isNull());

  // Banners gone: the strip leaves and the tab bar comes first.
  test::setBanners(0);
  c.settle();
  EXPECT_FALSE(c.centre().showsBanners());
}

INSTANTIATE_TEST_SUITE_P(Themes, IpoCenterRender, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

class IpoCenterBanners : public ::testing::Test {
protected:
  void SetUp() override { test::setBanners(0); }
  void TearDown() override { test::setBanners(0); }
};

TEST_F(IpoCenterBanners, PlayEveryThreeSecondsOnTheWindowsFrameClockAndHoldWhilePressed) {
  test::setBanners(2, QStringLiteral("assets://assets/images/ipo_commit_success.png"));
  CentreOffscreen c;
  new frame::FrameClock(c.time, std::chrono::milliseconds(16), c.page.get());
  c.show();
  c.settle();
  ui::Carousel* carousel = c.centre().bannerStrip()->carousel();
  auto advance = [&](int ms) {
    for (int done = 0; done < ms; done += 16) {
      c.time.advance(std::chrono::milliseconds(std::min(16, ms - done)));
      qorvi::test::drainEvents();
    }
  };
  ASSERT_TRUE(carousel->isAutoPlayPending());
  advance(2980);
  EXPECT_EQ(carousel->currentPage(), 0);
  advance(40);
  EXPECT_EQ(carousel->currentPage(), 1);
  EXPECT_EQ(c.centre().bannerStrip()->bannerIndex(), 1);
  advance(820);
  EXPECT_EQ(carousel->position(), 1);
  // Held down, it stays.
  QWidget* page = c.centre().bannerStrip()->page(1);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), page->mapToGlobal(QPointF(30, 30)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &press);
  advance(5000);
  EXPECT_EQ(carousel->currentPage(), 1);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 30), page->mapToGlobal(QPointF(30, 30)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &release);
  advance(3100);
  EXPECT_EQ(carousel->currentPage(), 0) << "wraps to the first";
}

TEST_F(IpoCenterBanners, OnlyASecureAddressWithAHostOpens) {
  struct Case {
    const char* route;
    bool opens;
  };
  const Case cases[] = {
      {"https://web.example/ipo/guide?id=3", true}, {" https://web.example/guide ", true},
      {"http://web.example/guide", false},          {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},                {"https:///nohost", false},
      {"", false},                                  {"/ipo/ipo_record", false},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(providers::DynamicConfigManager::shared().applyConfigs(
        Json{{"ipoCenterTopBannaer", Json::array({Json{{"img", ""}, {"route", k.route}, {"title", "新股认购指南"}}})}}));
    IpoBannerStrip strip;
    std::vector<std::pair<QString, QString>> opened;
    QObject::connect(&strip, &IpoBannerStrip::bannerOpened,
                     [&](const QString& url, const QString& title) { opened.emplace_back(url, title); });
    strip.openBanner(0);
    EXPECT_EQ(opened.size(), k.opens ? 1u : 0u) << k.route;
    if (k.opens && !opened.empty()) {
      EXPECT_EQ(opened[0].first, QString::fromLatin1(k.route).trimmed());
      EXPECT_EQ(opened[0].second, QStringLiteral("新股认购指南"));
    }
  }
}

}  // namespace
}  // namespace qorvi::module::ipo
