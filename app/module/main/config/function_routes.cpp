#include "app/module/main/config/function_routes.h"

#include "app/core/controller/action_conventions.h"
#include "app/module/main/actions/trade_account_logout.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/activity_center_window.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/config/statistic/click_events.h"
#include "app/module/utils/base/function_utils.h"
#include "app/module/utils/function/capital_flow_window.h"
#include "app/module/utils/function/deposit_enable_checker.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "app/module/utils/function/my_statement.h"
#include "app/module/utils/function/ods_business.h"
#include "app/module/utils/function/rollover_record.h"
#include "app/module/utils/function/service_windows.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/providers/trade_manager.h"
#include "app/module/utils/quotes/permission_window.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/module/utils/user_account/bcan_manager.h"
#include "app/module/utils/user_account/crpq.h"
#include "app/config/statistic/function_event.h"
#include "app/providers/account_manager.h"
#include "async/spawn.h"

namespace qorvi::module::main {

using controller::guarded;
using controller::needsContext;

namespace {

controller::ExtData tradeLoginFirst() {
  controller::ExtData data;
  data.setAccesses({controller::AccessType::tradeLogin});
  return data;
}

// A money window: the deposit check (not for the records), then a one-time token.
controller::ActionCallback moneyWindow(QString route) {
  return needsContext([route](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
    QCoro::Task<void> opened = function::EntryCollect::requestEddaToken(context, route);
    co_await std::move(opened);
    co_return QVariant();
  });
}

// The order window on one of its order tabs, with the click record.
controller::ActionCallback orderWindow(core::PositionOrderIndex index,
                                       const config::statistic::ClickEventMessage& (*event)()) {
  return [index, event](QVariantMap) -> QCoro::Task<QVariant> {
    (void)event().report();
    QCoro::Task<void> shown = tables::TradeOrderManagerWindow::show(index);
    co_await std::move(shown);
    co_return QVariant();
  };
}

// The current trading account's number; "" without one.
QString currentAccountNo() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? account->accountNo : QString();
}

controller::ActionCallback odsWindow(function::OdsBusinessType type, std::function<void()> onClose = {}) {
  return needsContext([type, onClose](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
    QCoro::Task<void> opened = function::OdsBusinessProcessorWindow::show(context, type, onClose);
    co_await std::move(opened);
    co_return QVariant();
  });
}

}  // namespace

