// The sort order a table header or a quote list reports ("Order.DESC").
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

QORVI_ENUM(Order, ASC, DESC, NONE);

}  // namespace qorvi::core
