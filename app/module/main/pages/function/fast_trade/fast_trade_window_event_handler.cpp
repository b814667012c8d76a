#include "app/module/main/pages/function/fast_trade/fast_trade_window_event_handler.h"

namespace qorvi::module::main {

QCoro::Task<void> FastTradeWindowEventHandler::onEvent(window::WEvent) { co_return; }

}  // namespace qorvi::module::main
