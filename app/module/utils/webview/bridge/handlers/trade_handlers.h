// Bridge commands of the trading and fund pages: a fund trade's result, the
// account's display currency, the fund quote page and the fund trade windows.
#pragma once

namespace qorvi::webview {

// postWebViewMessageEvent, updateAccountCurrency, toFundQuotePage,
// fundPurchase, fundRedeem.
void registerTradeHandlers();

}  // namespace qorvi::webview
