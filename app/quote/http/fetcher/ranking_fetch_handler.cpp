#include "app/quote/http/fetcher/ranking_fetch_handler.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/etf_list_model.h"
#include "app/quote/http/fetcher/fetch_support.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/http/quote_api.h"
#include "app/quote/service/data_manager.h"
#include "app/quote/transverter/model_updaters.h"
#include "app_core/utils/map_utils.h"

namespace qorvi::quote {

using namespace fetch;

namespace {

const QString kUSStockRankPath = QStringLiteral("/v1/rank/stock");
const QString kUSETFListPath = QStringLiteral("/v1/etf/list");
const QString kUSETFRankPath = QStringLiteral("/v1/rank/etf");

QString listCacheValueText(const Json& v) {
  if (v.is_null()) return QStringLiteral("null");
  if (v.is_string()) return json::qstr(v);
  if (v.is_array()) {
    QStringList parts;
    for (const auto& e : v) parts.append(listCacheValueText(e));
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
  }
  if (v.is_object()) {
    QStringList parts;
    for (auto it = v.begin(); it != v.end(); ++it) parts.append(QString::fromStdString(it.key()) + QStringLiteral(": ") + listCacheValueText(it.value()));
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
  }
  return QString::fromStdString(json::dump(v));
}

QString listCachePrefix(MarketType market) {
  switch (market) {
    case MarketType::hk: return QStringLiteral("hk");
    case MarketType::us: return QStringLiteral("us");
    case MarketType::sh:
    case MarketType::sz: return QStringLiteral("hs");
    case MarketType::unknown: break;
  }
  return {};
}

void storeListPage(MarketType market, const QString& path, const Json& body, const QuoteModels& models) {
  QStringList symbols;
  for (const auto& m : models) symbols.append(m->symbol);
  DataManager::shared().putMarketList(listCacheKey(market, path, body), std::move(symbols));
}

QuoteModels listPageFromCache(MarketType market, const QString& path, const Json& body) {
  const QStringList symbols = DataManager::shared().getMarketList(listCacheKey(market, path, body));
  return CacheData::getQuoteModels(symbols);
}

int usListTimeMode() { return DataManager::shared().timeMode(MarketType::us); }

// ---- bodies ----

Json plateBody(MarketPlateType type, int pageNum, int pageSize, const Json& sortType, const Json& sortField) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortType"] = sortType;
  body["sortField"] = sortField;
  body["conceptFlag"] = type == MarketPlateType::concept_ ? "Y" : "N";
  return body;
}

Json usStockBody(int pageNum, int pageSize, const Json& sortType, const Json& sortField, std::optional<USTradePhaseType> session,
                 const Json& kind) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortType"] = sortType;
  body["sortField"] = sortField;
  body["timeMode"] = usListTimeMode();
  body["sessionId"] = USTradePhaseTypeExtend::value(session.value_or(USTradePhaseType::middleMarket));
  body["kind"] = kind;  // null without a kind, and sent so
  return body;
}

// The list cache keys a US stock page by its body without null members.
Json usStockCacheBody(const Json& body) { return app_core::MapUtils::removeNull(body); }

Json etfListBody(std::optional<int> category, int pageSize, const Json& sortType, const Json& sortField) {
  Json body = Json::object();
  body["type"] = optionalInt(category);
  body["pageNum"] = 1;
  body["pageSize"] = pageSize;
  body["sortType"] = sortType;
  body["sortField"] = sortField;
  body["timeMode"] = usListTimeMode();
  return body;
}

Json etfRankBody() {
  Json types = Json::array();
  for (auto t : {USETFType::global, USETFType::valuables, USETFType::energy, USETFType::inflation, USETFType::industryCls, USETFType::ftse}) {
    types.push_back(USETFTypeExtend::code(t));
  }
  Json body = Json::object();
  body["types"] = types;
  body["sortType"] = 1;
  body["sortField"] = "changeRate";
  body["timeMode"] = usListTimeMode();
  return body;
}

Json kindOf(std::optional<USCompanyType> kind) { return kind ? Json(USCompanyTypeExtend::kind(*kind).toStdString()) : Json(nullptr); }
Json sortFieldOf(StockSortField f) { return StockSortFieldExtend::value(f).toStdString(); }
Json sortTypeOf(StockSortType t) { return StockSortTypeExtend::msgValue(t); }

