#include "app/order_detail_bindings.h"

#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"
#include "async/spawn.h"

namespace qorvi {

void registerOrderDetails() {
  module::tables::registerOrderDetailWindows();
  module::MenuUtil::setOrderDetailOpeners({
      .today = [](const QString& orderNo) { async::spawn(module::tables::OrderDetailManagerWindow::show(orderNo)); },
      .history = [](const Json& order) { async::spawn(module::tables::HistoryOrderDetailManagerWindow::show(order)); },
  });
}

}  // namespace qorvi
