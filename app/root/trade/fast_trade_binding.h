// The trading windows of one security as the lower layers open them: the
// tables' quick-trade and modify entries and the asset page's fast trade.
#pragma once

namespace qorvi {

void bindFastTradeOpeners();

}  // namespace qorvi