// ---- fetches ----

QCoro::Task<QuoteResult<PlateRankPage>> plateFetch(MarketType market, Json body) {
  const QString path = QuoteAPI::getPlateRankPath(market);
  QuoteRequest<PlateRankPage> request(path, body, [](const Json& payload) {
    const Json& map = requireObject(payload);
    const auto more = map.find("hasNextPage");
    if (more == map.end() || !more->is_boolean()) throw std::invalid_argument("hasNextPage");
    PlateRankPage page;
    page.total = intMember(map, "total");
    if (!map.contains("list") || map["list"].is_null()) return page;  // no rows, no next page
    page.hasNextPage = more->get<bool>();
    // Every row is read before any reaches the cache.
    std::vector<PlateListModel> rows;
    for (const auto& row : requireArray(map["list"])) rows.push_back(strict(PlateListModel::fromJson(row)));
    for (const auto& row : rows) page.models.push_back(QuoteModelUpdater::updateWithPlateRank(row));
    return page;
  });
  QCoro::Task<QuoteResult<PlateRankPage>> sent = HttpManager::shared().request(std::move(request), market);
  auto result = co_await std::move(sent);
  if (result.isSuccess()) storeListPage(market, path, body, result.success().models);
  co_return result;
}

QCoro::Task<QuoteResult<RankPage>> usStockFetch(Json body, USTradePhaseType session) {
  QuoteRequest<RankPage> request(kUSStockRankPath, body, [session](const Json& payload) {
    RankPage page;
    page.total = intMember(requireObject(payload), "total");
    std::vector<StockListModel> rows;
    for (const auto& row : listMember(payload, "list")) {
      if (!row.is_object()) throw std::invalid_argument("row");
      rows.push_back(StockListModel::fromJson(row));
    }
    for (const auto& row : rows) page.models.push_back(QuoteModelUpdater::updateWithStockRank(row, session));
    return page;
  });
  QCoro::Task<QuoteResult<RankPage>> sent = HttpManager::shared().request(std::move(request), MarketType::us);
  auto result = co_await std::move(sent);
  if (result.isSuccess()) storeListPage(MarketType::us, kUSStockRankPath, usStockCacheBody(body), result.success().models);
  co_return result;
}

QCoro::Task<QuoteResult<RankPage>> etfListFetch(Json body) {
  QuoteRequest<RankPage> request(kUSETFListPath, body, [](const Json& payload) {
    RankPage page;
    page.total = intMember(requireObject(payload), "total");
    std::vector<ETFListModel> rows;
    for (const auto& row : listMember(payload, "list")) {
      if (!row.is_object()) throw std::invalid_argument("row");
      rows.push_back(ETFListModel::fromJson(row));
    }
    for (const auto& row : rows) page.models.push_back(QuoteModelUpdater::updateWithETFList(row.symbol, row.toJson()));
    return page;
  });
  QCoro::Task<QuoteResult<RankPage>> sent = HttpManager::shared().request(std::move(request), MarketType::us);
  auto result = co_await std::move(sent);
  if (result.isSuccess()) storeListPage(MarketType::us, kUSETFListPath, body, result.success().models);
  co_return result;
}

}  // namespace

QString listCacheKey(MarketType market, const QString& path, const Json& body) { return listCachePrefix(market) + path + listCacheValueText(body); }

