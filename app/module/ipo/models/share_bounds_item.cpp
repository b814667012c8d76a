#include "app/module/ipo/models/share_bounds_item.h"

#include "app/core/utils/safe_convert.h"
#include "app/module/ipo/models/model_json_p.h"

namespace qorvi::module::ipo {

using core::asTOrNull;
using detail::orNull;

ShareBoundsItem ShareBoundsItem::fromJson(const Json& json) {
  ShareBoundsItem i;
  i.shareHands = asTOrNull<std::int64_t>(json, "shareHands");
  i.isEffect = asTOrNull<QString>(json, "isEffect");
  i.initAmount = asTOrNull<double>(json, "initAmount");
  i.shareQty = asTOrNull<std::int64_t>(json, "shareQty");
  i.desc = asTOrNull<QString>(json, "desc");
  i.highmark = asTOrNull<QString>(json, "highmark");
  i.calCashAmount = asTOrNull<double>(json, "calCashAmount");
  i.calFinAmount = asTOrNull<double>(json, "calFinAmount");
  i.priceMultiQty = asTOrNull<double>(json, "priceMultiQty");
  return i;
}

Json ShareBoundsItem::toJson() const {
  Json j = Json::object();
  j["shareHands"] = orNull(shareHands);
  j["isEffect"] = orNull(isEffect);
  j["initAmount"] = orNull(initAmount);
  j["shareQty"] = orNull(shareQty);
  j["desc"] = orNull(desc);
  j["highmark"] = orNull(highmark);
  j["calCashAmount"] = orNull(calCashAmount);
  j["calFinAmount"] = orNull(calFinAmount);
  j["priceMultiQty"] = orNull(priceMultiQty);
  return j;
}

}  // namespace qorvi::module::ipo
