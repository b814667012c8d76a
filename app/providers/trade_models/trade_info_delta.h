// What changed in the trading entries (account number, "___", currency)
// since the other windows were last sent them, and applying it there. A large
// trading state changes little between two shares (an order's reload brings
// back the same thousand orders and one more), so only this travels:
// - a removed entry as null;
// - a new entry as {"new": members}, a changed one as {"patch": members},
//   with only the members that differ, written as TradeInfo::toJson writes
//   them;
// - a list of orders or positions as {"runs": [...]}: [first, count] copies
//   records the receiver holds, a map is a record that is new or changed
//   (orders matched by "orderId", positions by their codes);
// - today's orders that another entry of the same account has, the same, as
//   {"sameAs": key}: one account's orders travel once, not once per currency.
#pragma once

#include "app/providers/trade_models/trade_info.h"
#include "json/json.h"

#include <QString>
#include <map>

namespace qorvi::providers::trade_info_delta {

using Entries = std::map<QString, TradeInfo>;

// The changes from `sent` to `now`, as a map from key to change (empty when
// nothing changed); `sent` then equals `now` as far as the written form goes
// ("lastResponseTime" is never compared nor written).
[[nodiscard]] Json takeChanges(Entries& sent, const Entries& now);

// Applies changes made by takeChanges over the entries they were made from.
// Throws std::runtime_error, leaving `entries` as they were, when a change
// does not read or does not fit them (a patch of an absent entry, a run past
// the end of a list, an unknown or removed "sameAs").
void apply(Entries& entries, const Json& changes);

}  // namespace qorvi::providers::trade_info_delta