namespace USMarketFetchHandler {

QCoro::Task<QuoteResult<PlateRankPage>> getPlateRankList(MarketPlateType type, MarketType market, int pageNum, int pageSize,
                                                         StockSortType sortType) {
  QCoro::Task<QuoteResult<PlateRankPage>> task = plateFetch(market, plateBody(type, pageNum, pageSize, sortTypeOf(sortType), "changeRate"));
  co_return co_await std::move(task);
}

QCoro::Task<QuoteResult<PlateRankPage>> getPlateRankListV2(MarketPlateType type, MarketType market, int pageNum, int pageSize,
                                                           QString sortField, int sortType) {
  QCoro::Task<QuoteResult<PlateRankPage>> task = plateFetch(market, plateBody(type, pageNum, pageSize, sortType, sortField.toStdString()));
  co_return co_await std::move(task);
}

QuoteModels getPlateRankListFromCache(MarketPlateType type, MarketType market, int pageNum, StockSortType sortType) {
  return listPageFromCache(market, QuoteAPI::getPlateRankPath(market), plateBody(type, pageNum, 20, sortTypeOf(sortType), "changeRate"));
}

QCoro::Task<QuoteResult<RankPage>> getUSStockRankList(int pageSize, std::optional<USCompanyType> kind, int pageNum,
                                                      std::optional<USTradePhaseType> sessionId, StockSortField sortField,
                                                      StockSortType sortType) {
  const USTradePhaseType session = sessionId.value_or(USTradePhaseType::middleMarket);
  QCoro::Task<QuoteResult<RankPage>> task =
      usStockFetch(usStockBody(pageNum, pageSize, sortTypeOf(sortType), sortFieldOf(sortField), session, kindOf(kind)), session);
  co_return co_await std::move(task);
}

QCoro::Task<QuoteResult<RankPage>> getUSStockRankListByString(int pageNum, int pageSize, QString sortField, int sortType,
                                                              std::optional<QString> kind, std::optional<USTradePhaseType> sessionId) {
  const USTradePhaseType session = sessionId.value_or(USTradePhaseType::middleMarket);
  QCoro::Task<QuoteResult<RankPage>> task = usStockFetch(
      usStockBody(pageNum, pageSize, sortType, sortField.toStdString(), session, kind ? Json(kind->toStdString()) : Json(nullptr)), session);
  co_return co_await std::move(task);
}

QuoteModels getUSStockRankListFromCache(int pageSize, std::optional<USTradePhaseType> session, StockSortField sortField,
                                        StockSortType sortType, std::optional<USCompanyType> kind) {
  return listPageFromCache(MarketType::us, kUSStockRankPath,
                           usStockCacheBody(usStockBody(1, pageSize, sortTypeOf(sortType), sortFieldOf(sortField), session, kindOf(kind))));
}

QCoro::Task<QuoteResult<RankPage>> getUSETFDetailList(int pageSize, StockSortField sortField, StockSortType sortType,
                                                      std::optional<int> category) {
  QCoro::Task<QuoteResult<RankPage>> task = etfListFetch(etfListBody(category, pageSize, sortTypeOf(sortType), sortFieldOf(sortField)));
  co_return co_await std::move(task);
}

QCoro::Task<QuoteResult<RankPage>> getUSETFDetailListByString(int pageSize, QString sortField, int sortType, std::optional<int> category) {
  QCoro::Task<QuoteResult<RankPage>> task = etfListFetch(etfListBody(category, pageSize, sortType, sortField.toStdString()));
  co_return co_await std::move(task);
}

QuoteModels getUSETFDetailListFromCache(StockSortField sortField, StockSortType sortType, std::optional<int> category) {
  return listPageFromCache(MarketType::us, kUSETFListPath, etfListBody(category, 20, sortTypeOf(sortType), sortFieldOf(sortField)));
}

QuoteModels getUSETFDetailListFromCacheByString(QString sortField, int sortType, std::optional<int> category) {
  return listPageFromCache(MarketType::us, kUSETFListPath, etfListBody(category, 100, sortType, sortField.toStdString()));
}

QCoro::Task<QuoteResult<QuoteModels>> getUSETFRankList() {
  const Json body = etfRankBody();
  QuoteRequest<QuoteModels> request(kUSETFRankPath, body, [](const Json& payload) {
    QuoteModels models;
    std::vector<ETFRankListModel> rows;
    for (const auto& row : requireArray(payload)) rows.push_back(strict(ETFRankListModel::fromJson(row)));
    for (const auto& row : rows) models.push_back(QuoteModelUpdater::updateWithETFRank(row));
    return models;
  });
  QCoro::Task<QuoteResult<QuoteModels>> sent = HttpManager::shared().request(std::move(request), MarketType::us);
  auto result = co_await std::move(sent);
  if (result.isSuccess()) storeListPage(MarketType::us, kUSETFRankPath, body, result.success());
  co_return result;
}

QuoteModels getUSETFRankListFromCache() { return listPageFromCache(MarketType::us, kUSETFRankPath, etfRankBody()); }

}  // namespace USMarketFetchHandler

}  // namespace qorvi::quote
