#include "app/root/trade/order_detail_binding.h"

#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_window_info.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_container.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_card_container.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"
#include "async/spawn.h"

namespace qorvi {

void registerOrderDetails() {
  module::tables::registerOrderDetailWindows();
  // The order and position window (kind "trade_order").
  module::main::registerTradeOrderWindow();
  module::MenuUtil::setOrderDetailOpeners({
      .today = [](const QString& orderNo) { async::spawn(module::tables::OrderDetailManagerWindow::show(orderNo)); },
      .history = [](const Json& order) { async::spawn(module::tables::HistoryOrderDetailManagerWindow::show(order)); },
  });
  // The order and position area's fund tabs.
  module::tables::TradeOrderPosition::setFundContents(
      [](const std::optional<QString>& stockCode, QWidget* parent) -> QWidget* {
        return new module::tables::FundTradePositionCardContainer(stockCode, parent);
      },
      [](const std::optional<QString>& isin, QWidget* parent) -> QWidget* {
        return new module::tables::FundTradeOrderContainer(isin, true, parent);
      });
}

}  // namespace qorvi
