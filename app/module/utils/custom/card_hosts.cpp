#include "app/module/utils/custom/card_hosts.h"

namespace qorvi::module {

HandicapCardHost::~HandicapCardHost() = default;
TradePanelCardHost::~TradePanelCardHost() = default;
OrderTableCardHost::~OrderTableCardHost() = default;
PositionTableCardHost::~PositionTableCardHost() = default;

}  // namespace qorvi::module
