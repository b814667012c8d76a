#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_view_model.h"

#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_view_model.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::main {

HKWarrantsAboutRankViewModel::HKWarrantsAboutRankViewModel(QObject* parent)
    : RankListViewModel(tables::RankSortInfo{QStringLiteral("changeRate"), tables::RankSortType::DESC},
                        {.table = {.pageSize = kPageSize, .showIndex = true}, .notifyOnFailure = true}, parent) {
  start();
  QPointer<HKWarrantsAboutRankViewModel> self(this);
  _setSymbol.hold(HKWarrantsRankViewModel::kSetSymbolAction, [self](QVariantMap args) -> QCoro::Task<QVariant> {
    if (!self) co_return QVariant();
    const QString symbol = args.value(QStringLiteral("symbol")).toString();
    const auto type = core::warrantStatisticsTypeFromText(args.value(QStringLiteral("type")).toString());
    co_await self->setAboutSymbol(symbol, type.value_or(core::WarrantStatisticsType::D));
    co_return QVariant();
  });
}

HKWarrantsAboutRankViewModel::~HKWarrantsAboutRankViewModel() { dispose(); }

void HKWarrantsAboutRankViewModel::dispose() {
  _setSymbol.release();
  RankListViewModel::dispose();
}

void HKWarrantsAboutRankViewModel::init() { setColumns(warrantColumns()); }

QString HKWarrantsAboutRankViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].quote->symbol;
}

QCoro::Task<void> HKWarrantsAboutRankViewModel::setAboutSymbol(QString symbol, core::WarrantStatisticsType type) {
  _symbol = std::move(symbol);
  _type = type;
  clearSelect();
  _underlyingQuote = _symbol.isEmpty() ? nullptr : quote::CacheManager::shared().getQuoteModel(_symbol);
  notifyListeners();
  QCoro::Task<void> refreshing = refreshAll();
  co_await std::move(refreshing);
}

QCoro::Task<void> HKWarrantsAboutRankViewModel::refreshAll() {
  if (!_symbol.isEmpty()) async::spawn(refreshUnderlying(_symbol));
  QCoro::Task<void> loading = fetchList();
  co_await std::move(loading);
}

QCoro::Task<void> HKWarrantsAboutRankViewModel::refreshUnderlying(QString asked) {
  QPointer<HKWarrantsAboutRankViewModel> self(this);
  QStringList symbols;
  symbols << asked;
  QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteRts(std::move(symbols));
  const quote::QuoteModels models = co_await std::move(fetching);
  // A later underlying keeps its own header.
  if (!self || _symbol != asked || models.empty()) co_return;
  _underlyingQuote = models.front();
  notifyListeners();
}

Json HKWarrantsAboutRankViewModel::requestBody(const QString& symbol, core::WarrantStatisticsType type, int pageNum,
                                               int pageSize, const tables::RankSortInfo& sort) {
  Json body = Json::object();
  body["types"] = type == core::WarrantStatisticsType::B ? Json::array({"BU", "BE"}) : Json::array();
  body["symbol"] = symbol.toStdString();
  body["sortField"] = sort.sortField.toStdString();
  body["sortType"] = PageSizeRule::wireSortType(sort);
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  return body;
}

QCoro::Task<std::optional<HKWarrantsAboutRankViewModel::Page>> HKWarrantsAboutRankViewModel::requestPage(PageRequest request) {
  // Nothing is asked before the ranking names an underlying.
  if (_symbol.isEmpty()) co_return std::nullopt;
  const QString asked = _symbol;
  quote::QuoteRequest<Page> sent(kListPath, requestBody(asked, _type, request.pageNum, request.pageSize, request.sortInfo),
                                 [](const Json& payload) {
                                   Page page;
                                   page.rows = warrantRowsOf(payload);
                                   const auto next = payload.find("hasNextPage");
                                   page.hasMore = next != payload.end() && next->is_boolean() && next->get<bool>();
                                   return page;
                                 });
  QPointer<HKWarrantsAboutRankViewModel> self(this);
  auto answer = co_await quote::HttpManager::shared().request(std::move(sent), quote::MarketType::hk);
  // An answer for an underlying that is no longer chosen is dropped.
  if (!self || !answer.isSuccess() || self->_symbol != asked) co_return std::nullopt;
  co_return std::move(answer).success();
}

}  // namespace qorvi::module::main
