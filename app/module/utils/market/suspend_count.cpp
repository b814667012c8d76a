#include "app/module/utils/market/suspend_count.h"

#include "app/core/utils/request/broker_request.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"

namespace qorvi::module::market {

QCoro::Task<std::optional<int>> fetchSuspendCount(QDate today) {
  const QStringList days = co_await quote::MarketTradingFetchHandler::fetchLastTradeDays(quote::MarketType::hk);
  const QString date = days.isEmpty() ? today.toString(QStringLiteral("yyyy-MM-dd")) : days.first();
  Json params = Json::object();
  params["market"] = "hk";
  params["date"] = date.toStdString();
  params["code"] = "";
  auto answer = co_await core::BrokerRequest::get<Json>(QStringLiteral("/qds/securities/tradestate/suspend/codes"),
                                                        std::move(params));
  if (answer.isFailure()) co_return std::nullopt;
  const Json& payload = answer.success();
  if (!payload.is_object()) co_return std::nullopt;
  const auto total = payload.find("total");
  if (total == payload.end() || !total->is_number_integer()) co_return std::nullopt;
  co_return total->get<int>();
}

}  // namespace qorvi::module::market
