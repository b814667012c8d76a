// The route table of "/main2": the pages of the tab layout and the pages the
// main window shares with it. Each route is defined here together with its
// page.
#pragma once

#include "app/core/controller/module.h"

#include <functional>

namespace qorvi::module::main2 {

// The explanation page's address under the general web address.
[[nodiscard]] QString tradingSessionIntroUrl(bool afterHoursSwitch);

class RouterList final : public controller::Module {
public:
  // The contents of one order-list dialog, taken over by the dialog.
  using DialogContents = std::function<QWidget*()>;
  static constexpr qreal kOrderListWidth = 650;
  static constexpr qreal kOrderListHeight = 500;

  RouterList();

  // The today's and history order lists the two dialogs show; the
  // composition root installs them (they live in another feature module).
  static void setOrderListContents(DialogContents today, DialogContents history);

  // "/": the tab layout (NavigationBar), shown at once.
  std::shared_ptr<controller::PageRouter> home;
  // "/landing_preview": the first-launch guide, closing itself when done.
  std::shared_ptr<controller::PageRouter> landingPreview;
  // "/web_view": a broker page; "webTitle" (not shown, default empty) and
  // "webUrl" (required).
  std::shared_ptr<controller::PageRouter> webView;
  // "/doc_detail_webview": a configured document; argument "documentConfigId".
  std::shared_ptr<controller::PageRouter> docDetailWebview;
  // "/update_currency" {currency}: the trading main currency becomes the one
  // of "CNY", "HKD" and "USD" equal to the code; any other code does nothing.
  std::shared_ptr<controller::Action> updateCurrency;
  // "/trading_session_intro": the US trading-session explanation in a fixed
  // 420 x 776 web window, told whether after hours end at 19:45.
  std::shared_ptr<controller::Action> tradingSessionIntro;
  // "/settings", "/aboutUs": the tab layout's settings and about pages;
  // "/develop_tools": the developer tools (a development route).
  std::shared_ptr<controller::PageRouter> settings;
  std::shared_ptr<controller::PageRouter> aboutUs;
  std::shared_ptr<controller::PageRouter> developTools;
  // "/l10n_config": the language page (sliding in).
  std::shared_ptr<controller::PageRouter> l10nConfig;
  // "/search": the full-page security search; "searchType" ("stock",
  // "warrant", "plate", or absent), "onCallReturn" (a callback, or absent;
  // the page does not call it), "group" (any).
  std::shared_ptr<controller::PageRouter> search;
  // "/trade_order_list" and "/trade_history_list": today's orders and the
  // order history in 650 x 500 dialogs titled "今日订单" and "历史订单".
  std::shared_ptr<controller::Action> tradePage;
  std::shared_ptr<controller::Action> tradeOrderList;
  std::shared_ptr<controller::Action> tradeHistoryList;
  // "/trade_order_detail" {"orderNo"}: one of today's orders, loaded here.
  std::shared_ptr<controller::PageRouter> tradeOrderDetail;
  // "/trade_exchange_rate": the reference exchange rates in a 720 x 400
  // dialog titled "汇率"; arguments are not read.
  std::shared_ptr<controller::Action> tradeExchangeRate;
  // The Stock Connect rank pages, each {"direction", "source", "pageIndex",
  // "sortType", "sortField"} or none ("/change_rate_rank" also "isFallRate").
  std::shared_ptr<controller::PageRouter> netTurnoverInRank;
  std::shared_ptr<controller::PageRouter> changeRateRank;
  std::shared_ptr<controller::PageRouter> tradedRank;
  std::shared_ptr<controller::PageRouter> shareholdingsRank;
  // "/message-notification": the message centre's overview.
  std::shared_ptr<controller::PageRouter> messageNotification;
  // "/ah_premium": the A/H premium ranking in full; no arguments.
  std::shared_ptr<controller::PageRouter> ahPremium;
  // "/derivative": the warrant and CBBC statistics; no arguments.
  std::shared_ptr<controller::PageRouter> derivative;
  // "/pdfViewer" {"title", "url"} or none: the viewer under its title (empty
  // by default).
  std::shared_ptr<controller::PageRouter> pdfViewer;
  // "/account_rollover" and "/account_mystatement": the rollover records and
  // the statements of the current trading account; arguments are not read.
  std::shared_ptr<controller::PageRouter> accountRollover;
  std::shared_ptr<controller::PageRouter> accountMystatement;
};

}  // namespace qorvi::module::main2
