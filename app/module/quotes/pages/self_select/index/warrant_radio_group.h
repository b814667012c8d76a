// The type filter row of the warrant panel: the trade cards' radio row as is.
#pragma once

#include "app/widgets/chips/trade_radio_group.h"

namespace qorvi::module::quotes {

class WarrantRadioGroup final : public ui::TradeRadioGroup {
  Q_OBJECT

public:
  using ui::TradeRadioGroup::TradeRadioGroup;
};

}  // namespace qorvi::module::quotes
