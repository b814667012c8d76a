#include "app/module/utils/ticks/statistics/statistics_fetch.h"

#include "app/quote/http/http_manager.h"
#include "clock/clock.h"

#include <algorithm>
#include <stdexcept>

namespace qorvi::module::ticks {

using quote::MarketType;

namespace {

bool onVersionOne(MarketType market) {
  return market == MarketType::us || market == MarketType::sh || market == MarketType::sz;
}

// A security of no known market is asked like a Hong Kong one.
MarketType adapterMarket(MarketType market) { return market == MarketType::unknown ? MarketType::hk : market; }

}  // namespace

QString statisticsDetailPath(MarketType market) {
  return onVersionOne(market) ? QStringLiteral("/v1/trade/statistics/detail") : QStringLiteral("/v3/trade/statistics/detail");
}

QString statisticsOverviewPath(MarketType market) {
  return onVersionOne(market) ? QStringLiteral("/v1/trade/statistics/overview")
                              : QStringLiteral("/v3/trade/statistics/overview");
}

Json statisticsDetailBody(const StatisticsDetailsQuery& query) {
  Json body = Json::object();
  body["date"] = query.date.toStdString();
  body["type"] = 4;
  body["symbol"] = query.symbol.toStdString();
  body["sortField"] = query.sortField.toStdString();
  body["sortType"] = 1;
  body["pageNum"] = 1;
  body["pageSize"] = query.pageSize;
  if (query.sessionId) body["sessionId"] = *query.sessionId;
  return body;
}

Json statisticsOverviewBody(const QString& symbol, const QString& date, std::optional<int> sessionId) {
  Json body = Json::object();
  body["date"] = date.toStdString();
  body["type"] = 4;
  body["symbol"] = symbol.toStdString();
  if (sessionId) body["sessionId"] = *sessionId;
  return body;
}

QCoro::Task<quote::QuoteResult<std::vector<StatisticsDetails>>> requestStatisticsDetails(MarketType market,
                                                                                         StatisticsDetailsQuery query) {
  quote::QuoteRequest<std::vector<StatisticsDetails>> request(
      statisticsDetailPath(market), statisticsDetailBody(query), [](const Json& payload) {
        std::vector<StatisticsDetails> levels;
        if (payload.is_null()) return levels;
        if (!payload.is_object()) throw std::invalid_argument("statistics answer is not a map");
        const auto list = payload.find("list");
        if (list == payload.end() || list->is_null()) return levels;
        if (!list->is_array()) throw std::invalid_argument("statistics list is not a list");
        levels.reserve(list->size());
        for (const Json& level : *list) levels.push_back(StatisticsDetails::fromJson(level));
        return levels;
      });
  QCoro::Task<quote::QuoteResult<std::vector<StatisticsDetails>>> sent =
      quote::HttpManager::shared().request(std::move(request), adapterMarket(market));
  co_return co_await std::move(sent);
}

QCoro::Task<quote::QuoteResult<StatisticsOverview>> requestStatisticsOverview(MarketType market, QString symbol, QString date,
                                                                              std::optional<int> sessionId) {
  const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
  quote::QuoteRequest<StatisticsOverview> request(
      statisticsOverviewPath(market), statisticsOverviewBody(symbol, date, sessionId),
      [symbol, day](const Json& payload) {
        // A day the service holds nothing for shows as zeros, not as nothing.
        if (!payload.is_object()) return StatisticsOverview::zeros(symbol, day);
        return StatisticsOverview::fromJson(payload);
      });
  QCoro::Task<quote::QuoteResult<StatisticsOverview>> sent =
      quote::HttpManager::shared().request(std::move(request), adapterMarket(market));
  co_return co_await std::move(sent);
}

void sortByPriceDescending(std::vector<StatisticsDetails>& levels) {
  std::stable_sort(levels.begin(), levels.end(), [](const StatisticsDetails& a, const StatisticsDetails& b) {
    if (!a.price || !b.price) return a.price.has_value() && !b.price.has_value();
    return *a.price > *b.price;
  });
}

double largestVolume(const std::vector<StatisticsDetails>& levels) {
  double most = 0;
  for (const auto& l : levels) most = std::max(most, l.volume.value_or(0.0));
  return most;
}

QDate marketToday(MarketType market, const clock::Clock& clock) {
  switch (market) {
    case MarketType::us: return clock.todayIn(clock::kNewYork);
    case MarketType::sh:
    case MarketType::sz: return clock.todayIn(clock::kShanghai);
    default: return clock.todayIn(clock::kHongKong);
  }
}

}  // namespace qorvi::module::ticks
