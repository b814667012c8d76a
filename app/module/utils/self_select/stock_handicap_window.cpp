#include "app/module/utils/self_select/stock_handicap_window.h"

#include "app/core/window/window_manager.h"

namespace qorvi::module::self_select {

Json StockHandicapWindow::arguments(const QString& symbol) {
  return Json{{"type", kType.toStdString()}, {"symbol", symbol.toStdString()}};
}

window::WindowOptions StockHandicapWindow::windowOptions() {
  window::WindowOptions options;
  options.size = kSize;
  options.minimumSize = kSize;
  options.center = true;
  return options;
}

QString StockHandicapWindow::symbolOf(const Json& arguments) {
  if (!arguments.is_object()) return {};
  const auto it = arguments.find("symbol");
  if (it == arguments.end() || !it->is_string()) return {};
  return QString::fromStdString(it->get<std::string>());
}

QCoro::Task<void> StockHandicapWindow::show(QString symbol) {
  // openWindow only brings an open window of the kind to the front: it keeps
  // the security it shows.
  QCoro::Task<qint64> opening =
      window::WindowManager::instance().openWindow(kType, arguments(symbol), windowOptions());
  co_await std::move(opening);
}

}  // namespace qorvi::module::self_select
