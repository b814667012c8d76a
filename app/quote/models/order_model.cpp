#include "app/quote/models/order_model.h"

#include "app/quote/models/model_json.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"

#include <limits>

#include <functional>

namespace qorvi::quote {

namespace mj = model_json;

namespace {

template <typename T>
std::size_t hashOf(const std::optional<T>& v) {
  return std::hash<std::optional<T>>()(v);
}

// Pushed counts are unsigned; beyond the signed range they saturate.
qint64 count(std::uint64_t v) {
  return v > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                             : static_cast<qint64>(v);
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

OrderListElement OrderListElement::fromHKGM(const pb::hk::OrderItem& item) {
  OrderListElement e;
  if (item.has_price()) e.price = item.price();
  if (item.has_volume()) e.volume = count(item.volume());
  if (item.has_number()) e.number = item.number();
  return e;
}

OrderListElement OrderListElement::fromHSGM(const pb::hs::OrderItem& item) {
  OrderListElement e;
  if (item.has_price()) e.price = item.price();
  if (item.has_volume()) e.volume = count(item.volume());
  return e;
}

OrderListElement OrderListElement::fromUSGM(const pb::us::OrderStr& order, bool bidSide) {
  OrderListElement e;
  if (bidSide) {
    if (order.has_bidprice()) e.price = order.bidprice();
    if (order.has_bidvolume()) e.volume = order.bidvolume();
  } else {
    if (order.has_askprice()) e.price = order.askprice();
    if (order.has_askvolume()) e.volume = order.askvolume();
  }
  return e;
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
