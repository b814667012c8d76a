// The US tab: its sub-tabs and switching, the ETF filter's menu and choices,
// the top bar's taps (the first on "ETF" switches, the second opens the menu
// at the tab, a choice there narrows the ETF table), and the hot-ranking
// card's first tab and "查看全部" targets.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/hk/hk_rank_page.h"
#include "app/module/main/pages/quote/us/etf_filter_view_model.h"
#include "app/module/main/pages/quote/us/hot_rank_container.h"
#include "app/module/main/pages/quote/us/quote_us_category.h"
#include "app/module/main/pages/quote/us/quote_us_index_container.h"
#include "app/module/main/pages/quote/us/quote_us_index_page.h"
#include "app/module/main/pages/quote/us/quote_us_index_view_model.h"
#include "app/module/main/pages/quote/us/us_overview_container.h"
#include "app/module/main/pages/quote/us/us_rank_containers.h"
#include "app/module/main/pages/quote/us/us_rank_view_models.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <source_location>

namespace qorvi::module::main {
namespace {

using core::QuoteUSCategory;

const QString kETFListPath = QStringLiteral("/v1/etf/list");

QStringList titles(const std::vector<menu::DTMenuSubItem>& subs) {
  QStringList out;
  for (const auto& s : subs) out << s.title;
  return out;
}
QStringList selected(const std::vector<menu::DTMenuSubItem>& subs) {
  QStringList out;
  for (const auto& s : subs) {
    if (s.isSelect) out << s.title;
  }
  return out;
}

TEST(QuoteUSTab, TheFiveSubTabsKeepTheirOrderLabelsAndValueNames) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  struct Row {
    QuoteUSCategory category;
    const char* value;
    const char* label;
  };
  const Row rows[] = {
      {QuoteUSCategory::overview, "overview", "市场总览"},
      {QuoteUSCategory::allUsMiddleQuotes, "allUsMiddleQuotes", "全部美股"},
      {QuoteUSCategory::cnGeneralStocks, "cnGeneralStocks", "中概股"},
      {QuoteUSCategory::etf, "etf", "ETF"},
      {QuoteUSCategory::industryConcept, "industryConcept", "行业概念"},
  };
  QuoteUSIndexViewModel model;
  ASSERT_EQ(model.categories().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].value);
    EXPECT_EQ(model.categories()[i], rows[i].category);
    EXPECT_EQ(usTabValueName(rows[i].category), QString::fromUtf8(rows[i].value));
    EXPECT_EQ(usTabName(rows[i].category, nullptr), QString::fromUtf8(rows[i].label));
    EXPECT_EQ(usTabIndex(rows[i].category), static_cast<int>(i));
  }
}

TEST(QuoteUSTab, SwitchingWaitsForTheControllerAndWorksFromBelowTheTab) {
  QuoteUSIndexViewModel model;
  model.switchToCategory(QuoteUSCategory::etf);  // no controller yet: nothing breaks
  QWidget host;
  QWidget below(&host);
  EXPECT_FALSE(QuoteUSIndexViewModel::switchFrom(&below, QuoteUSCategory::etf));
  state::ProviderScope::of(&host).provide<QuoteUSIndexViewModel>(&model);
  ui::TabController controller(5, 0, &host);
  model.setTabController(&controller);
  EXPECT_TRUE(QuoteUSIndexViewModel::switchFrom(&below, QuoteUSCategory::etf));
  EXPECT_EQ(controller.index(), 3);
  model.switchToCategory(QuoteUSCategory::industryConcept);
  EXPECT_EQ(controller.index(), 4);
}

