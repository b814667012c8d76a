#include "app/module/utils/trade/action/quick_amount_hot_key.h"

#include "app/module/utils/trade/action/quick_amount_view_model.h"

namespace qorvi::module::trade {

void applyQuickAmountHotKey(const QString& id, std::initializer_list<const QuickAmountWidget*> lines,
                            QuickAmountViewModel* viewModel, const QuickAmountWidget::Callback& onChoose,
                            double lotSize) {
  const auto& table = QuickAmountViewModel::hotKeyTable();
  const auto it = table.find(id);
  if (it == table.end()) return;
  const QuickAmount amount = it->second;
  for (const QuickAmountWidget* line : lines) {
    if (!line || line->type() != amount.type) continue;
    if (!QuickAmountViewModel::enable(amount.n, line->quantityText(), amount.type, lotSize)) return;
    if (onChoose) onChoose(amount);
    if (viewModel) viewModel->setHighlight(amount);
    return;
  }
}

}  // namespace qorvi::module::trade
