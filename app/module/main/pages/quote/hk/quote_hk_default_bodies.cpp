// The Hong Kong tab's bodies that the quote centre builds itself.
#include "app/module/main/pages/quote/hk/all_hk_stock_container.h"
#include "app/module/main/pages/quote/hk/etf/hk_etf_container.h"
#include "app/module/main/pages/quote/hk/hk_overview_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_ah_container.h"
#include "app/module/main/pages/quote/hk/ipo_list_container.h"
#include "app/module/main/pages/quote/hk/main_rank_page_container.h"
#include "app/module/main/pages/quote/hk/market_index_list_container.h"
#include "app/module/main/pages/quote/hk/quote_hk_bodies.h"
#include "app/module/main/pages/quote/hk/quote_hk_category.h"
#include "app/module/main/pages/quote/hk/warrants/warrants_center_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/warrants_statistics_page.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"

namespace qorvi::module::main {

QWidget* buildQuoteHKBody(core::QuoteHKCategory category, const QuoteHKBodyContext& context, QWidget* parent) {
  const QString group = QStringLiteral("quote/hk");
  switch (category) {
    case core::QuoteHKCategory::overview:
      return new HKOverviewContainer(parent);
    case core::QuoteHKCategory::allStock:
      return new AllHKStockContainer(parent);
    case core::QuoteHKCategory::hsi:
    case core::QuoteHKCategory::hscei:
    case core::QuoteHKCategory::hstech:
      return new MarketIndexListContainer(hkIndexSymbol(category), group, parent);
    case core::QuoteHKCategory::mainRank:
      return new MainRankPageContainer(parent);
    case core::QuoteHKCategory::ahRank: {
      // Load-more follows the level the tab was built with.
      HKRankAHContainer::Settings settings = HKRankAHContainer::Settings::subTab();
      settings.supportLoadMore = !context.isBMP;
      return new HKRankAHContainer(settings, parent);
    }
    case core::QuoteHKCategory::proportion:
      return new ProportionListPageContainer(core::MarketType::hk, group, parent);
    case core::QuoteHKCategory::ipo:
      return new IpoListContainer(parent);
    case core::QuoteHKCategory::hketf:
      return new HKETFContainer(parent);
    case core::QuoteHKCategory::warrantsStatistics:
      return new WarrantsStatisticsContainer(parent);
    case core::QuoteHKCategory::warrantsCenter:
      return new WarrantsCenterContainer(parent);
  }
  return nullptr;
}

}  // namespace qorvi::module::main
