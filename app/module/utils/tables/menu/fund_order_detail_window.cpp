#include "app/module/utils/tables/menu/fund_order_detail_window.h"

#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::module {

QCoro::Task<void> FundOrderDetailWindow::show(QWidget* context, QString serialNo, QString isin) {
  webview::DesktopWebViewWindow::Options options;
  options.title = l10n::L10n::of(context).window_order_detail_title();
  options.canResize = false;
  options.canChangeTitle = false;
  std::shared_ptr<webview::DesktopWebViewWindow> window =
      webview::DesktopWebViewWindow::create(kSize, FundUtils::getOrderDetailUrl(isin, serialNo), kTag, options);
  try {
    QCoro::Task<void> opening = window->open();
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("fund order detail window: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace qorvi::module
