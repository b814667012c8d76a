// The route table of "/quotes": quote pages: security detail, lists, rankings
// and company details. Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"
#include "app/core/controller/page_router.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_loader.h"
#include "app/module/quotes/pages/kline_detail/kline_detail.h"
#include "app/module/quotes/pages/stock_ranking/stock_ranking.h"
#include "app/module/quotes/pages/us_etf/us_etf_list.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_detail_statistics.h"

#include <memory>

namespace qorvi::module::quotes {

class RouterList final : public controller::Module {
public:
  RouterList();

  std::shared_ptr<controller::PageRouter> assetDetail;
  std::shared_ptr<controller::PageRouter> greyMarketDetail;
  std::shared_ptr<controller::PageRouter> fundFlowDetails;
  std::shared_ptr<controller::PageRouter> warrantsCenter;
  std::shared_ptr<controller::PageRouter> allHkStock;
  std::shared_ptr<controller::PageRouter> industryConceptList;
  std::shared_ptr<controller::PageRouter> warrantsSearchResult;
  std::shared_ptr<controller::PageRouter> usEtf;
  std::shared_ptr<controller::PageRouter> stockRanking;
  std::shared_ptr<controller::PageRouter> quoteEtf;
  std::shared_ptr<controller::PageRouter> tradeDetailStatistics;
  std::shared_ptr<controller::PageRouter> klineDetail;
};

// The tick page's parameters from its route arguments ("assetId" required;
// "market" from the symbol when absent).
[[nodiscard]] TradeDetailStatistics::Arguments tradeDetailStatisticsArguments(const controller::RouteArguments& arguments);

// The full-screen chart's parameters: "assetId" and "targetType" (its
// enumeration or its value name) required, "assetList" and "scene" optional.
[[nodiscard]] KLineDetailLoader::Arguments klineDetailArguments(const controller::RouteArguments& arguments);

// The US ETF list's parameters: "type" (a number, its fraction dropped) and
// "title", both optional; no arguments at all is the list of every ETF.
[[nodiscard]] USEtfList::Arguments usEtfListArguments(const controller::RouteArguments& arguments);

// The US ranking's parameters: "title", and "kind", "defaultSortField",
// "defaultSortType" and "defaultPhase", each its enumeration or its value
// name, or absent.
[[nodiscard]] StockRanking::Arguments stockRankingArguments(const controller::RouteArguments& arguments);

}  // namespace qorvi::module::quotes
