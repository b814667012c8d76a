// The US tab drawn offscreen against the simulated broker, in both themes:
// the overview at 1292 × 860, 1920 × 1080 and 1000 wide (where it keeps its
// 1292 and scrolls sideways) — where the blocks stand, the ground between
// them, the texts they paint, the bar's labels with the ETF tab's arrow and
// the quote-level notice — and the three US tables with row numbers (their
// sub-tabs) and without (the hot-ranking card).
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/components/overview_scroll_frame.h"
#include "app/module/main/pages/quote/hk/hk_rank_page.h"
#include "app/module/main/pages/quote/us/hot_rank_container.h"
#include "app/module/main/pages/quote/us/quote_us_index_container.h"
#include "app/module/main/pages/quote/us/quote_us_index_page.h"
#include "app/module/main/pages/quote/us/us_overview_container.h"
#include "app/module/main/pages/quote/us/us_rank_containers.h"
#include "app/module/main/pages/quote/us/us_rank_view_models.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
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

class USOverviewRenderTest : public quote::test::QuoteSimFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(GetParam().light ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    host.reset();
    qorvi::test::drainEvents();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  static bool filled(const tables::TableBaseViewModelBase& model) { return model.rowCount() > 0 && model.columnCount() > 0; }

  // The US tab at the case's size, the hot-ranking card's first table filled.
  USOverviewPage* show() {
    host = std::make_unique<overlay::OverlayHost>();
    tab = new QuoteUSIndexContainer;
    host->setContent(tab);
    host->resize(GetParam().size);
    host->show();
    EXPECT_TRUE(qorvi::test::waitUntil(
        [&] {
          for (auto* t : host->findChildren<USMarketRankContainer*>()) {
            if (t->isVisible() && filled(t->model())) return true;
          }
          return false;
        },
        20000));
    qorvi::test::drainEvents(10);
    return host->findChild<USOverviewPage*>();
  }
  // The painted texts of the visible table's header.
  static QString headerTexts(tables::RankList* list) {
    return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(list)).join(u'|');
  }

  std::unique_ptr<overlay::OverlayHost> host;
  QuoteUSIndexContainer* tab = nullptr;
};

TEST_P(USOverviewRenderTest, TheBlocksStandWhereTheGridPutsThemAndPaintTheirTexts) {
  USOverviewPage* page = show();
  ASSERT_NE(page, nullptr);
  OverviewScrollFrame* frame = page->frame();
  const QSize viewport = frame->scrollArea()->viewport()->size();
  const USOverviewPlacement at = USOverviewPlacement::of(viewport);
  EXPECT_EQ(page->marketIndexBlock()->geometry(), at.marketIndex);
  EXPECT_EQ(page->marketOverviewBlock()->geometry(), at.marketOverview);
  EXPECT_EQ(page->hotRankBlock()->geometry(), at.hotRank);
  EXPECT_EQ(page->proportionBlock()->geometry(), at.proportion);
  EXPECT_EQ(frame->board()->width(), std::max(1292, viewport.width()));
  // The hot-ranking card spans the index card's column under it.
  EXPECT_EQ(at.hotRank.left(), at.marketIndex.left());
  EXPECT_EQ(at.hotRank.width(), at.marketIndex.width());
  EXPECT_EQ(at.hotRank.top() - at.marketIndex.bottom() - 1, 16);
  EXPECT_EQ(at.proportion.top(), at.hotRank.top());

  const QImage image = frame->board()->grab().toImage();
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  EXPECT_EQ(image.pixelColor(8, at.hotRank.center().y()), QColor(colours.contentBackground));
  EXPECT_EQ(image.pixelColor(at.marketOverview.left() - 8, at.marketOverview.center().y()),
            QColor(colours.contentBackground));

  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(frame->board())).join(QString());
  for (const char* text : {"大盘指数", "中概股", "盘前", "盘中", "盘后", "ETF", "查看全部"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.toStdString();
  }
  // The card's tables carry no row numbers.
  HotRankContainer* card = host->findChild<HotRankContainer*>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->page()->tabController()->index(), 2);

  // The bar: five labels, and the ETF tab's arrow drawn after its label.
  QuoteUSTopBar* bar = tab->page()->bar();
  const QString labels = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(bar)).join(QString());
  for (const char* text : {"市场总览", "全部美股", "中概股", "ETF", "行业概念"}) {
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
  }
  const QImage barImage = bar->grab().toImage();
  const QRect etf = bar->etfTabRect();
  int ink = 0;
  for (int x = etf.right() - 8 - 6; x <= etf.right() - 8; ++x) {
    for (int y = etf.top(); y <= etf.bottom(); ++y) {
      if (barImage.pixelColor(x, y) != QColor(colours.contentBackground)) ++ink;
    }
  }
  EXPECT_GT(ink, 2) << "the arrow";
  // The US quote-level notice closes the page.
  EXPECT_EQ(frame->notice()->options().market, core::MarketType::us);
  EXPECT_EQ(frame->notice()->geometry().bottom(), frame->height() - 1);
}

