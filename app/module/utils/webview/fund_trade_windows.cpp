#include "app/module/utils/webview/fund_trade_windows.h"

#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module {

namespace {

QCoro::Task<void> openFundWindow(QString url, QString tag, QString title) {
  webview::DesktopWebViewWindow::Options options;
  options.canChangeTitle = false;
  options.canResize = false;
  options.canMaximize = false;
  options.title = std::move(title);
  auto window = webview::DesktopWebViewWindow::create(kFundTradeWindowSize, std::move(url), std::move(tag),
                                                      std::move(options));
  QCoro::Task<void> opening = window->open();
  co_await std::move(opening);
}

}  // namespace

QCoro::Task<void> FundPurchaseWindow::show(QString isin) {
  QCoro::Task<void> opening =
      openFundWindow(FundUtils::getTradeBuyUrl(isin), kTag, l10n::L10n().fund_purchase_web_title());
  co_await std::move(opening);
}

QCoro::Task<void> FundRedeemWindow::show(QString isin) {
  QCoro::Task<void> opening =
      openFundWindow(FundUtils::getTradeSellUrl(isin), kTag, l10n::L10n().fund_redeem_web_title());
  co_await std::move(opening);
}

}  // namespace qorvi::module
