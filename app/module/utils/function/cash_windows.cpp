#include "app/module/utils/function/cash_windows.h"

#include "app/module/utils/function/service_web_window.h"
#include "webview/cef_web_view_controller.h"

namespace qorvi::module::function {

namespace {

QCoro::Task<void> openCashWindow(QString url, QString tag, QString title) {
  QCoro::Task<void> opening = openServiceWindow({.size = kCashWindowSize, .url = std::move(url), .tag = std::move(tag),
                                                 .title = std::move(title)});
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
