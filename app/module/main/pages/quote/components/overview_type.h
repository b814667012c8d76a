// The kind of security on an index card: an index, or an exchange-traded fund
// (the US cards). It decides how the card fetches and subscribes its quote.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::module::main {

QORVI_ENUM(OverviewType, index_, etf);

}  // namespace qorvi::module::main
