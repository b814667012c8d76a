// The clock card's type: "clock_card", ninth in the toolbox, 184 × 114
// (width 184–372, height 114–160), showing Beijing when new.
#pragma once

#include "app/core/utils/clock_manager.h"
#include "ccview/cc_card_info.h"

namespace qorvi::module::custom {

inline const QString kClockCardType = QStringLiteral("clock_card");

// The info with its cards on `clockManager` (the engine's market clock by default).
[[nodiscard]] ccview::CCCardInfo clockCardInfo(core::ClockManager& clockManager = core::ClockManager::instance());

}  // namespace qorvi::module::custom
