// The load state of a paged list. Fetches of the news feed, the statements
// and the rollover records complete with it; the refreshable lists turn
// failed into a failed refresh or load and noMoreData into their footer.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

QORVI_ENUM(ListLoadState, idle, moreAvailable, loading, noMoreData, failed);

}  // namespace qorvi::core
