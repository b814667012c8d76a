// The current account's trading data in one currency, read in place: the
// trading state's own entry, or an empty one while no account is signed in.
// Screens that rebuild on every keystroke or push read it through this
// instead of taking a copy of every position and order each time. The
// reference holds until the trading state next changes: read it at once.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/trade_models/trade_info.h"

namespace qorvi::module::trade {

[[nodiscard]] const providers::TradeInfo& currentTradeInfo(core::CurrencyType currency);

}  // namespace qorvi::module::trade
