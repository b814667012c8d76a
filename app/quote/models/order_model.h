// The order book of one security: bid and ask levels.
#pragma once

#include "app/core/utils/model_date_time.h"
#include "json/json.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace qorvi::quote {

namespace pb::hk {
class OrderItem;
}
namespace pb::hs {
class OrderItem;
}
namespace pb::us {
class OrderStr;
}

// One price level.
struct OrderListElement final {
  std::optional<double> price;
  std::optional<qint64> volume;
  std::optional<qint64> number;  // orders at the level

  [[nodiscard]] static OrderListElement fromJson(const Json& map);
  // From a pushed level; each field only when the message carries it.
  [[nodiscard]] static OrderListElement fromHKGM(const pb::hk::OrderItem& item);
  [[nodiscard]] static OrderListElement fromHSGM(const pb::hs::OrderItem& item);  // no order count
  // A US order message carries one best level per side.
  [[nodiscard]] static OrderListElement fromUSGM(const pb::us::OrderStr& order, bool bidSide);
  [[nodiscard]] Json toJson() const;

  [[nodiscard]] std::size_t hashCode() const;
  friend bool operator==(const OrderListElement&, const OrderListElement&) = default;
};

struct OrderModel final : core::ModelDateTime<OrderModel> {
  std::optional<QString> time;
  std::optional<QString> symbol;
  std::vector<OrderListElement> bidList;
  std::vector<OrderListElement> askList;

  // Missing lists are empty; entries that are not objects are skipped.
  [[nodiscard]] static OrderModel fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const OrderModel& a, const OrderModel& b) {
    return a.time == b.time && a.symbol == b.symbol && a.bidList == b.bidList && a.askList == b.askList;
  }
};

}  // namespace qorvi::quote

template <>
struct std::hash<qorvi::quote::OrderListElement> {
  std::size_t operator()(const qorvi::quote::OrderListElement& e) const noexcept { return e.hashCode(); }
};
