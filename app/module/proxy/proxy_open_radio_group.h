// The proxy page's on/off choice: a trade radio group with nothing of its own.
#pragma once

#include "app/widgets/chips/trade_radio_group.h"

namespace qorvi::proxy {

class ProxyOpenRadioGroup final : public ui::TradeRadioGroup {
  Q_OBJECT

public:
  using ui::TradeRadioGroup::TradeRadioGroup;
};

}  // namespace qorvi::proxy
