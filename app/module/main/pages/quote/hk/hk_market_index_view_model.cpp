#include "app/module/main/pages/quote/hk/hk_market_index_view_model.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "async/lifetime.h"

namespace qorvi::module::main {

HKMarketIndexViewModel::HKMarketIndexViewModel() {
  for (const QString& symbol : kSymbols) {
    _cards.push_back(std::make_unique<KLineOverviewViewModel>(symbol, OverviewType::index_));
  }
}

HKMarketIndexViewModel::~HKMarketIndexViewModel() = default;

QCoro::Task<void> HKMarketIndexViewModel::refresh() {
  const async::Alive alive = async::guard(this);
  std::vector<KLineOverviewViewModel*> models;
  for (const auto& card : _cards) models.push_back(card.get());
  co_await KLineOverviewViewModel::refreshAll(std::move(models));
  if (!alive) co_return;
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("港股大盘指数")).report();
  notifyListeners();
}

}  // namespace qorvi::module::main
