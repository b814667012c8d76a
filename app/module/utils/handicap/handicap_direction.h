// The side of one list of a stacked order book.
#pragma once

#include "app/core/enums/component_enums.h"

namespace qorvi::module::handicap {

QORVI_ENUM(HandicapDirection, buy, sell);

}  // namespace qorvi::module::handicap
