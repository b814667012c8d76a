#include "app/module/main/pages/desktop_main_layout/window_kinds/activity_center_window.h"

#include "app/config/settings.h"
#include "app/core/controller/web_window_host.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/web_window_open.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::main {

controller::WebWindowRequest ActivityCenterWindow::request(const QWidget* context) {
  controller::WebWindowRequest request;
  request.size = kSize;
  request.url = config::Settings::generalWebUrl() + QStringLiteral("/activity");
  request.tag = kTag;
  request.title = l10n::L10n::of(context).titleBar_activity_center();
  request.canChangeTitle = false;
  request.canResize = false;
  return request;
}

QCoro::Task<void> ActivityCenterWindow::show(QWidget* context) {
  QCoro::Task<bool> opening = openWebWindowLogged(request(context));
  co_await std::move(opening);
}

}  // namespace qorvi::module::main
