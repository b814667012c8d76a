#include "app/module/utils/market/hsg/fetch.h"

#include "app/quote/http/http_manager.h"

#include <utility>

namespace qorvi::module::market::hsg {

using quote::MarketType;

namespace {

Json name(auto value) { return Json(std::string(utils::enumName(value))); }

// NB on the Hong Kong adapter under /v3, SB on the mainland one under /v1.
HsgRequestSpec northOnHongKong(Direction direction, const char* path, Json body) {
  const bool north = direction == Direction::NB;
  return {QString::fromLatin1(north ? "/v3" : "/v1") + QLatin1String(path), std::move(body),
          north ? MarketType::hk : MarketType::sh};
}

template <class T>
QCoro::Task<quote::QuoteResult<T>> send(HsgRequestSpec spec, std::function<T(const Json&)> format) {
  quote::QuoteRequest<T> request(std::move(spec.path), std::move(spec.body), std::move(format));
  QCoro::Task<quote::QuoteResult<T>> sent = quote::HttpManager::shared().request(std::move(request), spec.adapter);
  co_return co_await std::move(sent);
}

template <class Record>
std::function<Record(const Json&)> recordOf() {
  return [](const Json& payload) { return Record::fromJson(fields::requireMap(payload)); };
}

// A rank page of the quote centre: rows that are not maps are passed over.
template <class Record>
std::function<Record(const Json&)> lenientPageOf() {
  return [](const Json& payload) { return Record::fromJson(fields::requireMap(payload), true); };
}

template <class Item>
std::function<std::vector<Item>(const Json&)> listOfRecords() {
  return [](const Json& payload) { return fields::listOf<Item>(payload); };
}

}  // namespace

HsgRequestSpec marketStatisticsRequest(MarketType market) {
  Json body = Json::object();
  switch (market) {
    case MarketType::sh: body["market"] = "SH"; break;
    case MarketType::sz: body["market"] = "SZ"; break;
    default: body["market"] = "ALL"; break;
  }
  const QString path = market == MarketType::hk || market == MarketType::unknown
                           ? QStringLiteral("/v3/market/statistics")
                           : QStringLiteral("/v1/market/statistics");
  return {path, std::move(body), market};
}

HsgRequestSpec aMarketStatisticsRequest() {
  Json body = Json::object();
  body["market"] = "";
  return {QStringLiteral("/v1/market/statistics"), std::move(body), MarketType::sh};
}

HsgRequestSpec connectBalanceRequest(const QString& date, Direction direction, const ConnectBalanceOptions& options) {
  Json body = Json::object();
  body["date"] = date.toStdString();
  body["market"] = name(options.market);
  body["pageNum"] = 1;
  body["pageSize"] = options.pageSize;
  body["period"] = utils::enumIndex(options.period);
  return northOnHongKong(direction, "/stockConnect/connectBalance", std::move(body));
}

HsgRequestSpec netTurnoverRequest(Direction direction) {
  Json body = Json::object();
  body["type"] = "ALL";
  body["market"] = "SH";
  return northOnHongKong(direction, "/stockConnect/netTurnover", std::move(body));
}

HsgRequestSpec turnoverFlowRequest(const QString& date, Direction direction) {
  Json body = Json::object();
  body["date"] = date.toStdString();
  body["market"] = "ALL";
  body["pageNum"] = 1;
  body["pageSize"] = 1;
  body["direction"] = name(direction);
  return {QStringLiteral("/v3/stockConnect/turnoverFlow"), std::move(body), MarketType::hk};
}

HsgRequestSpec rankRequest(const QString& kind, Direction direction, int pageNum, const QString& sortField,
                           int sortType, int pageSize, bool withDate) {
  Json body = Json::object();
  if (withDate) body["date"] = nullptr;
  body["market"] = "ALL";
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["period"] = 0;
  body["sortField"] = sortField.toStdString();
  body["sortType"] = sortType;
  // The rank rows of a direction are the shares it buys: SB rows are Hong Kong
  // shares, asked of the Hong Kong service.
  const bool south = direction == Direction::SB;
  return {QString::fromLatin1(south ? "/v3" : "/v1") + QStringLiteral("/stockConnect/rank/") + kind, std::move(body),
          south ? MarketType::hk : MarketType::sh};
}

HsgRequestSpec tradedRankRequest(Direction direction) {
  Json body = Json::object();
  body["date"] = nullptr;
  body["market"] = "ALL";
  body["direction"] = name(direction);
  return {QStringLiteral("/v3/stockConnect/rank/traded"), std::move(body), MarketType::hk};
}

QCoro::Task<quote::QuoteResult<MarketStatisticsBean>> fetchMarketStatistics(MarketType market) {
  return send<MarketStatisticsBean>(marketStatisticsRequest(market), recordOf<MarketStatisticsBean>());
}

QCoro::Task<quote::QuoteResult<MarketStatisticsBean>> fetchAMarketStatistics() {
  return send<MarketStatisticsBean>(aMarketStatisticsRequest(), recordOf<MarketStatisticsBean>());
}

QCoro::Task<quote::QuoteResult<ConnectBalanceBean>> fetchConnectBalance(QString date, Direction direction,
                                                                       ConnectBalanceOptions options) {
  return send<ConnectBalanceBean>(connectBalanceRequest(date, direction, options), recordOf<ConnectBalanceBean>());
}

QCoro::Task<quote::QuoteResult<std::vector<NetTurnoverBean>>> fetchNetTurnover(Direction direction) {
  return send<std::vector<NetTurnoverBean>>(netTurnoverRequest(direction), listOfRecords<NetTurnoverBean>());
}

QCoro::Task<quote::QuoteResult<TurnoverFlowBean>> fetchTurnoverFlow(QString date, Direction direction) {
  return send<TurnoverFlowBean>(turnoverFlowRequest(date, direction), recordOf<TurnoverFlowBean>());
}

QCoro::Task<quote::QuoteResult<ShareholdingsRankList>> fetchShareholdingsRank(Direction direction, int pageNum,
                                                                              QString sortField, int sortType) {
  return send<ShareholdingsRankList>(rankRequest(QStringLiteral("shareholdings"), direction, pageNum, sortField, sortType, kRankPageSize),
                   recordOf<ShareholdingsRankList>());
}

QCoro::Task<quote::QuoteResult<ChangeRateRankList>> fetchChangeRateRank(Direction direction, int pageNum,
                                                                        QString sortField, int sortType) {
  return send<ChangeRateRankList>(rankRequest(QStringLiteral("changeRate"), direction, pageNum, sortField, sortType, kRankPageSize),
                   recordOf<ChangeRateRankList>());
}

QCoro::Task<quote::QuoteResult<NetTurnoverInRankList>> fetchNetTurnoverInRank(Direction direction, int pageNum,
                                                                              QString sortField, int sortType) {
  return send<NetTurnoverInRankList>(rankRequest(QStringLiteral("netTurnoverIn"), direction, pageNum, sortField, sortType, kRankPageSize),
                   recordOf<NetTurnoverInRankList>());
}

QCoro::Task<quote::QuoteResult<ShareholdingsRankList>> fetchShareholdingsRankPage(Direction direction, int pageNum,
                                                                                  QString sortField, int sortType,
                                                                                  int pageSize) {
  return send<ShareholdingsRankList>(
      rankRequest(QStringLiteral("shareholdings"), direction, pageNum, sortField, sortType, pageSize, false),
      lenientPageOf<ShareholdingsRankList>());
}

QCoro::Task<quote::QuoteResult<ChangeRateRankList>> fetchChangeRateRankPage(Direction direction, int pageNum,
                                                                            QString sortField, int sortType,
                                                                            int pageSize) {
  return send<ChangeRateRankList>(
      rankRequest(QStringLiteral("changeRate"), direction, pageNum, sortField, sortType, pageSize, false),
      lenientPageOf<ChangeRateRankList>());
}

QCoro::Task<quote::QuoteResult<NetTurnoverInRankList>> fetchNetTurnoverInRankPage(Direction direction, int pageNum,
                                                                                  QString sortField, int sortType,
                                                                                  int pageSize) {
  return send<NetTurnoverInRankList>(
      rankRequest(QStringLiteral("netTurnoverIn"), direction, pageNum, sortField, sortType, pageSize, false),
      lenientPageOf<NetTurnoverInRankList>());
}

QCoro::Task<quote::QuoteResult<std::vector<TradedRankBean>>> fetchTradedRank(Direction direction) {
  return send<std::vector<TradedRankBean>>(tradedRankRequest(direction), listOfRecords<TradedRankBean>());
}

}  // namespace qorvi::module::market::hsg
