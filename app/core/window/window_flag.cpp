#include "app/core/window/window_flag.h"

#include "error_guard/error_guard.h"

namespace qorvi::window {

bool inMainWindow() { return ErrorGuard::instance().inMainWindow(); }

}  // namespace qorvi::window
