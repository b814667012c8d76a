// The active side of a two-way sort or split panel.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

QORVI_ENUM(PanelDirection, first, last);

}  // namespace qorvi::core
