// K-line bars, intraday points and broker statistics of one security, and the
// price-spread tables with the tick-size steps around a price.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/models/broker_models.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/market_status_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <optional>
#include <vector>

namespace qorvi::quote {

inline constexpr char kKlineMarketUnknown[] = "代码错误，未能解析市场~";

namespace KlineFetchHandler {
QCoro::Task<QuoteResult<std::vector<KlineModel>>> getKlineData(QString symbol, QString date, int pageSize,
                                                               KlineType type = KlineType::day,
                                                               AdjustedMode adjustMode = AdjustedMode::forward);
QCoro::Task<QuoteResult<std::vector<TimeSharingModel>>> getTimeSharingData(QString symbol, std::optional<QDateTime> date);
}  // namespace KlineFetchHandler

namespace BrokerFetchHandler {
// A copy goes into the cache; the caller gets the fetched statistics.
QCoro::Task<QuoteResult<BrokerStatistics>> getBrokerStatistics(QString symbol);
}  // namespace BrokerFetchHandler

struct Spread {
  double upStep = 0.01;
  double downStep = 0.01;
};

// The spread tables of this engine: loaded once per key, kept for the process.
class SpreadFetcher final {
public:
  inline static const QString kDefaultKey = QStringLiteral("ALL");

  [[nodiscard]] static SpreadFetcher& instance();

  QCoro::Task<void> fetchSpreads(MarketType market, std::optional<QString> category);
  [[nodiscard]] std::vector<StockSpread> getSpreads(MarketType market, const std::optional<QString>& category) const;
  // Bands and prices compared as decimals, the price rounded to 8 fractional
  // digits first: a price reached by adding steps in binary (9.95 + 5 × 0.01)
  // keeps to its band.
  [[nodiscard]] Spread computePriceStep(MarketType market, const std::optional<QString>& category, double price,
                                        double defaultStep = 0.01) const;

  void setSpreadsForTesting(MarketType market, const QString& key, std::vector<StockSpread> bands);
  void resetForTesting();

  SpreadFetcher(const SpreadFetcher&) = delete;
  SpreadFetcher& operator=(const SpreadFetcher&) = delete;

private:
  SpreadFetcher() = default;
  QHash<QString, std::vector<StockSpread>> _hk;
  QHash<QString, std::vector<StockSpread>> _others;
};

}  // namespace qorvi::quote
