#include "app/module/main/pages/quote/components/hs_market_index_view_model.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "async/lifetime.h"

namespace qorvi::module::main {

HSMarketIndexViewModel::HSMarketIndexViewModel() {
  for (const QStringList* page : {&kFirstPage, &kLastPage}) {
    for (const QString& symbol : *page) {
      _cards.push_back(std::make_unique<KLineOverviewViewModel>(symbol, OverviewType::index_));
    }
  }
}

HSMarketIndexViewModel::~HSMarketIndexViewModel() = default;

std::vector<KLineOverviewViewModel*> HSMarketIndexViewModel::getPageContent(HSOverviewIndexPageContent page) const {
  const std::size_t from = page == HSOverviewIndexPageContent::first ? 0 : 3;
  std::vector<KLineOverviewViewModel*> out;
  for (std::size_t i = from; i < from + 3 && i < _cards.size(); ++i) out.push_back(_cards[i].get());
  return out;
}

QCoro::Task<void> HSMarketIndexViewModel::refresh() {
  const async::Alive alive = async::guard(this);
  co_await KLineOverviewViewModel::refreshAll(getPageContent(currentPage()));
  if (!alive) co_return;
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("沪深大盘指数")).report();
}

}  // namespace qorvi::module::main