TEST(QuoteUSTab, TheETFMenuMarksTheChoiceInForceAndEachGroupResetsTheOther) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  ETFFilterViewModel filter;
  int notified = 0;
  QObject context;
  filter.listen(&context, [&] { ++notified; });
  std::vector<menu::DTMenuItem> menu = filter.getFilterData(nullptr);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].title, QStringLiteral("分类"));
  EXPECT_EQ(menu[1].title, QStringLiteral("方向"));
  EXPECT_EQ(titles(*menu[0].subItems),
            (QStringList{"全部", "区域型", "美股大盘指数型", "大宗商品型", "债券型", "其他"}));
  EXPECT_EQ(titles(*menu[1].subItems), (QStringList{"全部", "做多类", "做空类"}));
  EXPECT_EQ(selected(*menu[0].subItems), QStringList{"全部"});
  EXPECT_EQ(selected(*menu[1].subItems), QStringList{"全部"});
  // "债券型", then "做多类" from a fresh menu.
  (*menu[0].subItems)[4].onTap();
  EXPECT_EQ(filter.selectedCategory(), 3);
  EXPECT_EQ(filter.selectedDirection(), -1);
  menu = filter.getFilterData(nullptr);
  EXPECT_EQ(selected(*menu[0].subItems), QStringList{"债券型"});
  (*menu[1].subItems)[1].onTap();
  EXPECT_EQ(filter.selectedDirection(), 28);
  EXPECT_EQ(filter.selectedCategory(), -1);
  menu = filter.getFilterData(nullptr);
  EXPECT_EQ(selected(*menu[0].subItems), QStringList{"全部"});
  EXPECT_EQ(selected(*menu[1].subItems), QStringList{"做多类"});
  (*menu[1].subItems)[0].onTap();
  EXPECT_EQ(filter.selectedDirection(), -1);
  EXPECT_EQ(notified, 3);
}

TEST(QuoteUSTab, TheHotRankingsViewAllGoesToTheListOfTheTabShown) {
  const std::pair<int, QuoteUSCategory> rows[] = {{0, QuoteUSCategory::cnGeneralStocks},
                                                  {1, QuoteUSCategory::allUsMiddleQuotes},
                                                  {2, QuoteUSCategory::allUsMiddleQuotes},
                                                  {3, QuoteUSCategory::allUsMiddleQuotes},
                                                  {4, QuoteUSCategory::etf}};
  for (const auto& [tab, category] : rows) EXPECT_EQ(HotRankContainer::showAllCategory(tab), category) << tab;
}

class QuoteUSSimTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
  }
  void TearDown() override {
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    host.reset();
    qorvi::test::drainEvents();
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }
  static void settle(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
    ASSERT_TRUE(qorvi::test::waitUntil(done, 15000)) << "waited at line " << at.line();
  }

  QuoteUSIndexContainer& showTab() {
    host = std::make_unique<overlay::OverlayHost>();
    auto* tab = new QuoteUSIndexContainer;
    host->setContent(tab);
    host->resize(1500, 900);
    host->show();
    qorvi::test::drainEvents(10);
    return *tab;
  }
  static menu::DTMenuDialog* openMenu() {
    const auto entry = overlay::PopoverOverlayUtil::currentEntry();
    if (!entry || !entry->mounted() || !entry->widget()) return nullptr;
    return entry->widget()->findChild<menu::DTMenuDialog*>();
  }

  std::unique_ptr<overlay::OverlayHost> host;
};

