// The side of a trade tick; tick lists colour their rows by it.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::quote {

QORVI_ENUM(TradeDirection, buy, neutral, sell, none);

}  // namespace qorvi::quote
