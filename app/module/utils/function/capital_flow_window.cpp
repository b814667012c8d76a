#include "app/module/utils/function/capital_flow_window.h"

#include "app/config/settings.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::function {

QString CapitalFlowWindow::url() { return config::Settings::generalWebUrl() + QStringLiteral("/capital"); }

window::WindowOptions CapitalFlowWindow::windowOptions() {
  window::WindowOptions options;
  options.size = kSize;
  options.minimumSize = kSize;
  options.maximumSize = kSize;
  options.aspectRatio = double(kSize.width()) / kSize.height();
  options.fullScreenable = false;
  options.resizable = false;
  options.center = true;
  return options;
}

QCoro::Task<void> CapitalFlowWindow::show() {
  QCoro::Task<qint64> opening =
      window::WindowManager::instance().openWindow(kType, Json{{"type", kType.toStdString()}}, windowOptions());
  co_await std::move(opening);
}

void CapitalFlowWindowInfo::registerWindow() {
  window::WindowManager::instance().registerWindow(CapitalFlowWindow::kType, &capitalFlowWindowInfoCreator);
}

QString CapitalFlowWindowInfo::type() const { return CapitalFlowWindow::kType; }

QString CapitalFlowWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).function_capital_flow();
}

QWidget* CapitalFlowWindowInfo::windowEntry(QWidget* parent) {
  return new webview::DesktopWebView(CapitalFlowWindow::url(), {}, {}, parent);
}

std::shared_ptr<window::WindowInfo> capitalFlowWindowInfoCreator(const Json&) {
  return std::make_shared<CapitalFlowWindowInfo>();
}

}  // namespace qorvi::module::function
