#include "app/module/quotes/pages/self_select/self_select_windows.h"

#include "app/module/quotes/pages/self_select/f10_window_info.h"
#include "app/module/quotes/pages/self_select/news_detail_window_info.h"
#include "app/module/quotes/pages/self_select/stock_handicap_window_info.h"

namespace qorvi::module::quotes {

void registerSelfSelectWindows() {
  registerF10Window();
  registerStockHandicapWindow();
  registerNewsDetailWindows();
}

}  // namespace qorvi::module::quotes
