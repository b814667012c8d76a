#include "app/module/utils/watchlist/window/watchlist_group_manager_window.h"

#include "app/core/window/fixed_window_options.h"
#include "app/core/window/window_manager.h"

namespace qorvi::module::watchlist {

window::WindowOptions WatchlistGroupManagerWindow::windowOptions() { return window::fixedWindowOptions(kSize); }

QCoro::Task<void> WatchlistGroupManagerWindow::show() {
  // openWindow brings an open window of the kind to the front.
  QCoro::Task<qint64> opening =
      window::WindowManager::instance().openWindow(kType, Json{{"type", kType.toStdString()}}, windowOptions());
  co_await std::move(opening);
}

}  // namespace qorvi::module::watchlist