FunctionRouteList::FunctionRouteList() {
  // The current security when it can be traded, else the default one.
  defineFunction(QStringLiteral("/fast_trade"), guarded([](QVariantMap) -> QCoro::Task<QVariant> {
                   (void)config::statistic::ClickEvents::fastTrade().report();
                   QCoro::Task<void> shown = function::FastTradeManagerWindow::show(TradePage::tradeSymbol());
                   co_await std::move(shown);
                   co_return QVariant();
                 }),
                 tradeLoginFirst());
  // The IPO window asks for the trade login itself.
  defineFunction(QStringLiteral("/ipo_center"), guarded([](QVariantMap) -> QCoro::Task<QVariant> {
                   QCoro::Task<void> shown = IPOWindow::showCenter(false);
                   co_await std::move(shown);
                   co_return QVariant();
                 }));
  defineFunction(QStringLiteral("/trade_order_list"),
                 guarded(orderWindow(core::PositionOrderIndex::todayOrder, &config::statistic::ClickEvents::todayOrders)),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/trade_order_list_history"),
                 guarded(orderWindow(core::PositionOrderIndex::historyOrder, &config::statistic::ClickEvents::historyOrders)),
                 tradeLoginFirst());
  using function::OdsBusinessType;
  defineFunction(QStringLiteral("/account_rollover"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   co_await function::RolloverRecordWindow::show(context);
                   co_return QVariant();
                 })),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/trade_page_grey_market"), guarded([](QVariantMap) -> QCoro::Task<QVariant> {
                   QCoro::Task<void> shown = function::TradeGreyManagerWindow::show(QString());
                   co_await std::move(shown);
                   co_return QVariant();
                 }),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/selection_stock"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   co_await function::StockSelectionWindow::show(currentAccountNo(), context);
                   co_return QVariant();
                 })),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/stock_invest"), guarded(odsWindow(OdsBusinessType::stockInvestment)), tradeLoginFirst());
  defineFunction(QStringLiteral("/tck"), guarded(moneyWindow(function::EntryCollect::kCashInOutRoute)),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/edda"), moneyWindow(function::EntryCollect::kEddaRoute), tradeLoginFirst());
  defineFunction(QStringLiteral("/crjjl"), moneyWindow(function::EntryCollect::kCashInOutLogRoute), tradeLoginFirst());
  defineFunction(QStringLiteral("/exchange_currency"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   co_await function::CurrencyExchangeWindow::show(currentAccountNo(), context);
                   co_return QVariant();
                 })),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/refer_currency_rate"), guarded([](QVariantMap) -> QCoro::Task<QVariant> {
                   co_await function::ExchangeWindow::show();
                   (void)config::statistic::ClickEvents::referenceExchangeRate().report();
                   co_return QVariant();
                 }));
  defineFunction(QStringLiteral("/capital_flow"), guarded([](QVariantMap) -> QCoro::Task<QVariant> {
                   co_await function::CapitalFlowWindow::show();
                   (void)config::statistic::ClickEvents::capitalFlowFunction().report();
                   co_return QVariant();
                 }),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/account_profile"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   co_await function::PersonProfileWindow::show(context);
                   co_return QVariant();
                 })),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/check_bcan"), guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   BCanManager& bcan = BCanManager::shared();
                   bcan.setAskedFor(true);
                   providers::AccountManager& accounts = providers::AccountManager::shared();
                   if (accounts.isAccountLogin()) {
                     co_await bcan.getBcanProtocolStatus();
                   } else {
                     QCoro::Task<std::optional<bool>> asked = accounts.interceptForCheckAccountStatus(
                         context, {}, []() -> QCoro::Task<bool> {
                           BCanManager::shared().setAskedFor(false);
                           co_return false;
                         });
                     const std::optional<bool> signedIn = co_await std::move(asked);
                     if (!signedIn || !accounts.isAccountLogin()) bcan.setAskedFor(false);
                   }
                   (void)config::statistic::FunctionEvent::bCanManager().report();
                   co_return QVariant();
                 })));
  defineFunction(QStringLiteral("/activity_center"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   co_await ActivityCenterWindow::show(context);
                   co_return QVariant();
                 })));
  defineFunction(QStringLiteral("/quote_permission"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   co_await quotes::PermissionWindow::show(context);
                   co_return QVariant();
                 })));
  defineFunction(QStringLiteral("/invite_user"), guarded([](QVariantMap) -> QCoro::Task<QVariant> {
                   co_await FunctionUtils::launchUrlStr();
                   co_return QVariant();
                 }));
  defineFunction(QStringLiteral("/crpq"), guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   providers::AccountManager& accounts = providers::AccountManager::shared();
                   if (accounts.isAccountLogin()) {
                     QCoro::Task<void> opened = CrpqWindow::show(context);
                     co_await std::move(opened);
                   } else {
                     // Asks for the sign-in only; the questionnaire waits for another tap.
                     QCoro::Task<std::optional<bool>> asked = accounts.interceptForCheckAccountStatus(context, {}, {});
                     (void)co_await std::move(asked);
                   }
                   co_return QVariant();
                 })));
  defineFunction(QStringLiteral("/my_statement"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   co_await function::MyStatementWindow::show(context);
                   co_return QVariant();
                 })),
                 tradeLoginFirst());
  // The current account's settings window; needs a trade login.
  defineFunction(QStringLiteral("/manager_current_account"), [](QVariantMap) -> QCoro::Task<QVariant> {
    co_await AccountSettingWindow::show();
    co_return QVariant();
  }, tradeLoginFirst());
  defineFunction(QStringLiteral("/logout_account"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   // Answers once the dialog is up; the dialog runs on by itself.
                   async::spawn(askTradeAccountLogout(context, providers::AccountManager::shared()));
                   co_return QVariant();
                 })));
  defineFunction(QStringLiteral("/business_processing"), guarded(odsWindow(OdsBusinessType::businessProcessing)),
                 tradeLoginFirst());
  // A refused deposit check has shown the server's reason: nothing opens.
  defineFunction(QStringLiteral("/deposit"), needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   const bool enabled = co_await function::DepositEnableChecker::checkDepositEnable();
                   if (!enabled) co_return QVariant();
                   co_await function::OdsBusinessProcessorWindow::show(context, OdsBusinessType::depositMoney);
                   co_return QVariant();
                 }),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/withdraw"), odsWindow(OdsBusinessType::withdrawMoney), tradeLoginFirst());
  defineFunction(QStringLiteral("/money-transfer-in"), odsWindow(OdsBusinessType::moneyTransferIn), tradeLoginFirst());
  // Repaying interest early changes the assets: they are read again, past the cache.
  moneyRate = defineFunction(QStringLiteral("/moneyRate"), odsWindow(OdsBusinessType::moneyInterestRate, [] {
                               async::spawn([]() -> QCoro::Task<void> {
                                 co_await providers::TradeManager::shared().requestAccountMainAssetsWithParams(true);
                               });
                             }),
                             tradeLoginFirst());
}

}  // namespace qorvi::module::main
