#include "app/module/main/pages/quote/hs/hs_market_overview_view_model.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/utils/market/hsg/fetch.h"
#include "async/lifetime.h"

namespace qorvi::module::main {

QCoro::Task<bool> HSMarketOverviewViewModel::fetchHSMarketStatistics() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteResult<market::hsg::MarketStatisticsBean>> sent = market::hsg::fetchAMarketStatistics();
  auto answer = co_await std::move(sent);
  if (!alive || answer.isFailure()) co_return false;
  store().marketStatistics = answer.success();
  co_return true;
}

QCoro::Task<void> HSMarketOverviewViewModel::refreshData() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> fetched = fetchHSMarketStatistics();
  (void)co_await std::move(fetched);
  if (!alive) co_return;
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("沪深市场概况")).report();
}

}  // namespace qorvi::module::main
