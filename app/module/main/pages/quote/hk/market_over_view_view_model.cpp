#include "app/module/main/pages/quote/hk/market_over_view_view_model.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/utils/market/hsg/fetch.h"
#include "app/module/utils/market/suspend_count.h"
#include "async/lifetime.h"
#include "async/spawn.h"

namespace qorvi::module::main {

MarketOverViewViewModel::MarketOverViewViewModel(core::MarketType market, clock::Clock& clock)
    : _market(market), _clock(clock) {
  fetchData();
}

QString MarketOverViewViewModel::suspendStockCount() const {
  const std::optional<int>& count = suspendCount.value();
  return count ? QString::number(*count) : QStringLiteral("--");
}

void MarketOverViewViewModel::fetchData() {
  async::spawn(fetchMarketStatistics(_statisticsLoads.next()));
  if (isHongKong()) async::spawn(fetchSuspendStock(_suspendLoads.next()));
}

QCoro::Task<void> MarketOverViewViewModel::refresh() {
  fetchData();
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("港股市场概况")).report();
  co_return;
}

QCoro::Task<void> MarketOverViewViewModel::fetchMarketStatistics(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  auto answer = co_await market::hsg::fetchMarketStatistics(_market);
  // An older fetch answering after a newer one changes nothing.
  if (!alive || !ticket.isCurrent() || answer.isFailure()) co_return;
  statistics = answer.success();
}

QCoro::Task<void> MarketOverViewViewModel::fetchSuspendStock(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  // The market's date, not the machine's.
  const QDate today = _clock.todayIn(clock::kHongKong);
  const std::optional<int> count = co_await market::fetchSuspendCount(today);
  if (!alive || !ticket.isCurrent() || !count) co_return;
  suspendCount = count;
}

}  // namespace qorvi::module::main
