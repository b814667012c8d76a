#include "app/core/enums/trade_enums.h"

#include "app/core/utils/safe_convert.h"

namespace qorvi::core {
namespace {

Json ibossText(const std::optional<QString>& v) { return v ? json::str(*v) : Json(nullptr); }

template <class T>
Json ibossValue(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}

}  // namespace

std::optional<QString> tabBarAssetCode(TabBarType type) {
  switch (type) {
    case TabBarType::all:
      return std::nullopt;
    case TabBarType::hkStocks:
      return QStringLiteral("HKD");
    case TabBarType::usStocks:
      return QStringLiteral("USD");
    case TabBarType::cnStocks:
      return QStringLiteral("CNY");
    case TabBarType::others:
      return QStringLiteral("OTHER");
  }
  return std::nullopt;
}

bool passesTabBar(TabBarType type, const std::optional<QString>& assetCode) {
  const std::optional<QString> wanted = tabBarAssetCode(type);
  if (!wanted) return true;
  return assetCode && *assetCode == *wanted;
}

OrderResultInfo OrderResultInfo::exception() { return {kExceptionCode, QStringLiteral("发生了错误")}; }

OrderResultInfo OrderResultInfo::loginInValid() { return {kLoginInvalidCode, QStringLiteral("登录已失效")}; }

OrderResultInfo OrderResultInfo::outcomeUnknown(const QString& message) { return {kUnknownCode, message}; }

OrderResultInfo OrderResultInfo::fromJson(const Json& json) {
  return {asTOrNull<QString>(json, "code").value_or(kExceptionCode), asTOrNull<QString>(json, "msg")};
}

Json OrderResultInfo::toJson() const {
  Json out = Json::object();
  out["code"] = json::str(code);
  out["msg"] = ibossText(msg);
  return out;
}

QuoteIboss QuoteIboss::fromJson(const Json& json) {
  const auto text = [&](const char* key) { return asTOrNull<QString>(json, key); };
  QuoteIboss q;
  q.allowShortSell = text("allowShortSell");
  q.ccy = text("ccy");
  q.exchangeCode = text("exchangeCode");
  q.isSuspend = text("isSuspend");
  q.isinCode = text("isinCode");
  q.listedDate = text("listedDate");
  q.lotSize = asTOrNull<qint64>(json, "lotSize");
  q.marginRate = asTOrNull<double>(json, "marginRate");
  q.priceDate = text("priceDate");
  q.productCode = text("productCode");
  q.productGroup = text("productGroup");
  q.productGroup2 = text("productGroup2");
  q.productName = text("productName");
  q.productName2 = text("productName2");
  q.productShortName = text("productShortName");
  q.productStatus = text("productStatus");
  q.productType = text("productType");
  return q;
}

Json QuoteIboss::toJson() const {
  Json out = Json::object();
  out["allowShortSell"] = ibossText(allowShortSell);
  out["ccy"] = ibossText(ccy);
  out["exchangeCode"] = ibossText(exchangeCode);
  out["isSuspend"] = ibossText(isSuspend);
  out["isinCode"] = ibossText(isinCode);
  out["listedDate"] = ibossText(listedDate);
  out["lotSize"] = ibossValue(lotSize);
  out["marginRate"] = ibossValue(marginRate);
  out["priceDate"] = ibossText(priceDate);
  out["productCode"] = ibossText(productCode);
  out["productGroup"] = ibossText(productGroup);
  out["productGroup2"] = ibossText(productGroup2);
  out["productName"] = ibossText(productName);
  out["productName2"] = ibossText(productName2);
  out["productShortName"] = ibossText(productShortName);
  out["productStatus"] = ibossText(productStatus);
  out["productType"] = ibossText(productType);
  return out;
}

}  // namespace qorvi::core
