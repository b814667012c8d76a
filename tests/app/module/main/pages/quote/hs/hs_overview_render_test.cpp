// The mainland tab drawn offscreen against the simulated broker, in both
// themes, at 1292 × 860 and 1920 × 1080 (and 1000 wide, where the overview
// keeps its 1292 and scrolls sideways): where the blocks stand, the ground
// between them, the texts they paint, the selected sub-tab without an
// underline and the quote-level notice under the page.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/components/overview_scroll_frame.h"
#include "app/module/main/pages/quote/hs/hs_market_overview_container.h"
#include "app/module/main/pages/quote/hs/hs_market_overview_view_model.h"
#include "app/module/main/pages/quote/hs/hs_overview_page.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_container.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_page.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

struct RenderCase {
  bool light;
  QSize size;
};

class HSOverviewRenderTest : public quote::test::QuoteSimFixture, public ::testing::WithParamInterface<RenderCase> {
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

  // The mainland tab at the case's size, its statistics answered.
  HSOverviewPage* show() {
    root = std::make_unique<QWidget>();
    root->resize(GetParam().size);
    auto* tab = new QuoteHSIndexContainer(root.get());
    tab->resize(root->size());
    root->show();
    EXPECT_TRUE(qorvi::test::waitUntil(
        [&] {
          auto* block = root->findChild<HSMarketOverviewContainer*>();
          return block && block->model().store().marketStatistics.value();
        },
        20000));
    qorvi::test::drainEvents(10);
    return root->findChild<HSOverviewPage*>();
  }

  std::unique_ptr<QWidget> root;
};

TEST_P(HSOverviewRenderTest, TheBlocksStandWhereTheGridPutsThemAndPaintTheirTexts) {
  HSOverviewPage* page = show();
  ASSERT_NE(page, nullptr);
  OverviewScrollFrame* frame = page->frame();
  const QSize viewport = frame->scrollArea()->viewport()->size();
  const HSOverviewPlacement at = HSOverviewPlacement::of(viewport);
  EXPECT_EQ(page->marketIndexBlock()->geometry(), at.marketIndex);
  EXPECT_EQ(page->rankBlock()->geometry(), at.rank);
  EXPECT_EQ(page->moneyFlowBlock()->geometry(), at.moneyFlow);
  EXPECT_EQ(page->statisticsBlock()->geometry(), at.statistics);
  EXPECT_EQ(page->proportionBlock()->geometry(), at.proportion);
  EXPECT_EQ(frame->board()->width(), std::max(1292, viewport.width()));

  const QImage image = frame->board()->grab().toImage();
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  EXPECT_EQ(image.pixelColor(8, at.rank.center().y()), QColor(colours.contentBackground));
  EXPECT_EQ(image.pixelColor(at.statistics.left() - 8, at.statistics.center().y()), QColor(colours.contentBackground));

  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(frame->board())).join(QString());
  for (const char* text : {"大盘指数", "市场概况", "查看全部", "涨停", "跌停", "A股通(北向)榜单", "港股通(南向)榜单", "净买入榜", "增持榜单"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.toStdString();
  }
  // The bar: eight labels, the selected one without an underline.
  QuoteHSTabBar* tabBar = root->findChild<QuoteHSIndexPage*>()->bar();
  const QString labels = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(tabBar)).join(QString());
  for (const char* text : {"市场总览", "上证指数", "深证成指", "创业板指", "沪深300", "中小100", "上证50", "行业概念"}) {
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
  }
  const QImage bar = tabBar->grab().toImage();
  const QRectF selected = tabBar->tabBar()->tabRect(0).translated(tabBar->tabBar()->pos());
  for (int y = static_cast<int>(selected.center().y()) + 8; y < bar.height(); ++y) {
    EXPECT_EQ(bar.pixelColor(static_cast<int>(selected.center().x()), y), QColor(colours.contentBackground)) << y;
  }
  // The mainland quote-level notice closes the page.
  EXPECT_EQ(frame->notice()->options().market, core::MarketType::sh);
  EXPECT_EQ(frame->notice()->geometry().bottom(), frame->height() - 1);
}

TEST_P(HSOverviewRenderTest, ANarrowWindowKeepsThePageWideAndScrollsItWithABarOnHover) {
  HSOverviewPage* page = show();
  ASSERT_NE(page, nullptr);
  OverviewScrollFrame* frame = page->frame();
  const int viewport = frame->scrollArea()->viewport()->width();
  QScrollBar* bar = frame->hoverScrollBar();
  EXPECT_FALSE(bar->isVisible());
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(frame->scrollArea()->viewport(), &enter);
  if (viewport < 1292) {
    EXPECT_EQ(frame->board()->width(), 1292);
    EXPECT_EQ(bar->maximum(), 1292 - viewport);
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    EXPECT_EQ(frame->scrollArea()->horizontalScrollBar()->value(), 1292 - viewport);
  } else {
    EXPECT_FALSE(bar->isVisible());
  }
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(frame->scrollArea()->viewport(), &leave);
  EXPECT_FALSE(bar->isVisible());
}

std::string caseName(const testing::TestParamInfo<RenderCase>& info) {
  return std::string(info.param.light ? "Light" : "Dark") + std::to_string(info.param.size.width()) + "x" +
         std::to_string(info.param.size.height());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HSOverviewRenderTest,
                         testing::Values(RenderCase{true, {1292, 860}}, RenderCase{false, {1292, 860}},
                                         RenderCase{true, {1920, 1080}}, RenderCase{false, {1920, 1080}},
                                         RenderCase{true, {1000, 600}}, RenderCase{false, {1000, 600}}),
                         caseName);

}  // namespace
}  // namespace qorvi::module::main
