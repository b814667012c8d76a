// The US trading phase by the clock, for when the server cannot tell it.
#pragma once

#include "app/quote/data/quote_enums.h"

namespace qorvi::clock {
class Clock;
}

namespace qorvi::quote::DateTimeExtension {

// New York wall time (daylight saving included): 04:00-09:29 preMarket,
// 09:30-15:59 middleMarket, 16:00-19:59 afterMarket, otherwise eod.
[[nodiscard]] USTradePhaseType usTradePhase(const clock::Clock& clock);
[[nodiscard]] USTradePhaseType usTradePhase();  // on the process clock

}  // namespace qorvi::quote::DateTimeExtension
