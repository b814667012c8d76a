#include "app/quote/http/fetcher/handicap_fetch_handler.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/fetch_support.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/http/quote_api.h"
#include "app/quote/transverter/model_updaters.h"
#include "app/quote/utils/string_extend.h"

namespace qorvi::quote {

using namespace fetch;

namespace {

template <class T>
QuoteResult<T> handicapMarketUnknown() {
  return app_core::Failure<QuoteError>{QuoteError::message(QString::fromUtf8(kSymbolMarketUnknown))};
}

}  // namespace

QCoro::Task<QuoteResult<std::vector<TradeModel>>> HandicapFetchHandler::getTradeList(QString symbol, USTradePhaseType phase,
                                                                                     int pageSize, std::optional<QString> tickerId,
                                                                                     std::optional<QString> time) {
  const MarketType market = StringExtend::market(symbol);
  if (market == MarketType::unknown) co_return handicapMarketUnknown<std::vector<TradeModel>>();
  const int session = USTradePhaseTypeExtend::value(phase);
  Json body = Json::object();
  body["symbol"] = symbol.toStdString();
  if (tickerId) body["tickerId"] = tickerId->toStdString();
  body["pageNum"] = 1;
  body["pageSize"] = pageSize;
  body["orderMode"] = 0;
  if (time) body["time"] = time->toStdString();
  body["sessionId"] = session;
  const bool us = market == MarketType::us;
  QuoteRequest<std::vector<TradeModel>> request(QuoteAPI::getTradeListPath(market), body, [us, session](const Json& payload) {
    const Json list = us ? requireArray(payload) : listMember(payload, "list");
    auto ticks = mapArray<TradeModel>(list, [](const Json& e) { return TradeModel::fromJson(e); });
    if (us) {
      for (auto& t : ticks) t.sessionCode = session;
    }
    return ticks;
  });
  QCoro::Task<QuoteResult<std::vector<TradeModel>>> sent = HttpManager::shared().request(std::move(request), market);
  auto result = co_await std::move(sent);
  const bool firstLivePage = !tickerId && !time && (!us || phase == USTradePhaseType::middleMarket);
  if (result.isSuccess() && firstLivePage) QuoteModelUpdater::updateTradeList(symbol, result.success());
  co_return result;
}

QCoro::Task<QuoteResult<OrderModel>> HandicapFetchHandler::getOrderModel(QString symbol) {
  const MarketType market = StringExtend::market(symbol);
  if (market == MarketType::unknown) co_return handicapMarketUnknown<OrderModel>();
  QuoteRequest<OrderModel> request(QuoteAPI::getOrderListPath(market), Json{{"symbol", symbol.toStdString()}},
                                   [symbol](const Json& payload) {
                                     OrderModel model = OrderModel::fromJson(requireObject(payload));
                                     model.symbol = symbol;
                                     return model;
                                   });
  QCoro::Task<QuoteResult<OrderModel>> sent = HttpManager::shared().request(std::move(request), market);
  auto result = co_await std::move(sent);
  if (result.isSuccess()) {
    CacheManager::shared().getQuoteModel(symbol)->order = std::make_shared<OrderModel>(result.success());
    CacheManager::shared().announceChangedSymbol(symbol);
  }
  co_return result;
}

QCoro::Task<QuoteResult<BrokerListModel>> HandicapFetchHandler::getBrokerList(QString symbol) {
  QuoteRequest<BrokerListModel> request(QStringLiteral("/v3/order/brokerList"), Json{{"symbol", symbol.toStdString()}},
                                        [symbol](const Json& payload) {
                                          BrokerListModel model = BrokerListModel::fromJson(requireObject(payload));
                                          model.symbol = symbol;
                                          return model;
                                        });
  QCoro::Task<QuoteResult<BrokerListModel>> sent = HttpManager::shared().request(std::move(request), MarketType::hk);
  auto result = co_await std::move(sent);
  if (result.isSuccess()) {
    CacheManager::shared().getQuoteModel(symbol)->brokerModel = std::make_shared<BrokerListModel>(result.success());
    CacheManager::shared().announceChangedSymbol(symbol);
  }
  co_return result;
}

}  // namespace qorvi::quote
