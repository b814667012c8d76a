#include "app/module/utils/trade/action/quick_amount_rows.h"

#include "app/module/utils/trade/action/buy_quick_amount_row.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/module/utils/trade/action/sell_quick_amount_row.h"

namespace qorvi::module::trade {

namespace {

QuickAmountWidget::Callback chooser(QuickAmountViewModel* viewModel, QuickAmountRequest request) {
  const double price = request.price;
  const double lot = request.lotSize;
  return [viewModel, price, lot, write = std::move(request.onAmountChange)](const QuickAmount& amount) {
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
}

const QuickAmount kWholeCash{QuickAmountType::cashCanBuy, 1};
const QuickAmount kWholeMax{QuickAmountType::maxCanBuy, 1};

}  // namespace

QWidget* buildQuickAmountRow(QuickAmountViewModel* viewModel, core::TradeBuySellDirection side,
                             QuickAmountRequest request, QWidget* parent) {
  if (!viewModel) return nullptr;
  const double price = request.price;
  const double lot = request.lotSize;
  const bool hotKeys = request.hotKeyEnable;
  auto onChoose = chooser(viewModel, std::move(request));
  if (side == core::TradeBuySellDirection::sell) {
    return new SellQuickAmountRow(viewModel, std::move(onChoose), lot, hotKeys, parent);
  }
  return new BuyQuickAmountRow(viewModel->calcCashToBuy(kWholeCash, lot, price),
                               viewModel->calcMaxToBuy(kWholeMax, lot, price), viewModel, std::move(onChoose), hotKeys,
                               lot, parent);
}

bool updateQuickAmountRow(QWidget* row, QuickAmountViewModel* viewModel, core::TradeBuySellDirection side,
                          QuickAmountRequest request) {
  if (!viewModel || !row) return false;
  const double price = request.price;
  const double lot = request.lotSize;
  const bool hotKeys = request.hotKeyEnable;
  if (side == core::TradeBuySellDirection::sell) {
    auto* sell = qobject_cast<SellQuickAmountRow*>(row);
    if (!sell) return false;
    sell->setFigures(viewModel, chooser(viewModel, std::move(request)), lot, hotKeys);
    return true;
  }
  auto* buy = qobject_cast<BuyQuickAmountRow*>(row);
  if (!buy) return false;
  buy->setFigures(viewModel->calcCashToBuy(kWholeCash, lot, price), viewModel->calcMaxToBuy(kWholeMax, lot, price),
                  viewModel, chooser(viewModel, std::move(request)), hotKeys, lot);
  return true;
}

}  // namespace qorvi::module::trade
