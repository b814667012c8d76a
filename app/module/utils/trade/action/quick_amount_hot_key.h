// What the quick-quantity rows do with a fill hot key: look it up, and when
// it is one of the row's own and its line allows it, hand it on and then
// highlight it.
#pragma once

#include "app/module/utils/trade/action/quick_amount_widget.h"

#include <QString>
#include <initializer_list>

namespace qorvi::module::trade {

// `lines` are the row's lines; a key whose type none of them shows does nothing.
void applyQuickAmountHotKey(const QString& id, std::initializer_list<const QuickAmountWidget*> lines,
                            QuickAmountViewModel* viewModel, const QuickAmountWidget::Callback& onChoose,
                            double lotSize);

}  // namespace qorvi::module::trade
