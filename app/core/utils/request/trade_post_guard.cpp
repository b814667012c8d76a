#include "app/core/utils/request/trade_post_guard.h"

#include "response_cache/cache_strategy.h"
#include "response_cache/request_options_helper.h"

#include <QUrl>
#include <algorithm>
#include <array>

namespace qorvi::core {

bool TradePostGuard::isOrderPath(const QString& path) {
  static const std::array<QString, 5> paths = {
      QStringLiteral("/account/newOrder/v3"), QStringLiteral("/account/modifyOrder/v1"),
      QStringLiteral("/account/cancelOrder/v1"), QStringLiteral("/account/newSplitOrder/v1"),
      QStringLiteral("/fund/fundTradeOrderCancel/v1")};
  // An absolute address of the same origin names its path after the host.
  const QString bare = path.contains(QStringLiteral("://")) ? QUrl(path).path() : path.section(u'?', 0, 0);
  return std::find(paths.begin(), paths.end(), bare) != paths.end();
}

QCoro::Task<app_core::request::RequestStep> TradePostGuard::onRequest(app_core::request::RequestOptions options) {
  using response_cache::RequestOptionsHelper;
  if (options.method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0 &&
      (isOrderPath(options.path) || !RequestOptionsHelper::cacheStrategy(options))) {
    RequestOptionsHelper::setCacheStrategy(options, response_cache::CacheStrategy::none(false));
  }
  co_return next(std::move(options));
}

}  // namespace qorvi::core
