#include "app/quote/ipo/available_item.h"

#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"
#include "decimal/decimal.h"

#include <cmath>

namespace qorvi::quote::ipo {

namespace {

std::optional<QDateTime> isoDate(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return core::parseIso8601(text);
}

}  // namespace

std::optional<QDateTime> closingDateTime(const QString& text) {
  return isoDate(text.left(8) + u'T' + text.mid(8));
}

AvailableItem AvailableItem::fromJson(const Json& json) {
  using core::asBool;
  using core::asDouble;
  using core::asInt;
  using core::asString;
  AvailableItem i;
  i.allotDate = asString(json, "allotDate");
  i.appDate = asString(json, "appDate");
  i.appDealine = asString(json, "appDealine");
  i.appDealineSF = asString(json, "appDealineSF");
  i.appDealine2 = asString(json, "appDealine2");
  i.appFeeCash = asDouble(json, "appFeeCash");
  i.appFeeFinance = asDouble(json, "appFeeFinance");
  i.currency = asString(json, "currency");
  i.defaultFinPercentage = asDouble(json, "defaultFinPercentage");
  i.finInterestRate = asDouble(json, "finInterestRate");
  i.initialPrice = asDouble(json, "initialPrice");
  i.issuePrice = asDouble(json, "issuePrice");
  i.offerPrice = asDouble(json, "offerPrice");
  i.paymentDate = asString(json, "paymentDate");
  i.pricingDate = asString(json, "pricingDate");
  i.refundDate = asString(json, "refundDate");
  i.stockCode = asString(json, "stockCode");
  i.stockName = asString(json, "stockName");
  i.tradeDate = asString(json, "tradeDate");
  i.isEffect = asString(json, "isEffect");
  i.ipoStatus = asString(json, "ipoStatus");
  i.orderNumber = asString(json, "orderNumber");
  i.time = asInt(json, "time");
  if (const auto unit = core::asTOrNull<QString>(json, "timeUnit")) i.timeUnit = getTimeUnitByName(*unit);
  i.isShowTime = asBool(json, "isShowTime");
  i.ipoDetail = IPODetail::fromJson(core::asMap(json, "ipoDetail"));
  return i;
}

Json AvailableItem::toJson() const {
  using model_json::of;
  Json j = Json::object();
  j["allotDate"] = of(allotDate);
  j["appDate"] = of(appDate);
  j["appDealine"] = of(appDealine);
  j["appDealineSF"] = of(appDealineSF);
  j["appDealine2"] = of(appDealine2);
  j["appFeeCash"] = appFeeCash;
  j["appFeeFinance"] = appFeeFinance;
  j["currency"] = of(currency);
  j["defaultFinPercentage"] = defaultFinPercentage;
  j["finInterestRate"] = finInterestRate;
  j["initialPrice"] = initialPrice;
  j["issuePrice"] = issuePrice;
  j["offerPrice"] = offerPrice;
  j["paymentDate"] = of(paymentDate);
  j["pricingDate"] = of(pricingDate);
  j["refundDate"] = of(refundDate);
  j["stockCode"] = of(stockCode);
  j["stockName"] = of(stockName);
  j["tradeDate"] = of(tradeDate);
  j["isEffect"] = of(isEffect);
  j["ipoStatus"] = of(ipoStatus);
  j["orderNumber"] = of(orderNumber);
  j["time"] = time;
  j["timeUnit"] = timeUnit ? of(timeUnitWireName(*timeUnit)) : Json();
  j["isShowTime"] = isShowTime;
  j["ipoDetail"] = ipoDetail.toJson();
  return j;
}

QString AvailableItem::appDealine2DateTimeString() const {
  if (appDealine2.size() < 9) return core::DateFormatter::yyyy_MM_dd().format(isoDate(appDealine2));
  return core::DateFormatter::dateTime().format(closingDateTime(appDealine2));
}

std::optional<std::int64_t> AvailableItem::leverageMultiple() const {
  if (!std::isfinite(defaultFinPercentage) || defaultFinPercentage >= 100) return std::nullopt;
  const std::optional<Decimal> percent = Decimal::fromDouble(defaultFinPercentage);
  if (!percent) return std::nullopt;
  const Decimal hundred(100);
  const std::optional<Decimal> quotient =
      hundred.divide(hundred - *percent, Decimal::kDivisionDigits, RoundingMode::Floor);
  if (!quotient) return std::nullopt;
  return quotient->floor().toInt64();
}

std::optional<QDateTime> AvailableItem::paymentDateTime() const { return isoDate(paymentDate); }
std::optional<QDateTime> AvailableItem::allotDateTime() const { return isoDate(allotDate); }
std::optional<QDateTime> AvailableItem::appDealineDateTime() const { return closingDateTime(appDealine); }
std::optional<QDateTime> AvailableItem::appDealineSFDateTime() const { return closingDateTime(appDealineSF); }
std::optional<QDateTime> AvailableItem::appDealine2DateTime() const { return closingDateTime(appDealine2); }

IPOList IPOList::fromJson(const Json& json) {
  IPOList list;
  if (const Json* items = model_json::list(json, "output")) {
    list.output.reserve(items->size());
    for (const Json& item : *items) {
      if (item.is_object()) list.output.push_back(AvailableItem::fromJson(item));
    }
  }
  return list;
}

Json IPOList::toJson() const {
  Json items = Json::array();
  for (const AvailableItem& item : output) items.push_back(item.toJson());
  return Json{{"output", std::move(items)}};
}

}  // namespace qorvi::quote::ipo
