#include "app/module/main/pages/desktop_main_layout/window_kinds/web_window_open.h"

#include "app/core/controller/web_window_host.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::module::main {

QCoro::Task<bool> openWebWindowLogged(controller::WebWindowRequest request) {
  const QString tag = request.tag;
  try {
    QCoro::Task<void> opening = controller::openWebWindow(std::move(request));
    co_await std::move(opening);
    co_return true;
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("web window \"%1\" not opened: %2").arg(tag, QString::fromUtf8(e.what())));
  }
  co_return false;
}

}  // namespace qorvi::module::main
