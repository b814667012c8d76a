#include "app/module/ipo/fetch/ipo_order_options.h"

#include "response_cache/cache_strategy.h"

namespace qorvi::module::ipo {

core::BrokerPostOptions ipoOrderOptions(Json body, const std::optional<QString>& tradeSession,
                                        const QString& accountNo) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  if (tradeSession) o.customHeader = Json{{"Trade-Session", tradeSession->toStdString()}};
  if (!accountNo.isEmpty()) o.extra = Json{{"trade_account_no", accountNo.toStdString()}};
  o.cacheStrategy = response_cache::CacheStrategy::none(false);
  return o;
}

}  // namespace qorvi::module::ipo
