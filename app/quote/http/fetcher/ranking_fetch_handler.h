// Paged ranking lists (plates of any market, US stocks, US ETF lists and the
// US ETF category ranking). Every successful page is also kept in the list
// cache (DataManager's market lists) under its market, path and body, so a
// screen can draw the last page at once from the "FromCache" twin.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/quote_request.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::quote {

struct PlateRankPage {
  QuoteModels models;
  qint64 total = 0;
  bool hasNextPage = false;
};

struct RankPage {
  QuoteModels models;
  qint64 total = 0;
};

// The list cache's key: market prefix ("hk", "us", "hs", "" for unknown),
// path, then the body as {key: value, ...} in insertion order (texts bare,
// absent values null, lists in brackets).
[[nodiscard]] QString listCacheKey(MarketType market, const QString& path, const Json& body);

namespace USMarketFetchHandler {

QCoro::Task<QuoteResult<PlateRankPage>> getPlateRankList(MarketPlateType type, MarketType market, int pageNum = 1, int pageSize = 5,
                                                         StockSortType sortType = StockSortType::desc);
QCoro::Task<QuoteResult<PlateRankPage>> getPlateRankListV2(MarketPlateType type, MarketType market, int pageNum, int pageSize,
                                                           QString sortField, int sortType);
[[nodiscard]] QuoteModels getPlateRankListFromCache(MarketPlateType type, MarketType market, int pageNum, StockSortType sortType);

QCoro::Task<QuoteResult<RankPage>> getUSStockRankList(int pageSize, std::optional<USCompanyType> kind = std::nullopt, int pageNum = 1,
                                                      std::optional<USTradePhaseType> sessionId = std::nullopt,
                                                      StockSortField sortField = StockSortField::changeRate,
                                                      StockSortType sortType = StockSortType::desc);
QCoro::Task<QuoteResult<RankPage>> getUSStockRankListByString(int pageNum, int pageSize, QString sortField, int sortType,
                                                              std::optional<QString> kind = std::nullopt,
                                                              std::optional<USTradePhaseType> sessionId = std::nullopt);
[[nodiscard]] QuoteModels getUSStockRankListFromCache(int pageSize, std::optional<USTradePhaseType> session, StockSortField sortField,
                                                      StockSortType sortType, std::optional<USCompanyType> kind = std::nullopt);

QCoro::Task<QuoteResult<RankPage>> getUSETFDetailList(int pageSize, StockSortField sortField, StockSortType sortType,
                                                      std::optional<int> category);
QCoro::Task<QuoteResult<RankPage>> getUSETFDetailListByString(int pageSize, QString sortField, int sortType, std::optional<int> category);
[[nodiscard]] QuoteModels getUSETFDetailListFromCache(StockSortField sortField, StockSortType sortType, std::optional<int> category);
[[nodiscard]] QuoteModels getUSETFDetailListFromCacheByString(QString sortField, int sortType, std::optional<int> category);

QCoro::Task<QuoteResult<QuoteModels>> getUSETFRankList();
[[nodiscard]] QuoteModels getUSETFRankListFromCache();

}  // namespace USMarketFetchHandler

}  // namespace qorvi::quote
