// The key of the window's root navigator: made on first use, never replaced,
// one per engine. The shell builds its navigator on it; the controller,
// localisation and dialogs needing the root reach the navigator through it.
#pragma once

#include "navigator/navigator_key.h"

namespace qorvi::controller {

[[nodiscard]] navigator::NavigatorKey& globalNavigatorKey();

}  // namespace qorvi::controller
