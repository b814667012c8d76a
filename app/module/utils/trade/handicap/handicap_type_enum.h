// The kind and layout of an order book (text form "HandicapType.<name>").
// The enumeration itself sits in the core enums, where the level view of the
// detail pages reads it; the trade kit names it from here.
#pragma once

#include "app/core/enums/component_enums.h"

namespace qorvi::module::trade {

using core::HandicapType;

// The layouts whose level clicks go to the linked cards of a workspace card.
[[nodiscard]] constexpr bool isCardHandicap(HandicapType type) {
  return type == HandicapType::verticalCustom || type == HandicapType::horizontalCustom;
}

}  // namespace qorvi::module::trade
