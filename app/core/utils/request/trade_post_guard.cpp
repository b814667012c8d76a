#include "app/core/utils/request/trade_post_guard.h"

#include "response_cache/cache_strategy.h"
#include "response_cache/request_options_helper.h"

namespace qorvi::core {

QCoro::Task<app_core::request::RequestStep> TradePostGuard::onRequest(app_core::request::RequestOptions options) {
  if (options.method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0) {
    response_cache::RequestOptionsHelper::setCacheStrategy(options, response_cache::CacheStrategy::none(false));
  }
  co_return next(std::move(options));
}

}  // namespace qorvi::core
