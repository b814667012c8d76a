#include "app/core/utils/request/trade_post_guard.h"

#include "response_cache/cache_strategy.h"
#include "response_cache/request_options_helper.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <array>

namespace qorvi::core {

namespace {

// The path as compared: its own part of an absolute address, no query or
// fragment, lower case, no empty segments (so no trailing "/").
QStringList segmentsOf(const QString& path) {
  QString bare = path.contains(QStringLiteral("://")) ? QUrl(path).path() : path;
  bare = bare.section(u'?', 0, 0).section(u'#', 0, 0).toLower();
  return bare.split(u'/', Qt::SkipEmptyParts);
}

}  // namespace

bool TradePostGuard::isOrderPath(const QString& path) {
  // The broker's paths of those families ("/account/newOrder/v3",
  // "/account/newIPOOrder/v1", "/fund/fundTradeOrderCancel/v1", …) in any
  // version: a segment that starts a new, changed or cancelled order, ends in
  // an order's cancellation, or starts a subscription or a transfer.
  static const QRegularExpression family(
      QStringLiteral("^((new|modify|cancel|amend|place|submit)\\w*order\\w*|\\w*ordercancel|subscri\\w*|transfer\\w*)$"));
  const QStringList segments = segmentsOf(path);
  return std::any_of(segments.begin(), segments.end(),
                     [](const QString& segment) { return family.match(segment).hasMatch(); });
}

QCoro::Task<app_core::request::RequestStep> TradePostGuard::onRequest(app_core::request::RequestOptions options) {
  using response_cache::RequestOptionsHelper;
  const bool post = options.method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0;
  const bool order = isOrderPath(options.path);
  if (order || (_trade && post && !RequestOptionsHelper::cacheStrategy(options))) {
    RequestOptionsHelper::setCacheStrategy(options, response_cache::CacheStrategy::none(false));
  }
  if (order) options.internals.urgent = true;
  if (order || (_trade && post)) {
    // The extra map's merge flag outranks the rule; it is overruled here.
    if (!options.extra.is_object()) options.extra = Json::object();
    options.extra[response_cache::kDuplicateKey] = false;
  }
  co_return next(std::move(options));
}

}  // namespace qorvi::core
