// The Hong Kong overview drawn offscreen against the simulated broker, in
// both themes, at 1292 × 860 and 1920 × 1080 (and 1000 wide, where the page
// keeps its 1292 and scrolls sideways): where the five blocks stand, their
// frames and ground, the texts they paint, the quote-level notice of a
// delayed user and the hover scroll bar; and a theme switch made while the
// tab is open, on every sub-tab, as the window shows it.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_container.h"
#include "app/module/main/pages/quote/hk/hk_overview_page.h"
#include "app/module/main/pages/quote/hk/hk_rank_hot_or_main_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_page.h"
#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"
#include "app/module/main/pages/quote/hk/market_over_view_container.h"
#include "app/module/main/pages/quote/hk/market_over_view_view_model.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_container.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_container.h"
#include "app/module/main/pages/quote/us/quote_us_index_container.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

// The Hong Kong tab at `size` in `root`, its overview answered.
HKOverviewPage* showHKTab(std::unique_ptr<QWidget>& root, QSize size) {
  root = std::make_unique<QWidget>();
  root->resize(size);
  auto* tab = new QuoteHKIndexContainer(root.get());
  tab->resize(root->size());
  root->show();
  EXPECT_TRUE(qorvi::test::waitUntil(
      [&] {
        auto* block = root->findChild<MarketOverViewContainer*>();
        auto* ipo = root->findChild<HKIpoCenterContainer*>();
        return block && block->model().statistics.value() && block->model().suspendCount.value() && ipo &&
               ipo->model().listingToday.value() > 0;
      },
      20000));
  qorvi::test::drainEvents(10);
  return root->findChild<HKOverviewPage*>();
}

struct RenderCase {
  bool light;
  QSize size;
};

// The simulated broker, Chinese texts, an empty quote cache and the light theme; `root` goes first at the end.
class QuoteTabFixture : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  void TearDown() override {
    root.reset();
    qorvi::test::drainEvents();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  std::unique_ptr<QWidget> root;
};

class HKOverviewRenderTest : public QuoteTabFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
  void SetUp() override {
    QuoteTabFixture::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam().light ? theme::pcLightTheme() : theme::pcDarkTheme());
  }

  HKOverviewPage* show() { return showHKTab(root, GetParam().size); }
};

TEST_P(HKOverviewRenderTest, TheFiveBlocksStandWhereTheLayoutPutsThemInTheirFrames) {
  HKOverviewPage* page = show();
  ASSERT_NE(page, nullptr);
  const QSize viewport = page->scrollArea()->viewport()->size();
  const HKOverviewPlacement at = HKOverviewPlacement::of(viewport);
  EXPECT_EQ(page->marketIndexBlock()->geometry(), at.marketIndex);
  EXPECT_EQ(page->ipoCenterBlock()->geometry(), at.ipoCenter);
  EXPECT_EQ(page->marketOverviewBlock()->geometry(), at.marketOverview);
  EXPECT_EQ(page->rankBlock()->geometry(), at.rank);
  EXPECT_EQ(page->proportionBlock()->geometry(), at.proportion);
  EXPECT_EQ(at.ipoCenter.height(), 82);
  // 16 between blocks and at the edges; the right column ends 16 before the board's edge.
  EXPECT_EQ(at.marketIndex.topLeft(), QPoint(16, 16));
  EXPECT_EQ(at.ipoCenter.left() - at.marketIndex.right() - 1, 16);
  EXPECT_EQ(at.marketOverview.top() - at.ipoCenter.bottom() - 1, 16);
  EXPECT_EQ(at.rank.top() - at.marketIndex.bottom() - 1, 16);
  EXPECT_EQ(page->board()->width() - at.ipoCenter.right() - 1, 16);
  EXPECT_EQ(viewport.height() - at.rank.bottom() - 1, 16);
  EXPECT_EQ(page->board()->width(), std::max(1292, viewport.width()));

  const QImage image = page->board()->grab().toImage();
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  const theme::TitlePanelStyle& frame = theme::AppTheme::of(nullptr).styles().titlePanel;
  // The ground between blocks.
  EXPECT_EQ(image.pixelColor(8, at.rank.center().y()), QColor(colours.contentBackground));
  EXPECT_EQ(image.pixelColor(at.ipoCenter.left() - 8, at.ipoCenter.center().y()), QColor(colours.contentBackground));
  // The frame on each block's left edge, below its header.
  for (const QRect& block : {at.ipoCenter, at.marketOverview, at.rank}) {
    EXPECT_EQ(image.pixelColor(block.left(), block.top() + 48), QColor(frame.border)) << block.x() << "," << block.y();
  }

  // The rank block shows its hot list's rows.
  auto* hot = root->findChild<HKRankHotOrMainContainer*>();
  ASSERT_NE(hot, nullptr);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return hot->model().rowCount() > 0; }, 10000));
  qorvi::test::drainEvents(5);
  // Texts are painted in runs of one font each: read them joined.
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page->board())).join(QString());
  for (const char* text : {"新股中心", "查看全部", "市场概况", "热门榜单", "主板榜单", "AH溢价榜", "新股榜单", "可认购", "更新："}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.toStdString();
  }
  const auto* block = root->findChild<MarketOverViewContainer*>();
  EXPECT_TRUE(texts.contains(QStringLiteral("注：港股市场停牌 %1 家").arg(*block->model().suspendCount.value())));
  // The selected sub-tab has no underline: the bar's ground under its label.
  QuoteHKTabBar* tabBar = root->findChild<QuoteHKIndexPage*>()->bar();
  const QImage bar = tabBar->grab().toImage();
  const QRectF selected = tabBar->tabBar()->tabRect(0).translated(tabBar->tabBar()->pos());
  for (int y = static_cast<int>(selected.center().y()) + 8; y < bar.height(); ++y) {
    EXPECT_EQ(bar.pixelColor(static_cast<int>(selected.center().x()), y), QColor(colours.contentBackground)) << y;
  }
  // A delayed user reads the quote-level notice under the page.
  EXPECT_FALSE(page->notice()->isEmptyStrip());
  EXPECT_GT(page->notice()->height(), 0);
  EXPECT_EQ(page->notice()->geometry().bottom(), page->height() - 1);
}

