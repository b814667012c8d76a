// Which exchange order types the order entry offers and which becomes
// current. The account's trading-session rule withdraws types through
// `orderTypeAllowed`: positions 1 to 6 stand for LO, ELO, SLO, AL, AO and MO,
// "N" withdraws, the fifth position also says who may place auction orders.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/fund_trade_order_list/order_type.h"
#include "utils/enum_support.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::trade {

using tables::OrderType;

// Who may place auction orders: the fifth position "Y", "S" or "N".
QORVI_ENUM(TradePermission, fullTrading, sellOnly, blocked);

// The Hong Kong types in menu order (ELO, MO, LO, SLO, AL, AO) less those
// `orderTypeAllowed` withdraws; empty while no rule is known.
[[nodiscard]] std::vector<OrderType> hkOrderTypes(const std::optional<QString>& orderTypeAllowed, bool ruleKnown);
[[nodiscard]] std::optional<TradePermission> tradePermissionOf(const std::optional<QString>& orderTypeAllowed);

struct OfferedOrderTypesQuery {
  core::TradePageMode mode = core::TradePageMode::normal;
  core::MarketType market = core::MarketType::hk;
  bool accountSignedIn = false;
  bool ruleKnown = false;
  std::optional<QString> orderTypeAllowed;
  OrderType current = OrderType::ELO;
};

// What the selector lists: the Hong Kong list on a new-order page of a
// signed-in account, else (and for an empty list) the current type alone.
[[nodiscard]] std::vector<OrderType> selectorOrderTypes(const OfferedOrderTypesQuery& query);
// The only type of a page that has one: G on grey-market pages, LO outside
// Hong Kong; none where the list applies.
[[nodiscard]] std::optional<OrderType> fixedOrderType(core::TradePageMode mode, core::MarketType market);

// The type a new Hong Kong order starts with: the default when offered;
// else AL falls to ELO (or LO without ELO), ELO falls to LO; otherwise the
// current type stays. Modification and grey pages and an empty list keep
// the current type.
[[nodiscard]] OrderType applyDefaultOrderType(const std::vector<OrderType>& offered, OrderType defaultType,
                                              OrderType current, core::TradePageMode mode);

}  // namespace qorvi::module::trade
