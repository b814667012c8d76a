#include "app/root/trade/trade_manager_binding.h"

#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_method_group.h"
#include "app/module/main/pages/asset/setting/account_setting_method_group.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_manager_group.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/spawn.h"

namespace qorvi {

namespace {

QCoro::Task<void> warm(QStringList symbols, bool rts) {
  if (rts) {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts(std::move(symbols));
    co_await std::move(fetched);
  } else {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteList(std::move(symbols));
    co_await std::move(fetched);
  }
}

}  // namespace

void bindTradeHost() {
  providers::TradeManager::Hooks hooks;
  hooks.warmQuotes = [](const QStringList& symbols) { async::spawn(warm(symbols, false)); };
  hooks.warmQuoteRts = [](const QStringList& codes) { async::spawn(warm(codes, true)); };
  providers::TradeManager::setHooks(std::move(hooks));
  // A newly current signed-in account (hooks run in the main window only):
  // its assets, the full reload, its history.
  providers::AccountManager::addCurrentAccountChangedHook(
      [](const providers::AccountPtr&) { async::spawn(providers::TradeManager::shared().requestAccountMainAssets()); });
  providers::AccountManager::addCurrentAccountChangedHook(
      [](const providers::AccountPtr&) { async::spawn(providers::TradeManager::shared().initialCurrentTrade()); });
  providers::AccountManager::addCurrentAccountChangedHook([](const providers::AccountPtr&) {
    async::spawn(providers::TradeManager::shared().requestAccountHistoryOrders({}, QString(), true));
  });
}

void registerTradeInMainWindow() {
  providers::TradeManagerGroup::registerInMainWindow();
  // The grey-market notice's opt-out and tips, asked by every window.
  module::function::TradeGreyMethodGroup::registerInMainWindow();
  // The order-detail windows' account, order record and deals.
  module::tables::TradeOrderDetailMethodGroup::registerInMainWindow();
  // The order and position window's account, current security and history.
  module::main::TradeOrderMethodGroup::registerInMainWindow();
  // What the trade-account settings window asks of the account state.
  module::main::AccountSettingMethodGroup::registerInMainWindow();
}

}  // namespace qorvi
