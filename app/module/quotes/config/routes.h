// The route table of "/quotes": quote pages: security detail, lists, rankings
// and company details. Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"
#include "app/core/controller/page_router.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_detail_statistics.h"

#include <memory>

namespace qorvi::module::quotes {

class RouterList final : public controller::Module {
public:
  RouterList();

  std::shared_ptr<controller::PageRouter> warrantsCenter;
  std::shared_ptr<controller::PageRouter> allHkStock;
  std::shared_ptr<controller::PageRouter> industryConceptList;
  std::shared_ptr<controller::PageRouter> quoteEtf;
  std::shared_ptr<controller::PageRouter> tradeDetailStatistics;
};

// The tick page's parameters from its route arguments ("assetId" required;
// "market" from the symbol when absent).
[[nodiscard]] TradeDetailStatistics::Arguments tradeDetailStatisticsArguments(const controller::RouteArguments& arguments);

}  // namespace qorvi::module::quotes
