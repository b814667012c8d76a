#include "app/module/utils/tables/trade_order_detail/deal_item.h"

#include "app/core/utils/safe_convert.h"

namespace qorvi::module::tables {

DealItem DealItem::fromJson(const Json& json) {
  DealItem d;
  if (!json.is_object()) return d;
  d.dateTime = core::asString(json, "dateTime", d.dateTime);
  d.filledQty = core::asDouble(json, "filledQty");
  d.price = core::asDouble(json, "price");
  d.corrBroker = core::asString(json, "corrBroker", d.corrBroker);
  return d;
}

Json DealItem::toJson() const {
  // Kept in insertion order: the list text reads as the broker's rows do.
  Json out = Json::object();
  out["dateTime"] = dateTime.toStdString();
  out["filledQty"] = filledQty;
  out["price"] = price;
  out["corrBroker"] = corrBroker.toStdString();
  return out;
}

QString dealListText(const std::vector<DealItem>& deals) {
  Json list = Json::array();
  for (const DealItem& d : deals) list.push_back(d.toJson());
  return QString::fromStdString(list.dump());
}

std::vector<DealItem> dealListFromText(const QString& text) {
  std::vector<DealItem> out;
  const Json list = Json::parse(text.toStdString(), nullptr, false);
  if (!list.is_array()) return out;
  out.reserve(list.size());
  for (const Json& row : list) out.push_back(DealItem::fromJson(row));
  return out;
}

}  // namespace qorvi::module::tables
