#include "app/module/utils/trade/action/quick_amount_rows.h"

#include "app/module/utils/trade/action/buy_quick_amount_row.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/module/utils/trade/action/sell_quick_amount_row.h"

namespace qorvi::module::trade {

QWidget* buildQuickAmountRow(QuickAmountViewModel* viewModel, core::TradeBuySellDirection side,
                             QuickAmountRequest request, QWidget* parent) {
  if (!viewModel) return nullptr;
  const double price = request.price;
  const double lot = request.lotSize;
  auto onChoose = [viewModel, price, lot, write = std::move(request.onAmountChange)](const QuickAmount& amount) {
    if (!write) return;
    switch (amount.type) {
      case QuickAmountType::cashCanBuy:
        write(viewModel->calcCashToBuyAmount(amount, lot, price));
        break;
      case QuickAmountType::maxCanBuy:
        write(viewModel->calcMaxToBuyAmount(amount, lot, price));
        break;
      case QuickAmountType::positionCanSell:
        write(viewModel->calcPositionToSell(amount, lot));
        break;
    }
  };
  if (side == core::TradeBuySellDirection::sell) {
    return new SellQuickAmountRow(viewModel, std::move(onChoose), lot, request.hotKeyEnable, parent);
  }
  const QuickAmount whole{QuickAmountType::cashCanBuy, 1};
  const QuickAmount wholeMax{QuickAmountType::maxCanBuy, 1};
  return new BuyQuickAmountRow(viewModel->calcCashToBuy(whole, lot, price), viewModel->calcMaxToBuy(wholeMax, lot, price),
                               viewModel, std::move(onChoose), request.hotKeyEnable, lot, parent);
}

}  // namespace qorvi::module::trade
