#include "app/module/ipo/models/ipo_record_detail_bean.h"

#include "app/core/utils/safe_convert.h"
#include "app/module/ipo/models/ipo_json.h"

namespace qorvi::module::ipo {

namespace {
double detailReal(const Json& json, std::string_view key) { return core::asT<double>(json, key, 0); }
std::int64_t detailInt(const Json& json, std::string_view key) { return core::asT<std::int64_t>(json, key, 0); }
}  // namespace

IpoRecordDetailBean IpoRecordDetailBean::fromJson(const Json& json) {
  IpoRecordDetailBean b;
  b.appDateTime = core::asString(json, "appDateTime");
  b.appFinancialType = core::asString(json, "appFinancialType");
  b.applicationFee = detailReal(json, "applicationFee");
  b.applicationType = core::asString(json, "applicationType");
  b.appliedQuantity = detailInt(json, "appliedQuantity");
  b.currency = core::asString(json, "currency");
  b.errorMessageCN = core::asString(json, "errorMessageCN");
  b.errorMessageEN = core::asString(json, "errorMessageEN");
  b.errorMessageTW = core::asString(json, "errorMessageTW");
  b.financeAmount = detailReal(json, "financeAmount");
  b.financeInterestFee = detailReal(json, "financeInterestFee");
  b.financePercent = detailReal(json, "financePercent");
  b.financingDuration = detailReal(json, "financingDuration");
  b.orderNumber = core::asString(json, "orderNumber");
  b.payableAmount = detailReal(json, "payableAmount");
  b.quantityAllotted = detailInt(json, "quantityAllotted");
  b.refundAmount = detailReal(json, "refundAmount");
  b.remark = core::asString(json, "remark");
  b.status = core::asString(json, "status");
  b.stockCode = core::asString(json, "stockCode");
  b.enableCancel = core::asTOrNull<QString>(json, "enableCancel");
  return b;
}

Json IpoRecordDetailBean::toJson() const {
  Json j = Json::object();
  j["appDateTime"] = utf8(appDateTime);
  j["appFinancialType"] = utf8(appFinancialType);
  j["applicationFee"] = applicationFee;
  j["applicationType"] = utf8(applicationType);
  j["appliedQuantity"] = appliedQuantity;
  j["currency"] = utf8(currency);
  j["errorMessageCN"] = utf8(errorMessageCN);
  j["errorMessageEN"] = utf8(errorMessageEN);
  j["errorMessageTW"] = utf8(errorMessageTW);
  j["financeAmount"] = financeAmount;
  j["financeInterestFee"] = financeInterestFee;
  j["financePercent"] = financePercent;
  j["financingDuration"] = financingDuration;
  j["orderNumber"] = utf8(orderNumber);
  j["payableAmount"] = payableAmount;
  j["quantityAllotted"] = quantityAllotted;
  j["refundAmount"] = refundAmount;
  j["remark"] = utf8(remark);
  j["status"] = utf8(status);
  j["stockCode"] = utf8(stockCode);
  if (enableCancel) j["enableCancel"] = utf8(*enableCancel);
  return j;
}

IpoRecordItem IpoRecordDetailBean::toRecordItem() const {
  IpoRecordItem r;
  r.appDateTime = appDateTime;
  r.appFinancialType = appFinancialType;
  r.applicationFee = applicationFee;
  r.applicationType = applicationType;
  r.appliedQuantity = appliedQuantity;
  r.currency = currency;
  r.financeAmount = financeAmount;
  r.financePercent = financePercent;
  r.orderNumber = orderNumber;
  r.payableAmount = payableAmount;
  r.quantityAllotted = quantityAllotted;
  r.enableCancel = enableCancel;
  r.remark = remark;
  r.status = status;
  r.stockCode = stockCode;
  r.stockName = QString();
  return r;
}

}  // namespace qorvi::module::ipo
