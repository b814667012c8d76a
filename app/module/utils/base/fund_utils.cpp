#include "app/module/utils/base/fund_utils.h"

#include "app/config/web_settings.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/utils/request/broker_request.h"

#include <QUrl>

namespace qorvi::module {

namespace {

QString base() { return config::WebSettings::fundUrl(); }

// The ISIN as one path segment of a detail address: letters and digits only
// (an ISIN never holds more), so no id can add a path or a query to a page
// that has the script bridge. None for any other id.
std::optional<QString> isinSegment(const QString& assetId) {
  const QString isin = FundUtils::getIsin(assetId);
  if (isin.isEmpty()) return std::nullopt;
  for (const QChar c : isin) {
    if (c.unicode() > 0x7F || !c.isLetterOrNumber()) return std::nullopt;
  }
  return QString::fromLatin1(QUrl::toPercentEncoding(isin));
}

QString detailAddress(const QString& path, const QString& assetId, const QString& suffix = {}) {
  const std::optional<QString> segment = isinSegment(assetId);
  return segment ? base() + path + *segment + suffix : QString();
}

}  // namespace

QString FundUtils::getIsin(const QString& assetId) {
  const qsizetype dot = assetId.lastIndexOf(u'.');
  return dot < 0 ? assetId : assetId.first(dot);
}

QString FundUtils::getHomeUrl() { return base() + QStringLiteral("/desk_home"); }
QString FundUtils::getTradeUrl(const QString& assetId) { return base() + QStringLiteral("/desk_trade/") + getIsin(assetId); }
QString FundUtils::getDeskDetailUrl(const QString& assetId) { return detailAddress(QStringLiteral("/desk_detail/"), assetId); }
QString FundUtils::getDetailUrl(const QString& assetId) { return detailAddress(QStringLiteral("/detail/"), assetId); }

QString FundUtils::getNoEarningDetailUrl(const QString& assetId) {
  return detailAddress(QStringLiteral("/detail/"), assetId, QStringLiteral("?earning=off"));
}

QString FundUtils::getOrderDetailUrl(const QString& assetId, const QString& orderId) {
  return base() + QStringLiteral("/order_detail/") + orderId + QStringLiteral("?isin=") + getIsin(assetId);
}

QString FundUtils::getTradeBuyUrl(const QString& assetId) {
  return assetId.isEmpty() ? base() + QStringLiteral("/purchase") : base() + QStringLiteral("/purchase/") + getIsin(assetId);
}

QString FundUtils::getTradeSellUrl(const QString& assetId) {
  return assetId.isEmpty() ? base() + QStringLiteral("/redeem") : base() + QStringLiteral("/redeem/") + getIsin(assetId);
}

QCoro::Task<std::optional<QString>> FundUtils::getFirstRecommendFundIsin() {
  const core::BrokerRequest::Formatter<Json> isins = [](const Json& payload) {
    Json out = Json::array();
    for (const Json& entry : core::asList(payload, "hotRecommendList")) {
      out.push_back(core::asString(entry, "isin", QString()).toStdString());
    }
    return out;
  };
  auto request = core::BrokerRequest::post<Json>(QStringLiteral("/fundInfo/hotRecommend"), {}, isins);
  const auto result = co_await std::move(request);
  if (!result.isSuccess() || result.success().empty()) {
    co_return std::nullopt;
  }
  co_return json::qstr(result.success().front());
}

}  // namespace qorvi::module
