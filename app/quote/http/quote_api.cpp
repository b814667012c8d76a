#include "app/quote/http/quote_api.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::quote {

QString QuoteAPI::_pathSelector(MarketType market, const char* hk, const char* hs, const char* us) {
  switch (market) {
    case MarketType::hk:
      return QString::fromLatin1(hk);
    case MarketType::sh:
    case MarketType::sz:
      return QString::fromLatin1(hs);
    case MarketType::us:
      return QString::fromLatin1(us);
    case MarketType::unknown:
      break;
  }
  app_core::QORVLog::error(QStringLiteral("QuoteAPI: no path for an unknown market (%1)").arg(QString::fromLatin1(hk)));
  return {};
}

QString QuoteAPI::getStockQuotePath(MarketType m) { return _pathSelector(m, "/v3/stock/quote", "/v1/stock/quote", "/v1/stock/quote"); }
QString QuoteAPI::getExtendQuotePath(MarketType m) {
  return _pathSelector(m, "/v3/stock/quote/extend", "/v1/stock/quote/extend", "/v1/stock/quote/extend");
}
QString QuoteAPI::getIndexQuotePath(MarketType m) { return _pathSelector(m, "/v3/index/quote", "/v1/index/quote", "/v1/index/quote"); }
QString QuoteAPI::getSecurityStatictPath(MarketType m) {
  return _pathSelector(m, "/v4/stock/basic/info", "/v1/stock/basic/info", "/v1/stock/basic/info");
}
QString QuoteAPI::getPlateRankPath(MarketType m) { return _pathSelector(m, "/v3/rank/industry", "/v1/rank/industry", "/v1/rank/industry"); }
QString QuoteAPI::getKlinePath(MarketType m) {
  return _pathSelector(m, "/v3/chart/kline/list", "/v1/chart/kline/list", "/v1/chart/kline/list");
}
QString QuoteAPI::getTimeSharingPath(MarketType m) { return _pathSelector(m, "/v3/chart/trend", "/v1/chart/trend", "/v1/chart/trend"); }
QString QuoteAPI::getMiniTimeSharPath(MarketType m) {
  return _pathSelector(m, "/v3/chart/trend/mini", "/v1/chart/trend/mini", "/v1/chart/trend/mini");
}
QString QuoteAPI::getIndexConstituentPath(MarketType m) {
  return _pathSelector(m, "/v3/index/constituent", "/v1/index/constituent", "/v1/index/constituent");
}
QString QuoteAPI::getCapitalFlowPath(MarketType m) { return _pathSelector(m, "/v3/capital/flow", "/v1/capital/flow", "/v1/capital/flow"); }
QString QuoteAPI::getCapitalFlow60Path(MarketType m) {
  return _pathSelector(m, "/v3/capital/flow/daily", "/v1/capital/flow/daily", "/v1/capital/flow/daily");
}
QString QuoteAPI::getcCpitalDistributionPath(MarketType m) {
  return _pathSelector(m, "/v3/capital/distribution", "/v1/capital/distribution", "/v1/capital/distribution");
}
QString QuoteAPI::getTradeListPath(MarketType m) { return _pathSelector(m, "/v3/trade/list", "/v1/trade/list", "/v1/trade/list"); }
QString QuoteAPI::getOrderListPath(MarketType m) { return _pathSelector(m, "/v3/order/latest", "/v1/order/latest", "/v1/order/latest"); }

}  // namespace qorvi::quote
