#include "app/root/trade/fast_trade_binding.h"

#include "app/module/main/pages/asset/asset_function_view_model.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "async/spawn.h"

namespace qorvi {

void bindFastTradeOpeners() {
  using module::function::FastTradeManagerWindow;
  using module::function::TradeGreyManagerWindow;
  module::MenuUtil::setFastTradeOpeners({
      .fastTrade = [](const QString& symbol) { async::spawn(FastTradeManagerWindow::show(symbol)); },
      .tradeGrey = [](const QString& symbol) { async::spawn(TradeGreyManagerWindow::show(symbol)); },
  });
  module::tables::TradeOrderViewModel::setOpeners({
      .modify =
          [](const QString& stockCode, const providers::TradeOrder& order, bool grey) {
            if (grey) {
              async::spawn(module::function::TradeGreyModifyManagerWindow::show(stockCode, order));
            } else {
              async::spawn(module::function::TradeModifyManagerWindow::show(stockCode, order));
            }
          },
  });
  module::main::AssetFunctionViewModel::Openers asset = module::main::AssetFunctionViewModel::openers();
  asset.fastTrade = [](std::optional<QString> symbol) -> QCoro::Task<void> {
    QCoro::Task<void> shown = FastTradeManagerWindow::show(symbol.value_or(module::main::TradePage::tradeSymbol()));
    co_await std::move(shown);
  };
  // The assets page's "新股中心" tile opens the IPO centre window.
  asset.ipoCenter = [](QWidget*) -> QCoro::Task<void> { co_await module::IPOWindow::showCenter(false); };
  module::main::AssetFunctionViewModel::setOpeners(std::move(asset));
}

}  // namespace qorvi
