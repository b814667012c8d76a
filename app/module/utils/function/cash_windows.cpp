#include "app/module/utils/function/cash_windows.h"

#include "app/module/utils/webview/desktop_web_view_window.h"
#include "webview/cef_web_view_controller.h"

namespace qorvi::module::function {

namespace {

// Fixed size; the page never renames the window.
QCoro::Task<void> openCashWindow(QString url, QString tag, QString title) {
  webview::DesktopWebViewWindow::Options options;
  options.canResize = false;
  options.title = std::move(title);
  auto window = webview::DesktopWebViewWindow::create(kCashWindowSize, std::move(url), std::move(tag), std::move(options));
  QCoro::Task<void> opening = window->open();
  co_await std::move(opening);
}

}  // namespace

QCoro::Task<void> CashInOutWindow::show(QString url) {
  QCoro::Task<void> opening = openCashWindow(std::move(url), kTag, QStringLiteral("提/存款"));
  co_await std::move(opening);
}

QCoro::Task<void> EddaWindow::show(QString url) {
  QCoro::Task<void> opening = openCashWindow(std::move(url), kTag, QStringLiteral("eDDA"));
  co_await std::move(opening);
}

QCoro::Task<void> CashInOutLogWindow::show(QString url) {
  QCoro::Task<void> opening = openCashWindow(std::move(url), kTag, QStringLiteral("出入金记录"));
  co_await std::move(opening);
}

QCoro::Task<bool> webWindowOpen(QString tag, bool raise) {
  for (const std::shared_ptr<webview::CefWebViewController>& controller : webview::registeredWebViewControllers()) {
    if (!controller->isWindow() || controller->isDisposed() || controller->windowTag() != tag) continue;
    if (raise) {
      QCoro::Task<void> shown = controller->showWindow();
      co_await std::move(shown);
    }
    co_return true;
  }
  co_return false;
}

}  // namespace qorvi::module::function
