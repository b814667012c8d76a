// The trading detail of one security: its latest order book, its ticks page
// by page and its Hong Kong broker queue. Each answer also goes into the
// security's cached quote model (ticks only for a first page of live ticks).
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/models/broker_models.h"
#include "app/quote/models/order_model.h"
#include "app/quote/models/trade_model.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

namespace qorvi::quote {

// The failure of a symbol whose market cannot be read.
inline constexpr char kSymbolMarketUnknown[] = "代码错误，解析市场失败~";

namespace HandicapFetchHandler {
QCoro::Task<QuoteResult<std::vector<TradeModel>>> getTradeList(QString symbol, USTradePhaseType phase, int pageSize = 20,
                                                               std::optional<QString> tickerId = std::nullopt,
                                                               std::optional<QString> time = std::nullopt);
QCoro::Task<QuoteResult<OrderModel>> getOrderModel(QString symbol);
// Always on the Hong Kong adapter.
QCoro::Task<QuoteResult<BrokerListModel>> getBrokerList(QString symbol);
}  // namespace HandicapFetchHandler

}  // namespace qorvi::quote
