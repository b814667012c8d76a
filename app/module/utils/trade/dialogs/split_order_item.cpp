#include "app/module/utils/trade/dialogs/split_order_item.h"

namespace qorvi::module::trade {

namespace {

std::optional<QString> text(const Json& json, const char* key) {
  if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return std::nullopt;
  return QString::fromStdString(json[key].get<std::string>());
}

}  // namespace

SplitOrderItem SplitOrderItem::fromJson(const Json& json) {
  SplitOrderItem item;
  item.stockCode = text(json, "stockCode");
  item.hKEXOrderType = text(json, "hKEXOrderType");
  if (json.is_object() && json.contains("orderQty")) {
    const Json& q = json["orderQty"];
    if (q.is_number()) {
      item.orderQty = q.get<double>();
    } else if (q.is_string()) {
      bool ok = false;
      const double v = QString::fromStdString(q.get<std::string>()).toDouble(&ok);
      if (ok) item.orderQty = v;
    }
  }
  return item;
}

Json SplitOrderItem::toJson() const {
  Json out = Json::object();
  out["stockCode"] = stockCode ? Json(stockCode->toStdString()) : Json();
  out["hKEXOrderType"] = hKEXOrderType ? Json(hKEXOrderType->toStdString()) : Json();
  out["orderQty"] = orderQty;
  return out;
}

}  // namespace qorvi::module::trade
