// Flags of a chart that its surface toggles in place, apart from the state
// record that every action rewrites.
#pragma once

namespace qorvi::kline {

struct KLineInternalState {
  // The cross line stays where it is instead of following the mouse.
  bool isCrossLineFixed = false;
};

}  // namespace qorvi::kline
