// How a trade notice is shown: `confirm` is a gate the user passes or
// cancels (and may opt out of), `alert` is the same notice for reading only.
// The text form is "QORVDialogType.confirm".
#pragma once

#include "utils/enum_support.h"

namespace qorvi::module::trade {

QORVI_ENUM(QORVDialogType, alert, confirm);

}  // namespace qorvi::module::trade
