// The quick-quantity row the price and quantity panel shows under the
// quantity: the buy row with the whole cash-can-buy and max-can-buy texts at
// the panel's price and lot, or the sell row; a chosen quick amount reaches
// the panel as the quantity it stands for.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/trade/widgets/order_entry_source.h"

class QWidget;

namespace qorvi::module::trade {

class QuickAmountViewModel;

[[nodiscard]] QWidget* buildQuickAmountRow(QuickAmountViewModel* viewModel, core::TradeBuySellDirection side,
                                           QuickAmountRequest request, QWidget* parent);
// Gives a row made by buildQuickAmountRow the request's figures and the view
// model in place; false when the row is of another kind (the other side).
bool updateQuickAmountRow(QWidget* row, QuickAmountViewModel* viewModel, core::TradeBuySellDirection side,
                          QuickAmountRequest request);

}  // namespace qorvi::module::trade
