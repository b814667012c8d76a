#include "app/module/main/pages/quote/proportion/proportion_view_model.h"

#include "app/config/statistic/quote_events.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "async/when_all.h"

namespace qorvi::module::main {

ProportionViewModel::ProportionViewModel(core::MarketType market, QObject* parent)
    : view_model::ViewModelNotifier(parent), _market(market) {
  async::spawn(_fetchAllList());
}

ProportionViewModel::~ProportionViewModel() = default;

QString ProportionViewModel::refreshDescription(core::MarketType market) {
  return QStringLiteral("行业概念") + quote::MarketTypeDisplay::name(market);
}

QString ProportionViewModel::showAllDescription(core::MarketType market) {
  return QStringLiteral("行业概念-") + quote::MarketTypeDisplay::name(market);
}

QCoro::Task<void> ProportionViewModel::refresh() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<void> load = _fetchAllList();
  co_await std::move(load);
  if (!alive) co_return;
  (void)config::statistic::QuoteEvents::clickRefreshButton(refreshDescription(_market)).report();
}

QCoro::Task<void> ProportionViewModel::_fetchAllList() {
  const async::Alive alive = async::guard(this);
  const async::Generation::Ticket ticket = _generation.next();
  using quote::MarketPlateType;
  using quote::StockSortType;
  std::vector<QCoro::Task<Plates>> quarters;
  quarters.push_back(_fetchList(MarketPlateType::industry, StockSortType::desc));
  quarters.push_back(_fetchList(MarketPlateType::industry, StockSortType::asc));
  quarters.push_back(_fetchList(MarketPlateType::concept_, StockSortType::desc));
  quarters.push_back(_fetchList(MarketPlateType::concept_, StockSortType::asc));
  QCoro::Task<std::vector<Plates>> all = async::whenAll(std::move(quarters));
  std::vector<Plates> lists = co_await std::move(all);
  if (!alive || !ticket.isCurrent() || lists.size() != 4) co_return;
  _industryRise = std::move(lists[0]);
  _industryFall = std::move(lists[1]);
  _conceptRise = std::move(lists[2]);
  _conceptFall = std::move(lists[3]);
  notifyListeners();
}

QCoro::Task<ProportionViewModel::Plates> ProportionViewModel::_fetchList(quote::MarketPlateType type,
                                                                        quote::StockSortType sortType) {
  QCoro::Task<quote::QuoteResult<quote::PlateRankPage>> asked =
      quote::USMarketFetchHandler::getPlateRankList(type, _market, 1, kPlateCount, sortType);
  const quote::QuoteResult<quote::PlateRankPage> result = co_await std::move(asked);
  if (!result.isSuccess()) {
    app_core::QORVLog::info(QStringLiteral("quote centre: plate block of %1 failed: %2")
                                .arg(quote::MarketTypeDisplay::name(_market), result.failure().msg.value_or(QString())));
    co_return Plates();
  }
  Plates plates = result.success().models;
  QStringList symbols;
  for (const auto& p : plates) {
    if (p) symbols << p->symbol;
  }
  QCoro::Task<quote::QuoteModels> quotes = quote::QuoteFetchHandler::getStockQuoteRts(symbols);
  (void)co_await std::move(quotes);
  co_return plates;
}

}  // namespace qorvi::module::main
