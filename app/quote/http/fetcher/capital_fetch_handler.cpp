#include "app/quote/http/fetcher/capital_fetch_handler.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/fetch_support.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/http/quote_api.h"
#include "app/quote/transverter/model_updaters.h"
#include "app/quote/utils/string_extend.h"

namespace qorvi::quote {

using namespace fetch;

namespace {

using CapitalFlows = std::vector<CapitalFlowModel>;

QCoro::Task<QuoteResult<CapitalFlows>> capitalFlows(QString symbol, QString (*path)(MarketType)) {
  const MarketType market = StringExtend::market(symbol);
  if (market == MarketType::unknown) {
    co_return app_core::Failure<QuoteError>{QuoteError::message(QString::fromUtf8(kSymbolMarketUnknown))};
  }
  QuoteRequest<CapitalFlows> request(path(market), Json{{"symbol", symbol.toStdString()}}, [symbol](const Json& payload) {
    return mapArray<CapitalFlowModel>(payload, [&symbol](const Json& e) {
      CapitalFlowModel m = CapitalFlowModel::fromJson(e);
      m.symbol = symbol;
      return m;
    });
  });
  QCoro::Task<QuoteResult<CapitalFlows>> sent = HttpManager::shared().request(std::move(request), market);
  co_return co_await std::move(sent);
}

}  // namespace

QCoro::Task<QuoteResult<CapitalFlows>> CapitalFetchHandler::getCapitalFlow(QString symbol) {
  QCoro::Task<QuoteResult<CapitalFlows>> task = capitalFlows(symbol, &QuoteAPI::getCapitalFlowPath);
  auto result = co_await std::move(task);
  if (result.isSuccess()) QuoteModelUpdater::updateCapitalFlowList(symbol, result.success());
  co_return result;
}

QCoro::Task<QuoteResult<CapitalFlows>> CapitalFetchHandler::getCapitalFlowSixty(QString symbol) {
  QCoro::Task<QuoteResult<CapitalFlows>> task = capitalFlows(symbol, &QuoteAPI::getCapitalFlow60Path);
  co_return co_await std::move(task);
}

QCoro::Task<QuoteResult<CapitalDistributionModel>> CapitalFetchHandler::getCapitalDistribution(QString symbol) {
  const MarketType market = StringExtend::market(symbol);
  if (market == MarketType::unknown) {
    co_return app_core::Failure<QuoteError>{QuoteError::message(QString::fromUtf8(kSymbolMarketUnknown))};
  }
  QuoteRequest<CapitalDistributionModel> request(QuoteAPI::getcCpitalDistributionPath(market), Json{{"symbol", symbol.toStdString()}},
                                                 [symbol](const Json& payload) {
                                                   CapitalDistributionModel m = CapitalDistributionModel::fromJson(requireObject(payload));
                                                   m.symbol = symbol;
                                                   return m;
                                                 });
  QCoro::Task<QuoteResult<CapitalDistributionModel>> sent = HttpManager::shared().request(std::move(request), market);
  auto result = co_await std::move(sent);
  if (result.isSuccess()) {
    CacheManager::shared().getQuoteModel(symbol)->capitalDistribution = std::make_shared<CapitalDistributionModel>(result.success());
    CacheManager::shared().announceChangedSymbol(symbol);
  }
  co_return result;
}

QCoro::Task<QuoteResult<std::pair<bool, std::vector<WarrantRankBean>>>> CapitalFetchHandler::getWarrantRank(
    int pageNum, int pageSize, QString sortField, int sortType, WarrantStatisticsType group) {
  using Page = std::pair<bool, std::vector<WarrantRankBean>>;
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortField"] = sortField.toStdString();
  body["sortType"] = sortType;
  const std::string_view name = utils::enumName(group);
  body["type"] = std::string(name);
  QuoteRequest<Page> request(QStringLiteral("/v3/warrant/trade/rank"), body, [](const Json& payload) {
    const Json& map = requireObject(payload);
    const Json more = map.value("hasNextPage", Json(false));
    const bool hasNext = more.is_boolean() && more.get<bool>();
    return Page{!hasNext, mapArray<WarrantRankBean>(listMember(map, "list"), [](const Json& e) { return strict(WarrantRankBean::fromJson(e)); })};
  });
  QCoro::Task<QuoteResult<Page>> sent = HttpManager::shared().request(std::move(request), MarketType::hk);
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteResult<std::vector<WarrantStatisticsModel>>> CapitalFetchHandler::getWarrantStatistics() {
  QuoteRequest<std::vector<WarrantStatisticsModel>> request(QStringLiteral("/v3/warrant/trade/statistics"), Json{{"types", Json::array()}},
                                                            [](const Json& payload) {
                                                              return mapArray<WarrantStatisticsModel>(payload, [](const Json& e) {
                                                                return strict(WarrantStatisticsModel::fromJson(e));
                                                              });
                                                            });
  QCoro::Task<QuoteResult<std::vector<WarrantStatisticsModel>>> sent = HttpManager::shared().request(std::move(request), MarketType::hk);
  co_return co_await std::move(sent);
}

}  // namespace qorvi::quote
