#include "app/module/ipo/models/ipo_apply_detail.h"

#include "app/core/utils/safe_convert.h"
#include "app/module/ipo/models/model_json_p.h"

namespace qorvi::module::ipo {

using core::asTOrNull;
using detail::orNull;

IpoApplyDetail IpoApplyDetail::fromJson(const Json& json) {
  IpoApplyDetail d;
  d.accountNo = asTOrNull<QString>(json, "accountNo");
  d.appFeeCash = asTOrNull<double>(json, "appFeeCash");
  d.appFeeSF = asTOrNull<double>(json, "appFeeSF");
  d.availableBalance = asTOrNull<double>(json, "availableBalance");
  d.availableIpoBalance = asTOrNull<double>(json, "availableIpoBalance");
  d.cashMaxVolume = asTOrNull<std::int64_t>(json, "cashMaxVolume");
  d.currency = asTOrNull<QString>(json, "currency");
  d.defaultFinPercent = asTOrNull<double>(json, "defaultFinPercent");
  d.defaultInterestRate = asTOrNull<double>(json, "defaultInterestRate");
  d.finMaxVolume = asTOrNull<std::int64_t>(json, "finMaxVolume");
  d.ledgerBalance = asTOrNull<double>(json, "ledgerBalance");
  d.marginTimes = asTOrNull<std::int64_t>(json, "marginTimes");
  d.purchasingPower = asTOrNull<double>(json, "purchasingPower");
  if (const auto list = asTOrNull<Json>(json, "shareBounds")) {
    std::vector<ShareBoundsItem> items;
    if (list->is_array()) {
      items.reserve(list->size());
      for (const Json& item : *list) items.push_back(ShareBoundsItem::fromJson(item));
    }
    d.shareBounds = std::move(items);
  }
  d.singleAmount = asTOrNull<double>(json, "singleAmount");
  d.singleVolume = asTOrNull<std::int64_t>(json, "singleVolume");
  d.stockCode = asTOrNull<QString>(json, "stockCode");
  d.stockHandBook = asTOrNull<QString>(json, "stockHandBook");
  d.stockName = asTOrNull<QString>(json, "stockName");
  d.typeIndicator = asTOrNull<QString>(json, "typeIndicator");
  return d;
}

Json IpoApplyDetail::toJson() const {
  Json j = Json::object();
  j["accountNo"] = orNull(accountNo);
  j["appFeeCash"] = orNull(appFeeCash);
  j["appFeeSF"] = orNull(appFeeSF);
  j["availableBalance"] = orNull(availableBalance);
  j["availableIpoBalance"] = orNull(availableIpoBalance);
  j["cashMaxVolume"] = orNull(cashMaxVolume);
  j["currency"] = orNull(currency);
  j["defaultFinPercent"] = orNull(defaultFinPercent);
  j["defaultInterestRate"] = orNull(defaultInterestRate);
  j["finMaxVolume"] = orNull(finMaxVolume);
  j["ledgerBalance"] = orNull(ledgerBalance);
  j["marginTimes"] = orNull(marginTimes);
  j["purchasingPower"] = orNull(purchasingPower);
  if (shareBounds) {
    Json list = Json::array();
    for (const ShareBoundsItem& item : *shareBounds) list.push_back(item.toJson());
    j["shareBounds"] = std::move(list);
  } else {
    j["shareBounds"] = nullptr;
  }
  j["singleAmount"] = orNull(singleAmount);
  j["singleVolume"] = orNull(singleVolume);
  j["stockCode"] = orNull(stockCode);
  j["stockHandBook"] = orNull(stockHandBook);
  j["stockName"] = orNull(stockName);
  j["typeIndicator"] = orNull(typeIndicator);
  return j;
}

}  // namespace qorvi::module::ipo
