#include "app/quote/http/fetcher/market_trading_fetch_handler.h"

#include "app/core/utils/request/broker_request.h"
#include "app/providers/account_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/fetch_support.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "async/when_all.h"
#include "clock/clock.h"

#include <QDate>

namespace qorvi::quote {

using namespace fetch;

namespace {

QString marketReferenceSymbol(MarketType market) {
  switch (market) {
    case MarketType::us: return QStringLiteral("DIA.us");
    case MarketType::sh:
    case MarketType::sz: return QStringLiteral("000001.sh");
    default: return QStringLiteral("HSI.HK");
  }
}

// Today in local time, on the house clock (tests fix it).
QDate localToday() { return clock::defaultClock().nowUtc().toLocalTime().date(); }

QString todayText() { return localToday().toString(QStringLiteral("yyyy-MM-dd")); }


std::vector<StockSpread> spreadBandsOf(const Json& list, const std::optional<QString>& category) {
  std::vector<StockSpread> out;
  for (const auto& e : requireArray(list)) {
    if (!e.is_object()) throw std::invalid_argument("band");
    StockSpread band = StockSpread::fromJson(e);
    if (!category || band.category == category) out.push_back(std::move(band));
  }
  return out;
}

}  // namespace

QCoro::Task<QuoteModelPtr> MarketTradingFetchHandler::_getMarketInfo(MarketType market) {
  const QString symbol = marketReferenceSymbol(market);
  std::vector<QCoro::Task<void>> tasks;
  if (market == MarketType::us) {
    tasks.push_back(discard(QuoteFetchHandler::getStockQuoteList({symbol}, AssetTargetType::stock)));
  } else {
    tasks.push_back(discard(QuoteFetchHandler::getIndexQuoteList({symbol})));
  }
  tasks.push_back(discard(QuoteFetchHandler::getSecurityStaticInfoList({symbol}, market)));
  QCoro::Task<void> all = async::whenAll(std::move(tasks));
  co_await std::move(all);
  co_return CacheManager::shared().getQuoteModel(symbol);
}

QCoro::Task<QStringList> MarketTradingFetchHandler::fetchLastTradeDays(MarketType market) {
  // An unknown market has no adapter: nothing to ask.
  if (market == MarketType::unknown) co_return QStringList{};
  QCoro::Task<QuoteModelPtr> info = _getMarketInfo(market);
  const QuoteModelPtr model = co_await std::move(info);
  QDate date = localToday();
  const MarketStatusType status = QuoteModelCValue::marketStatus(*model);
  if (status != MarketStatusType::preMarketBidding && status != MarketStatusType::preMarketTrade) {
    const auto snapshot = model->snapshot;
    if (snapshot && snapshot->time) {
      const QDateTime time = QDateTime::fromString(snapshot->time->left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      const QDate parsed = time.isValid() ? time.date() : QDate::fromString(snapshot->time->left(10), Qt::ISODate);
      if (parsed.isValid()) date = parsed;
    }
  }
  Json body = Json::object();
  body["date"] = date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  body["orderMode"] = 0;
  body["pageNum"] = 1;
  body["pageSize"] = 27;
  const QString path = market == MarketType::hk ? QStringLiteral("/v3/utils/tradeStatus") : QStringLiteral("/v1/utils/tradeStatus");
  QuoteRequest<QStringList> request(path, body, [](const Json& payload) {
    QStringList days;
    for (const auto& day : listMember(payload, "list")) {
      if (!day.is_object()) throw std::invalid_argument("day");
      const Json status = day.value("status", Json());
      if (status == "Y" || status == "H") days.append(json::qstr(day.value("date", Json(""))));
      if (days.size() == 5) break;
    }
    return days;
  });
  QCoro::Task<QuoteResult<QStringList>> sent = HttpManager::shared().request(std::move(request), market);
  const auto result = co_await std::move(sent);
  co_return result.isSuccess() ? result.success() : QStringList{};
}

QCoro::Task<QuoteResult<std::vector<StockSpread>>> MarketTradingFetchHandler::getHKStockSpread(QString category) {
  QCoro::Task<app_core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(
      QStringLiteral("/sys/stock/spread"), {}, [](const Json& result) { return result.value("spreadInfos", Json::array()); });
  const auto result = co_await std::move(sent);
  if (result.isSuccess()) {
    try {
      co_return app_core::Success<std::vector<StockSpread>>{spreadBandsOf(result.success(), category)};
    } catch (const std::exception&) {
      // An unreadable table counts as a failed request.
    }
  }
  QCoro::Task<QuoteResult<std::vector<StockSpread>>> fallback = getOthersStockSpread(category);
  co_return co_await std::move(fallback);
}

QCoro::Task<QuoteResult<std::vector<StockSpread>>> MarketTradingFetchHandler::getOthersStockSpread(std::optional<QString> category) {
  QuoteRequest<std::vector<StockSpread>> request(QStringLiteral("/v3/stock/spread"), Json::object(),
                                                 [category](const Json& payload) { return spreadBandsOf(payload, category); });
  QCoro::Task<QuoteResult<std::vector<StockSpread>>> sent = HttpManager::shared().request(std::move(request), MarketType::hk);
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteResult<int>> IPOFetchHandler::getIpoInfoCount(QString path, std::optional<Json> data) {
  QuoteRequest<int> request(std::move(path), std::move(data),
                            [](const Json& payload) { return static_cast<int>(requireArray(payload).size()); });
  QCoro::Task<QuoteResult<int>> sent = HttpManager::shared().requestIpo(std::move(request));
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteResult<int>> IPOFetchHandler::getLaunched() {
  // Listing days are Hong Kong days, whatever the machine's zone.
  const QString day = clock::defaultClock().todayIn(clock::kHongKong).toString(QStringLiteral("yyyy-MM-dd"));
  Json body = Json::object();
  body["flag"] = "home";
  body["sortField"] = "listedDate";
  body["sortOrder"] = "ASC";
  body["endDate"] = day.toStdString();
  body["startDate"] = day.toStdString();
  QCoro::Task<QuoteResult<int>> task = getIpoInfoCount(QStringLiteral("/makeNew/listedV"), body);
  co_return co_await std::move(task);
}

QCoro::Task<QuoteResult<int>> IPOFetchHandler::getBallot() {
  QCoro::Task<QuoteResult<int>> task = getIpoInfoCount(QStringLiteral("/makeNew/getToBeListedList"));
  co_return co_await std::move(task);
}

QCoro::Task<app_core::Result<int, core::CError>> IPOFetchHandler::getBookable() {
  core::BrokerPostOptions options;
  Json body = Json::object();
  const auto account = providers::AccountManager::shared().account();
  if (account && account->isLogin()) {
    if (!account->accountNo.isEmpty()) body["accountNo"] = account->accountNo.toStdString();
    if (account->tradeSession) options.customHeader = Json{{"Trade-Session", account->tradeSession->toStdString()}};
  }
  options.data = body;
  QCoro::Task<app_core::Result<int, core::CError>> sent = core::TradeRequest::post<int>(
      QStringLiteral("/account/getIPOList/v1"), std::move(options), [](const Json& result) {
        if (!result.is_object()) return 0;
        const auto output = result.find("output");
        return output != result.end() && output->is_array() ? static_cast<int>(output->size()) : 0;
      });
  co_return co_await std::move(sent);
}

}  // namespace qorvi::quote
