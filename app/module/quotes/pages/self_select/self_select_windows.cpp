#include "app/module/quotes/pages/self_select/self_select_windows.h"

#include "app/module/quotes/pages/self_select/news_detail_window_info.h"

namespace qorvi::module::quotes {

void registerSelfSelectWindows() { registerNewsDetailWindows(); }

}  // namespace qorvi::module::quotes
