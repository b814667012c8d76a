// The options of a window that keeps one size (not resizable), or one shape
// (resized only at its width-to-height ratio, from its size up to one and a
// half times it); either never full screen, centred on its screen.
#pragma once

#include "app/core/window/window_manager.h"

namespace qorvi::window {

[[nodiscard]] WindowOptions fixedWindowOptions(QSize size);
// The largest size is rounded down to whole pixels.
[[nodiscard]] WindowOptions fixedRatioWindowOptions(QSize size);

}  // namespace qorvi::window
