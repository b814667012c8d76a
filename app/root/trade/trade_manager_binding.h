// The trading state's bindings to the layers above it: quote warm-ups of the
// market-data client and, in the main window, the trade loads of a newly
// current signed-in account and the sub-windows' "trade_manager" calls.
#pragma once

namespace qorvi {

// Every engine, before the session's bindings.
void bindTradeHost();
// The main window, at start-up: the sub-windows' "trade_manager" calls.
void registerTradeInMainWindow();

}  // namespace qorvi
