// The options of a window that keeps one size: not resizable, no full screen,
// centred on its screen.
#pragma once

#include "app/core/window/window_manager.h"

namespace qorvi::window {

[[nodiscard]] WindowOptions fixedWindowOptions(QSize size);

}  // namespace qorvi::window
