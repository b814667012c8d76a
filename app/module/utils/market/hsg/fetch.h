// The Stock Connect and market-statistics requests of the market-data service.
// Each sends one POST through the adapter of its market and hands back the
// request layer's result unchanged: no cache, no retry, no log. No body sets
// "timeMode": the adapter adds the one of the user's quote level.
//
// Which server answers which direction is part of the contract: the quota
// balance and the intraday net turnover of NB come from the Hong Kong adapter
// under /v3, those of SB from the mainland adapter under /v1; the three paged
// rankings go the other way (SB rows, Hong Kong shares, from /v3 on the Hong
// Kong adapter); the turnover flow and the traded ranking always use /v3 on
// the Hong Kong adapter and name the direction in the body.
#pragma once

#include "app/module/utils/market/hsg/hsg_enums.h"
#include "app/module/utils/market/hsg/mode/change_rate_rank.h"
#include "app/module/utils/market/hsg/mode/connect_balance_bean.h"
#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"
#include "app/module/utils/market/hsg/mode/net_turnover_bean.h"
#include "app/module/utils/market/hsg/mode/net_turnover_in_rank.h"
#include "app/module/utils/market/hsg/mode/shareholdings_rank.h"
#include "app/module/utils/market/hsg/mode/traded_rank_bean.h"
#include "app/module/utils/market/hsg/mode/turnover_flow_bean.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"

#include <QCoro/QCoroTask>
#include <vector>

namespace qorvi::module::market::hsg {

// The page size of the paged rankings.
inline constexpr int kRankPageSize = 20;

// One request as it goes out: path, body (keys in order) and the adapter.
struct HsgRequestSpec {
  QString path;
  Json body;
  quote::MarketType adapter = quote::MarketType::hk;
};

struct ConnectBalanceOptions {
  Market market = Market::ALL;
  int pageSize = 1;
  Period period = Period::day;
};

// The requests the fetchers send, for tests and callers that relay them.
[[nodiscard]] HsgRequestSpec marketStatisticsRequest(quote::MarketType market);
[[nodiscard]] HsgRequestSpec aMarketStatisticsRequest();
[[nodiscard]] HsgRequestSpec connectBalanceRequest(const QString& date, Direction direction,
                                                   const ConnectBalanceOptions& options = {});
[[nodiscard]] HsgRequestSpec netTurnoverRequest(Direction direction);
[[nodiscard]] HsgRequestSpec turnoverFlowRequest(const QString& date, Direction direction);
// `kind` is the last path segment: "shareholdings", "changeRate" or "netTurnoverIn".
// The market tab's body carries "date": null; the quote centre's has no date.
[[nodiscard]] HsgRequestSpec rankRequest(const QString& kind, Direction direction, int pageNum,
                                         const QString& sortField, int sortType, int pageSize = kRankPageSize,
                                         bool withDate = true);
[[nodiscard]] HsgRequestSpec tradedRankRequest(Direction direction);

// An unknown market sends nothing and fails with the request layer's
// "Market must be not unknown".
QCoro::Task<quote::QuoteResult<MarketStatisticsBean>> fetchMarketStatistics(quote::MarketType market);
// The combined Shanghai and Shenzhen market.
QCoro::Task<quote::QuoteResult<MarketStatisticsBean>> fetchAMarketStatistics();
// `date` as "yyyy-MM-dd".
QCoro::Task<quote::QuoteResult<ConnectBalanceBean>> fetchConnectBalance(QString date, Direction direction,
                                                                       ConnectBalanceOptions options = {});
QCoro::Task<quote::QuoteResult<std::vector<NetTurnoverBean>>> fetchNetTurnover(Direction direction);
QCoro::Task<quote::QuoteResult<TurnoverFlowBean>> fetchTurnoverFlow(QString date, Direction direction);
// Pages of kRankPageSize rows numbered from 1; sortType 1 descending, 0
// ascending; an empty field for the server's order.
QCoro::Task<quote::QuoteResult<ShareholdingsRankList>> fetchShareholdingsRank(Direction direction, int pageNum,
                                                                              QString sortField, int sortType);
QCoro::Task<quote::QuoteResult<ChangeRateRankList>> fetchChangeRateRank(Direction direction, int pageNum,
                                                                        QString sortField, int sortType);
QCoro::Task<quote::QuoteResult<NetTurnoverInRankList>> fetchNetTurnoverInRank(Direction direction, int pageNum,
                                                                              QString sortField, int sortType);
// The same rankings in pages of `pageSize` rows (the quote centre's lists):
// their bodies carry no date, and rows that are not maps are passed over.
QCoro::Task<quote::QuoteResult<ShareholdingsRankList>> fetchShareholdingsRankPage(Direction direction, int pageNum,
                                                                                  QString sortField, int sortType,
                                                                                  int pageSize);
QCoro::Task<quote::QuoteResult<ChangeRateRankList>> fetchChangeRateRankPage(Direction direction, int pageNum,
                                                                            QString sortField, int sortType,
                                                                            int pageSize);
QCoro::Task<quote::QuoteResult<NetTurnoverInRankList>> fetchNetTurnoverInRankPage(Direction direction, int pageNum,
                                                                                  QString sortField, int sortType,
                                                                                  int pageSize);
QCoro::Task<quote::QuoteResult<std::vector<TradedRankBean>>> fetchTradedRank(Direction direction);

}  // namespace qorvi::module::market::hsg