TEST_P(HKOverviewRenderTest, ANarrowWindowKeepsThePageWideAndScrollsItWithABarOnHover) {
  HKOverviewPage* page = show();
  ASSERT_NE(page, nullptr);
  const int viewport = page->scrollArea()->viewport()->width();
  QScrollBar* bar = page->hoverScrollBar();
  EXPECT_FALSE(bar->isVisible());
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(page->scrollArea()->viewport(), &enter);
  if (viewport < 1292) {
    EXPECT_EQ(page->board()->width(), 1292);
    EXPECT_EQ(bar->maximum(), 1292 - viewport);
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    EXPECT_EQ(page->scrollArea()->horizontalScrollBar()->value(), 1292 - viewport);
  } else {
    // Nothing to scroll: no bar.
    EXPECT_FALSE(bar->isVisible());
  }
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(page->scrollArea()->viewport(), &leave);
  EXPECT_FALSE(bar->isVisible());
}

// The window as it is painted now (not a fresh render of it), so a widget
// that missed the theme's repaint shows its old colours.
QImage shownWindow(QWidget* window) {
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The pixel farthest from `ground` within `box`: a label's text at its strongest.
int strongestContrast(const QImage& image, const QRect& box, QColor ground) {
  int best = 0;
  const QRect in = box.intersected(image.rect());
  for (int y = in.top(); y <= in.bottom(); ++y) {
    for (int x = in.left(); x <= in.right(); ++x) best = std::max(best, distance(image.pixelColor(x, y), ground));
  }
  return best;
}

class HKOverviewThemeSwitchTest : public QuoteTabFixture {
protected:
  // The ground, every block's title bar and the sub-tab row as the window shows them, against the theme in force.
  void expectShownInTheTheme(HKOverviewPage* page, const char* when) {
    SCOPED_TRACE(when);
    const QImage shown = shownWindow(root.get());
    const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
    const theme::TitlePanelStyle& frame = theme::AppTheme::of(nullptr).styles().titlePanel;
    const auto at = [&](QWidget* w, QPoint p) { return shown.pixelColor(w->mapTo(root.get(), p)); };

    const HKOverviewPlacement place = HKOverviewPlacement::of(page->scrollArea()->viewport()->size());
    EXPECT_EQ(at(page->board(), QPoint(8, place.rank.center().y())), QColor(colours.contentBackground));
    EXPECT_EQ(at(page->board(), QPoint(place.ipoCenter.left() - 8, place.ipoCenter.center().y())),
              QColor(colours.contentBackground));

    // 大盘指数, 新股中心, 市场概况, 行业, 概念: just inside each bar's left end, before its title.
    QStringList titled;
    for (ui::TitlePanel* panel : page->board()->findChildren<ui::TitlePanel*>()) {
      if (!panel->isVisibleTo(root.get())) continue;
      const QRectF bar = panel->barRect();
      EXPECT_EQ(at(panel, QPoint(static_cast<int>(bar.left()) + 2, static_cast<int>(bar.center().y()))),
                QColor(frame.barBg))
          << panel->objectName().toStdString();
      titled << panel->objectName();
    }
    EXPECT_GE(titled.size(), 4) << titled.join(u',').toStdString();
    // The rank block's header paints the same bar.
    auto* rank = page->board()->findChild<HKRankHeader*>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(at(rank, QPoint(rank->width() - 2, rank->height() / 2)), QColor(frame.barBg));

    // Every sub-tab label reads clearly on the bar's ground; the selected one in the accent colour.
    QuoteHKTabBar* bar = root->findChild<QuoteHKIndexPage*>()->bar();
    ui::CustomTabBar* tabs = bar->tabBar();
    EXPECT_EQ(at(bar, QPoint(bar->width() - 1, 1)), QColor(colours.contentBackground));
    EXPECT_EQ(tabs->selectedLabelColor(), colours.primary);
    EXPECT_EQ(tabs->unselectedColor(), colours.primaryText);
    const QRect visible = tabs->rect();
    int labels = 0;
    for (int i = 0; i < tabs->options().tabs.size(); ++i) {
      const QRect box = tabs->tabRect(i).toAlignedRect().intersected(visible);
      if (box.width() < 8) continue;
      ++labels;
      const QRect inWindow(tabs->mapTo(root.get(), box.topLeft()), box.size());
      EXPECT_GE(strongestContrast(shown, inWindow, colours.contentBackground), 150)
          << tabs->options().tabs.at(i).toStdString();
    }
    EXPECT_GE(labels, 3);
  }

};

TEST_F(HKOverviewThemeSwitchTest, ASwitchWhileThePageIsShownRecolours) {
  HKOverviewPage* page = showHKTab(root, {1292, 860});
  ASSERT_NE(page, nullptr);
  expectShownInTheTheme(page, "light");
  const std::pair<const theme::ThemeType*, const char*> steps[] = {{&theme::pcDarkTheme(), "to dark"},
                                                                   {&theme::pcLightTheme(), "back to light"}};
  for (const auto& [type, when] : steps) {
    theme::AppTheme::of(nullptr).setThemeType(*type);
    qorvi::test::drainEvents(10);
    expectShownInTheTheme(page, when);
  }
}

// The share of pixels where the window as shown differs from a fresh render of it.
double staleShare(QWidget* window) {
  const QImage shown = shownWindow(window);
  const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != fresh.size()) return 1;
  qint64 differ = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) differ += distance(shown.pixelColor(x, y), fresh.pixelColor(x, y)) > 24;
  }
  return double(differ) / (double(shown.width()) * shown.height());
}

