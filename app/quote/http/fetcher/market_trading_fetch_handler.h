// Market-level questions (the last trading days, the price-spread tables)
// and the IPO counts of the IPO centre.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/models/market_status_models.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::quote {

namespace MarketTradingFetchHandler {
// Up to five "yyyy-MM-dd" dates whose status is "Y" or "H", in answer order;
// empty when the request fails or the market is unknown.
QCoro::Task<QStringList> fetchLastTradeDays(MarketType market);
// The cached model of the market's reference security, loaded first.
QCoro::Task<QuoteModelPtr> _getMarketInfo(MarketType market);
// The broker API's bands of `category`; the quote API's when that fails.
QCoro::Task<QuoteResult<std::vector<StockSpread>>> getHKStockSpread(QString category);
// The quote API's bands: all of them without a category.
QCoro::Task<QuoteResult<std::vector<StockSpread>>> getOthersStockSpread(std::optional<QString> category = std::nullopt);
}  // namespace MarketTradingFetchHandler

namespace IPOFetchHandler {
QCoro::Task<QuoteResult<int>> getLaunched();
QCoro::Task<QuoteResult<int>> getBallot();
// The length of the array the IPO API answers.
QCoro::Task<QuoteResult<int>> getIpoInfoCount(QString path, std::optional<Json> data = std::nullopt);
// IPOs the current trading account can still subscribe.
QCoro::Task<app_core::Result<int, core::CError>> getBookable();
}  // namespace IPOFetchHandler

}  // namespace qorvi::quote
