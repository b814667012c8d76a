#include "app/module/ipo/models/ipo_record_item.h"

#include "app/core/utils/safe_convert.h"
#include "app/module/ipo/models/ipo_json.h"

namespace qorvi::module::ipo {

IpoRecordItem IpoRecordItem::fromJson(const Json& json) {
  IpoRecordItem r;
  r.appDateTime = core::asString(json, "appDateTime");
  r.appFinancialType = core::asString(json, "appFinancialType");
  r.applicationFee = core::asT<double>(json, "applicationFee", 0);
  r.applicationType = core::asString(json, "applicationType");
  r.appliedQuantity = core::asT<std::int64_t>(json, "appliedQuantity", 0);
  r.currency = core::asString(json, "currency");
  r.financeAmount = core::asT<double>(json, "financeAmount", 0);
  r.financePercent = core::asT<double>(json, "financePercent", 0);
  r.orderNumber = core::asString(json, "orderNumber");
  r.payableAmount = core::asT<double>(json, "payableAmount", 0);
  r.quantityAllotted = core::asT<std::int64_t>(json, "quantityAllotted", 0);
  r.remark = core::asString(json, "remark");
  r.status = core::asString(json, "status");
  r.stockCode = core::asString(json, "stockCode");
  r.enableCancel = core::asTOrNull<QString>(json, "enableCancel");
  return r;
}

Json IpoRecordItem::toJson() const {
  Json j = Json::object();
  j["appDateTime"] = utf8(appDateTime);
  j["appFinancialType"] = utf8(appFinancialType);
  j["applicationFee"] = applicationFee;
  j["applicationType"] = utf8(applicationType);
  j["appliedQuantity"] = appliedQuantity;
  j["currency"] = utf8(currency);
  j["financeAmount"] = financeAmount;
  j["financePercent"] = financePercent;
  j["orderNumber"] = utf8(orderNumber);
  j["payableAmount"] = payableAmount;
  j["quantityAllotted"] = quantityAllotted;
  j["remark"] = utf8(remark);
  j["status"] = utf8(status);
  j["stockCode"] = utf8(stockCode);
  if (enableCancel) j["enableCancel"] = utf8(*enableCancel);
  return j;
}

}  // namespace qorvi::module::ipo