TEST_F(QuoteUSSimTest, TheFirstTapOnETFSwitchesTheSecondOpensTheMenuWhoseChoiceNarrowsTheTable) {
  QuoteUSIndexContainer& tab = showTab();
  QuoteUSIndexPage* page = tab.page();
  ASSERT_NE(page, nullptr);
  QuoteUSTopBar* bar = page->bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(page->tabController()->index(), 0);
  EXPECT_NE(host->findChild<USOverviewPage*>(), nullptr);
  // Each tab's label box stays within 120, the ETF tab's arrow included.
  for (int i = 0; i < 5; ++i) EXPECT_LE(bar->tabBar()->tabRect(i).width(), 120 + 12 + 8) << i;

  bar->onTap(QuoteUSTopBar::kETFTab);
  qorvi::test::drainEvents(10);
  EXPECT_EQ(page->tabController()->index(), 3);
  EXPECT_EQ(openMenu(), nullptr) << "the first tap only switches";
  EXPECT_TRUE(bar->menuClosed());
  ETFWidgetContainer* table = nullptr;
  settle([&] { return (table = host->findChild<ETFWidgetContainer*>()) && table->followsFilter(); });
  // The table's own first page in, so no answer of it is still on its way.
  settle([&] { return !sim->requests(kETFListPath).isEmpty() && !table->viewModel()->isFetching(); });

  bar->onTap(QuoteUSTopBar::kETFTab);
  menu::DTMenuDialog* dialog = nullptr;
  settle([&] { return (dialog = openMenu()) != nullptr; });
  EXPECT_FALSE(bar->menuClosed());
  // Under the ETF tab, at its left edge.
  const QRect tabBox = bar->etfTabRect();
  const QPoint tabBottomLeft = host->mapFromGlobal(bar->mapToGlobal(tabBox.bottomLeft()));
  const QPoint menuAt = host->mapFromGlobal(dialog->mapToGlobal(QPoint()));
  EXPECT_LE(std::abs(menuAt.x() - tabBottomLeft.x()), 24);
  EXPECT_LE(std::abs(menuAt.y() - tabBottomLeft.y()), 24);
  ASSERT_EQ(dialog->config().items().size(), 2u);

  // "债券型": the table asks for type 3 and the menu closes.
  sim->clearRequests();
  const auto& categories = *dialog->config().items()[0].subItems;
  categories[4].onTap();
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  settle([&] { return !sim->requests(kETFListPath).isEmpty(); });
  EXPECT_EQ(sim->requests(kETFListPath).last().json().value_or(Json())["type"], 3);
  EXPECT_TRUE(bar->menuClosed());

  // Another tab and back: selected again, no menu.
  bar->onTap(1);
  qorvi::test::drainEvents(5);
  EXPECT_EQ(page->tabController()->index(), 1);
  bar->onTap(QuoteUSTopBar::kETFTab);
  qorvi::test::drainEvents(5);
  EXPECT_EQ(page->tabController()->index(), 3);
  EXPECT_EQ(openMenu(), nullptr);
}

TEST_F(QuoteUSSimTest, TheHotRankingCardOpensOnTheRegularSessionAndViewAllFromPreMarketOpensAllUS) {
  QuoteUSIndexContainer& tab = showTab();
  HotRankContainer* card = nullptr;
  settle([&] { return (card = host->findChild<HotRankContainer*>()) && card->page() && card->page()->header(); });
  HKRankPage* rank = card->page();
  EXPECT_EQ(rank->tabController()->index(), 2);
  EXPECT_EQ(rank->header()->tabBar()->options().tabs,
            (QStringList{"中概股", "盘前", "盘中", "盘后", "ETF"}));
  // The shown tab's table: all US stocks in the regular session, without row numbers.
  USMarketRankContainer* shown = nullptr;
  settle([&] {
    for (auto* t : card->findChildren<USMarketRankContainer*>()) {
      if (t->isVisible()) shown = t;
    }
    return shown && shown->model().rowCount() > 0 && shown->model().columnCount() > 0;
  });
  EXPECT_EQ(shown->model().tradePhase(), quote::USTradePhaseType::middleMarket);
  EXPECT_EQ(shown->model().columnAt(0).field, QStringLiteral("symbol"));
  // The refresh button comes only with the pointer.
  EXPECT_FALSE(rank->header()->refreshButton()->isVisible());

  rank->tabController()->setIndex(1);
  qorvi::test::drainEvents(5);
  QTest::mouseClick(rank->header(), Qt::LeftButton, {}, rank->header()->showAllRect().center());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(tab.page()->tabController()->index(), 1);
  settle([&] {
    for (auto* t : host->findChildren<USMarketRankContainer*>()) {
      if (t->isVisible() && t->model().showIndex()) return t->model().tradePhase() == quote::USTradePhaseType::middleMarket;
    }
    return false;
  });
}

}  // namespace
}  // namespace qorvi::module::main
