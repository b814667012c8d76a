#include "app/module/quotes/pages/self_select/self_select_windows.h"

#include "app/module/quotes/pages/self_select/f10_window_info.h"

namespace qorvi::module::quotes {

void registerSelfSelectWindows() { registerF10Window(); }

}  // namespace qorvi::module::quotes