TEST_P(USOverviewRenderTest, ANarrowWindowKeepsThePageWideAndScrollsItWithABarOnHover) {
  USOverviewPage* page = show();
  ASSERT_NE(page, nullptr);
  OverviewScrollFrame* frame = page->frame();
  const int viewport = frame->scrollArea()->viewport()->width();
  QScrollBar* scroll = frame->hoverScrollBar();
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(frame->scrollArea()->viewport(), &enter);
  if (viewport < 1292) {
    EXPECT_EQ(frame->board()->width(), 1292);
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->maximum(), 1292 - viewport);
  } else {
    EXPECT_FALSE(scroll->isVisible());
  }
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(frame->scrollArea()->viewport(), &leave);
  EXPECT_FALSE(scroll->isVisible());
}

TEST_P(USOverviewRenderTest, TheThreeTablesShowRowNumbersInTheirSubTabsAndNoneInTheCard) {
  show();
  HotRankContainer* card = host->findChild<HotRankContainer*>();
  ASSERT_NE(card, nullptr);
  // Without row numbers: the card's China-concept, regular-session and ETF tables.
  for (int tabIndex : {0, 2, 4}) {
    SCOPED_TRACE(tabIndex);
    card->page()->tabController()->setIndex(tabIndex);
    HKRankListFrame* shown = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] {
          for (auto* t : card->findChildren<HKRankListFrame*>()) {
            if (t->isVisible() && t->table() && filled(*t->viewModel())) shown = t;
          }
          return shown != nullptr;
        },
        20000));
    qorvi::test::drainEvents(5);
    const QString header = headerTexts(shown->table());
    EXPECT_FALSE(header.contains(QStringLiteral("序号"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("代码"))) << header.toStdString();
    EXPECT_FALSE(shown->table()->grab().isNull());
  }
  // With them: the three list sub-tabs.
  const std::pair<core::QuoteUSCategory, const char*> subTabs[] = {
      {core::QuoteUSCategory::allUsMiddleQuotes, "涨跌幅"},
      {core::QuoteUSCategory::cnGeneralStocks, "涨跌额"},
      {core::QuoteUSCategory::etf, "成交额"}};
  for (const auto& [category, column] : subTabs) {
    SCOPED_TRACE(column);
    tab->model().switchToCategory(category);
    HKRankListFrame* shown = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] {
          for (auto* t : host->findChildren<HKRankListFrame*>()) {
            if (t->isVisible() && t->table() && t->viewModel()->showIndex() && filled(*t->viewModel())) shown = t;
          }
          return shown != nullptr;
        },
        20000));
    qorvi::test::drainEvents(5);
    const QString header = headerTexts(shown->table());
    EXPECT_TRUE(header.contains(QStringLiteral("序号"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QString::fromUtf8(column))) << header.toStdString();
    // The rows: real figures, not dashes.
    EXPECT_NE(shown->viewModel()->getItemData(nullptr, 3, 0).content, QStringLiteral("--"));
  }
}

std::string caseName(const testing::TestParamInfo<RenderCase>& info) {
  return std::string(info.param.light ? "Light" : "Dark") + std::to_string(info.param.size.width()) + "x" +
         std::to_string(info.param.size.height());
}

INSTANTIATE_TEST_SUITE_P(Sizes, USOverviewRenderTest,
                         testing::Values(RenderCase{true, {1292, 860}}, RenderCase{false, {1292, 860}},
                                         RenderCase{true, {1920, 1080}}, RenderCase{false, {1920, 1080}},
                                         RenderCase{true, {1000, 600}}, RenderCase{false, {1000, 600}}),
                         caseName);

}  // namespace
}  // namespace qorvi::module::main