// Each sub-tab of `page` opened in turn, the theme switched to dark and back while it is shown.
void expectEverySubTabFollowsASwitch(QWidget* window, QuoteMarketTabPage* page) {
  ui::TabController* controller = page->tabController();
  const QStringList labels = page->marketBar()->tabBar()->options().tabs;
  for (int i = 0; i < controller->length(); ++i) {
    controller->setIndex(i);
    QTest::qWait(1500);
    for (const theme::ThemeType* type : {&theme::pcDarkTheme(), &theme::pcLightTheme()}) {
      theme::AppTheme::of(nullptr).setThemeType(*type);
      qorvi::test::drainEvents(10);
      // Live prices repaint cells now and then; a stale ground stays, so the least of a few looks.
      double stale = 1;
      for (int look = 0; look < 3 && stale >= 0.05; ++look) {
        if (look > 0) QTest::qWait(200);
        stale = std::min(stale, staleShare(window));
      }
      EXPECT_LT(stale, 0.05) << labels.value(i).toStdString() << " " << type->name().toStdString();
    }
  }
}

TEST_F(HKOverviewThemeSwitchTest, EverySubTabShowsASwitchMadeWhileItIsOpen) {
  ASSERT_NE(showHKTab(root, {1292, 860}), nullptr);
  expectEverySubTabFollowsASwitch(root.get(), root->findChild<QuoteHKIndexPage*>());
}

// The mainland and US tabs share the overview's frame and the sub-tab row.
TEST_F(HKOverviewThemeSwitchTest, TheMainlandAndUSTabsShowASwitchMadeWhileTheyAreOpen) {
  for (int market = 0; market < 2; ++market) {
    root = std::make_unique<QWidget>();
    root->resize(1292, 860);
    QWidget* tab = market == 0 ? static_cast<QWidget*>(new QuoteHSIndexContainer(root.get()))
                               : static_cast<QWidget*>(new QuoteUSIndexContainer(root.get()));
    tab->resize(root->size());
    root->show();
    QuoteMarketTabPage* page = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return (page = root->findChild<QuoteMarketTabPage*>()) != nullptr; }, 20000));
    expectEverySubTabFollowsASwitch(root.get(), page);
  }
}

std::string caseName(const testing::TestParamInfo<RenderCase>& info) {
  return std::string(info.param.light ? "Light" : "Dark") + std::to_string(info.param.size.width()) + "x" +
         std::to_string(info.param.size.height());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HKOverviewRenderTest,
                         testing::Values(RenderCase{true, {1292, 860}}, RenderCase{false, {1292, 860}},
                                         RenderCase{true, {1920, 1080}}, RenderCase{false, {1920, 1080}},
                                         RenderCase{true, {1000, 600}}, RenderCase{false, {1000, 600}}),
                         caseName);

}  // namespace
}  // namespace qorvi::module::main
