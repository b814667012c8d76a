#include "app/quote/models/order_model.h"

#include "app/quote/models/model_json.h"

#include <functional>

namespace qorvi::quote {

namespace mj = model_json;

namespace {

template <typename T>
std::size_t hashOf(const std::optional<T>& v) {
  return std::hash<std::optional<T>>()(v);
}

std::vector<OrderListElement> levels(const Json& map, std::string_view key) {
  std::vector<OrderListElement> out;
  if (const Json* list = mj::list(map, key)) {
    out.reserve(list->size());
    for (const Json& entry : *list) {
      if (entry.is_object()) out.push_back(OrderListElement::fromJson(entry));
    }
  }
  return out;
}

Json levelsJson(const std::vector<OrderListElement>& list) {
  Json out = Json::array();
  for (const OrderListElement& e : list) out.push_back(e.toJson());
  return out;
}

}  // namespace

OrderListElement OrderListElement::fromJson(const Json& map) {
  return {mj::real(map, "price"), mj::integer(map, "volume"), mj::integer(map, "number")};
}

Json OrderListElement::toJson() const {
  return Json{{"price", mj::of(price)}, {"volume", mj::of(volume)}, {"number", mj::of(number)}};
}

std::size_t OrderListElement::hashCode() const { return hashOf(price) ^ hashOf(volume) ^ hashOf(number); }

OrderModel OrderModel::fromJson(const Json& map) {
  OrderModel m;
  m.time = mj::text(map, "time");
  m.symbol = mj::text(map, "symbol");
  m.bidList = levels(map, "bidList");
  m.askList = levels(map, "askList");
  return m;
}

Json OrderModel::toJson() const {
  return Json{{"time", mj::of(time)},
              {"symbol", mj::of(symbol)},
              {"bidList", levelsJson(bidList)},
              {"askList", levelsJson(askList)}};
}

}  // namespace qorvi::quote
