// Kinds of security, as the market-data service classifies them; the order is
// relied upon.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

QORVI_ENUM(AssetTargetType, stock, INDEX, warrant, plate, etf, bond, etn, bStock, trust, unknown);

}  // namespace qorvi::core
