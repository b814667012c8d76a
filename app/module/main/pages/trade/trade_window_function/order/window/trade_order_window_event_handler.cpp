#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_window_event_handler.h"

namespace qorvi::module::main {

QCoro::Task<void> TradeOrderWindowEventHandler::onEvent(window::WEvent event) {
  if (event.name != kCurrentStockUpdated) co_return;
  notifyListeners();
  _stream.add(true);
}

}  // namespace qorvi::module::main
