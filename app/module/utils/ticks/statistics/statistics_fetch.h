// The trade-statistics requests of the market-data service: the price levels
// of one day and the day's overview. US, Shanghai and Shenzhen securities ask
// "/v1/…", Hong Kong (and a security of no known market) "/v3/…"; only US
// requests carry the trading session.
#pragma once

#include "app/module/utils/ticks/statistics/statistics_details.h"
#include "app/module/utils/ticks/statistics/statistics_overview.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::ticks {

inline const QString kSortByPrice = QStringLiteral("price");
inline const QString kSortByVolume = QStringLiteral("volume");
// Screen defaults: every level, picked by price, the whole US day.
inline constexpr int kDefaultStatisticsPageSize = 500;
inline constexpr int kAllTradingPeriods = 2;

struct StatisticsDetailsQuery {
  QString symbol;
  QString date;  // "yyyy-MM-dd"
  QString sortField = kSortByPrice;
  int pageSize = kDefaultStatisticsPageSize;
  // Sent as "sessionId"; only for US securities.
  std::optional<int> sessionId;
};

[[nodiscard]] QString statisticsDetailPath(quote::MarketType market);
[[nodiscard]] QString statisticsOverviewPath(quote::MarketType market);
// {"date", "type": 4, "symbol", "sortField", "sortType": 1, "pageNum": 1,
// "pageSize"} and "sessionId" when the query has one.
[[nodiscard]] Json statisticsDetailBody(const StatisticsDetailsQuery& query);
[[nodiscard]] Json statisticsOverviewBody(const QString& symbol, const QString& date, std::optional<int> sessionId);

// The answer's levels in answer order ("list"; none when absent).
QCoro::Task<quote::QuoteResult<std::vector<StatisticsDetails>>> requestStatisticsDetails(quote::MarketType market,
                                                                                         StatisticsDetailsQuery query);
// The day's overview; an answer without data gives zeros for the asked day.
QCoro::Task<quote::QuoteResult<StatisticsOverview>> requestStatisticsOverview(quote::MarketType market, QString symbol,
                                                                              QString date, std::optional<int> sessionId);

// Highest price first; levels without a price last, in their order.
void sortByPriceDescending(std::vector<StatisticsDetails>& levels);
// The largest volume of the levels (absent counts 0; 0 for none).
[[nodiscard]] double largestVolume(const std::vector<StatisticsDetails>& levels);

// Today for a market is its own date: Hong Kong, Shanghai (Shanghai and
// Shenzhen) or New York on `clock`, whatever the machine's zone; a security
// of no known market goes by Hong Kong.
[[nodiscard]] QDate marketToday(quote::MarketType market, const clock::Clock& clock);

}  // namespace qorvi::module::ticks
