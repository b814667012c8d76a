#include "app/quote/http/fetcher/kline_fetch_handler.h"

#include "app/quote/http/fetcher/fetch_support.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/http/quote_api.h"
#include "app/quote/service/data_manager.h"
#include "app/quote/transverter/model_updaters.h"
#include "app/quote/utils/string_extend.h"
#include "decimal/decimal.h"

namespace qorvi::quote {

using namespace fetch;

namespace {

template <class T>
QuoteResult<T> klineMarketUnknown() {
  return app_core::Failure<QuoteError>{QuoteError::message(QString::fromUtf8(kKlineMarketUnknown))};
}

int klineTimeMode(MarketType market) { return DataManager::shared().quoteLevel(market) == QuoteLevel::delay ? 1 : 0; }

}  // namespace

QCoro::Task<QuoteResult<std::vector<KlineModel>>> KlineFetchHandler::getKlineData(QString symbol, QString date, int pageSize,
                                                                                 KlineType type, AdjustedMode adjustMode) {
  const MarketType market = StringExtend::market(symbol);
  if (market == MarketType::unknown) co_return klineMarketUnknown<std::vector<KlineModel>>();
  Json body = Json::object();
  body["symbol"] = symbol.toStdString();
  body["date"] = date.toStdString();
  body["type"] = KlineTypeConvert::value(type);
  body["timeMode"] = klineTimeMode(market);
  body["candleMode"] = static_cast<int>(adjustMode);
  body["pageNum"] = 1;
  body["pageSize"] = pageSize;
  QuoteRequest<std::vector<KlineModel>> request(QuoteAPI::getKlinePath(market), body, [](const Json& payload) {
    return mapArray<KlineModel>(listMember(payload, "list"), [](const Json& e) { return KlineModel::fromJson(e); });
  });
  QCoro::Task<QuoteResult<std::vector<KlineModel>>> sent = HttpManager::shared().request(std::move(request), market);
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteResult<std::vector<TimeSharingModel>>> KlineFetchHandler::getTimeSharingData(QString symbol,
                                                                                             std::optional<QDateTime> date) {
  const MarketType market = StringExtend::market(symbol);
  if (market == MarketType::unknown) co_return klineMarketUnknown<std::vector<TimeSharingModel>>();
  Json body = Json::object();
  body["symbol"] = symbol.toStdString();
  body["searchMode"] = 0;
  body["trendType"] = 1;
  body["timeMode"] = klineTimeMode(market);
  body["sessionId"] = 1;
  if (date) body["date"] = date->toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  QuoteRequest<std::vector<TimeSharingModel>> request(QuoteAPI::getTimeSharingPath(market), body, [](const Json& payload) {
    return mapArray<TimeSharingModel>(payload, [](const Json& e) { return TimeSharingModel::fromJson(e); });
  });
  QCoro::Task<QuoteResult<std::vector<TimeSharingModel>>> sent = HttpManager::shared().request(std::move(request), market);
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteResult<BrokerStatistics>> BrokerFetchHandler::getBrokerStatistics(QString symbol) {
  Json body = Json::object();
  body["symbol"] = symbol.toStdString();
  body["size"] = 10;
  body["type"] = "";
  body["period"] = 0;
  QuoteRequest<BrokerStatistics> request(QStringLiteral("/v3/stock/broker/statistics"), body, [](const Json& payload) {
    return BrokerStatistics::fromJson(requireObject(payload));
  });
  QCoro::Task<QuoteResult<BrokerStatistics>> sent = HttpManager::shared().request(std::move(request));
  auto result = co_await std::move(sent);
  if (result.isSuccess()) QuoteModelUpdater::updateBrokerStatistics(symbol, result.success().clone());
  co_return result;
}

// ---- spreads ----

SpreadFetcher& SpreadFetcher::instance() {
  static SpreadFetcher fetcher;
  return fetcher;
}

QCoro::Task<void> SpreadFetcher::fetchSpreads(MarketType market, std::optional<QString> category) {
  const QString key = category.value_or(kDefaultKey);
  const bool hk = market == MarketType::hk;
  auto& table = hk ? _hk : _others;
  if (auto it = table.constFind(key); it != table.constEnd() && !it->empty()) co_return;
  QCoro::Task<QuoteResult<std::vector<StockSpread>>> load =
      hk ? MarketTradingFetchHandler::getHKStockSpread(key) : MarketTradingFetchHandler::getOthersStockSpread(key);
  auto result = co_await std::move(load);
  // The fetcher lives as long as the engine; the table is still there.
  if (result.isSuccess()) table.insert(key, std::move(result).success());
}

std::vector<StockSpread> SpreadFetcher::getSpreads(MarketType market, const std::optional<QString>& category) const {
  const auto& table = market == MarketType::hk ? _hk : _others;
  return table.value(category.value_or(kDefaultKey));
}

Spread SpreadFetcher::computePriceStep(MarketType market, const std::optional<QString>& category, double price,
                                       double defaultStep) const {
  Spread out{defaultStep, defaultStep};
  const auto decimal = [](std::optional<double> v) { return Decimal::fromDouble(v.value_or(0.0)).value_or(Decimal()); };
  const auto p = Decimal::fromDouble(price);
  if (!p) return out;
  const Decimal at = p->roundHalfAwayFromZero(8);
  bool upFound = false;
  bool downFound = false;
  const double near = at.toDouble();
  const auto& table = market == MarketType::hk ? _hk : _others;
  const auto found = table.constFind(category.value_or(kDefaultKey));
  if (found == table.constEnd()) return out;
  // No category asks for the table "ALL", whose rows say so.
  const QString wanted = category.value_or(kDefaultKey);
  for (const auto& band : *found) {
    if (band.category.value_or(kDefaultKey) != wanted) continue;
    // Far from both bounds: no decimal needed to tell.
    if (near < band.low.value_or(0.0) - 1e-6 || near > band.high.value_or(0.0) + 1e-6) continue;
    const Decimal low = decimal(band.low);
    const Decimal high = decimal(band.high);
    const double step = band.spread.value_or(defaultStep);
    if (low <= at && at < high) {
      out.upStep = step;
      upFound = true;
    }
    if (low < at && at <= high) {
      out.downStep = step;
      downFound = true;
    }
    if (upFound && downFound) break;
  }
  return out;
}

void SpreadFetcher::setSpreadsForTesting(MarketType market, const QString& key, std::vector<StockSpread> bands) {
  (market == MarketType::hk ? _hk : _others).insert(key, std::move(bands));
}

void SpreadFetcher::resetForTesting() {
  _hk.clear();
  _others.clear();
}

}  // namespace qorvi::quote
