// The sort order a table header or a quote list reports ("Order.DESC").
#pragma once

#include "app/core/enums/enum_support.h"

namespace qorvi::core {

QORVI_ENUM(Order, ASC, DESC, NONE);

}  // namespace qorvi::core
