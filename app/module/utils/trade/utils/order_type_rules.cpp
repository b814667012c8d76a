#include "app/module/utils/trade/utils/order_type_rules.h"

#include <algorithm>

namespace qorvi::module::trade {

namespace {

bool contains(const std::vector<OrderType>& list, OrderType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

bool isGrey(core::TradePageMode mode) {
  return mode == core::TradePageMode::greyMarket || mode == core::TradePageMode::greyMarketModify;
}

bool isNewOrder(core::TradePageMode mode) { return mode == core::TradePageMode::normal; }

}  // namespace

std::vector<OrderType> hkOrderTypes(const std::optional<QString>& orderTypeAllowed, bool ruleKnown) {
  if (!ruleKnown) return {};
  // Position in `orderTypeAllowed` of each type (from 0).
  struct Slot {
    OrderType type;
    int position;
  };
  static constexpr Slot kMenu[] = {{OrderType::ELO, 1}, {OrderType::MO, 5}, {OrderType::LO, 0},
                                   {OrderType::SLO, 2}, {OrderType::AL, 3}, {OrderType::AO, 4}};
  const QString allowed = orderTypeAllowed.value_or(QString());
  std::vector<OrderType> out;
  for (const Slot& s : kMenu) {
    const bool withdrawn = s.position < allowed.size() && allowed.at(s.position) == QLatin1Char('N');
    if (!withdrawn) out.push_back(s.type);
  }
  return out;
}

std::optional<TradePermission> tradePermissionOf(const std::optional<QString>& orderTypeAllowed) {
  if (!orderTypeAllowed || orderTypeAllowed->size() < 5) return std::nullopt;
  switch (orderTypeAllowed->at(4).unicode()) {
    case 'Y':
      return TradePermission::fullTrading;
    case 'S':
      return TradePermission::sellOnly;
    case 'N':
      return TradePermission::blocked;
    default:
      return std::nullopt;
  }
}

std::optional<OrderType> fixedOrderType(core::TradePageMode mode, core::MarketType market) {
  if (isGrey(mode)) return OrderType::G;
  if (market != core::MarketType::hk) return OrderType::LO;
  return std::nullopt;
}

std::vector<OrderType> selectorOrderTypes(const OfferedOrderTypesQuery& q) {
  if (const auto fixed = fixedOrderType(q.mode, q.market)) return {*fixed};
  if (!q.accountSignedIn || !isNewOrder(q.mode)) return {q.current};
  std::vector<OrderType> list = hkOrderTypes(q.orderTypeAllowed, q.ruleKnown);
  if (list.empty()) return {q.current};
  return list;
}

OrderType applyDefaultOrderType(const std::vector<OrderType>& offered, OrderType defaultType, OrderType current,
                                core::TradePageMode mode) {
  if (!isNewOrder(mode) || offered.empty()) return current;
  if (contains(offered, defaultType)) return defaultType;
  if (defaultType == OrderType::AL) return contains(offered, OrderType::ELO) ? OrderType::ELO : OrderType::LO;
  if (defaultType == OrderType::ELO) return OrderType::LO;
  return current;
}

}  // namespace qorvi::module::trade
