// The state of a paged list request, compared against by the order screens.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::providers {

QORVI_ENUM(ListLoadStatus, idle, loading, canLoadMore, noMore, failed);

}  // namespace qorvi::providers
