// What a click on an account card of the trade tab does: open the account's
// detail page, or make the account current and switch to its tab.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::config {

QORVI_ENUM(AccountCardClickBehavior, ShowDetail, SwitchTab);

}  // namespace qorvi::config
