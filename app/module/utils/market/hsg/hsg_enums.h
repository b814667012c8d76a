// The parameters of the Stock Connect requests: the direction of the money
// and the mainland market. The money-flow period is the shared `Period`.
#pragma once

#include "app/core/enums/market_enums.h"
#include "utils/enum_support.h"

namespace qorvi::module::market::hsg {

// NB: money from Hong Kong into Shanghai and Shenzhen shares; SB: from the
// mainland into Hong Kong shares. Sent as the member name.
QORVI_ENUM(Direction, NB, SB);

// Sent as the member name.
QORVI_ENUM(Market, ALL, SH, SZ);

using Period = core::Period;

}  // namespace qorvi::module::market::hsg
