#include "app/module/main/pages/quote/components/kline_overview_view_model.h"

#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <QPointer>

namespace qorvi::module::main {

KLineOverviewViewModel::KLineOverviewViewModel(QString symbol, OverviewType type, QObject* parent)
    : view_model::ViewModelNotifier(parent), _symbol(std::move(symbol)), _type(type),
      _chartController(std::make_unique<kline::KlineChartController>()),
      _snapshot(quote::CacheManager::shared().getSnapshot(_symbol)) {
  async::spawn(refreshQuote());
}

KLineOverviewViewModel::~KLineOverviewViewModel() = default;

QCoro::Task<void> KLineOverviewViewModel::refreshQuote() {
  const async::Alive alive = async::guard(this);
  ++_fetches;
  // The chart that was there when the refresh began; one attached since
  // loads itself (a reload in the middle of its first load would cut it).
  const bool chartAttached = _chartController->state() != nullptr;
  const QStringList symbols{_symbol};
  if (_type == OverviewType::index_) {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getIndexQuoteModel(symbols);
    (void)co_await std::move(fetching);
  } else {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteList(symbols);
    (void)co_await std::move(fetching);
  }
  if (!alive) co_return;
  _snapshot = quote::CacheManager::shared().getSnapshot(_symbol);
  if (chartAttached) {
    QCoro::Task<void> reloading = _chartController->refresh();
    co_await std::move(reloading);
    if (!alive) co_return;
  }
  notifyListeners();
}

QCoro::Task<void> KLineOverviewViewModel::refreshAll(std::vector<KLineOverviewViewModel*> models) {
  std::vector<QCoro::Task<void>> refreshing;
  for (KLineOverviewViewModel* model : models) {
    if (model) refreshing.push_back(model->refreshQuote());
  }
  co_await async::whenAll(std::move(refreshing));
}

void KLineOverviewViewModel::subscribeQuote() { _chartController->subscribeQuote(); }

void KLineOverviewViewModel::unsubscribeQuote() { _chartController->unsubscribeQuote(); }

}  // namespace qorvi::module::main
