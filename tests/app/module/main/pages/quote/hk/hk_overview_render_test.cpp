// The Hong Kong overview drawn offscreen against the simulated broker, in
// both themes, at 1292 × 860 and 1920 × 1080 (and 1000 wide, where the page
// keeps its 1292 and scrolls sideways): where the five blocks stand, their
// frames and ground, the texts they paint, the quote-level notice of a
// delayed user and the hover scroll bar.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_container.h"
#include "app/module/main/pages/quote/hk/hk_overview_page.h"
#include "app/module/main/pages/quote/hk/hk_rank_hot_or_main_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"
#include "app/module/main/pages/quote/hk/market_over_view_container.h"
#include "app/module/main/pages/quote/hk/market_over_view_view_model.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_container.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

struct RenderCase {
  bool light;
  QSize size;
};

class HKOverviewRenderTest : public quote::test::QuoteSimFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(GetParam().light ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    root.reset();
    qorvi::test::drainEvents();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  // The Hong Kong tab at the case's size, its overview answered.
  HKOverviewPage* show() {
    root = std::make_unique<QWidget>();
    root->resize(GetParam().size);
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

  std::unique_ptr<QWidget> root;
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
