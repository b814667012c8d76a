#include "app/module/main/config/function_routes.h"

#include "app/core/controller/action_conventions.h"
#include "app/module/main/actions/trade_account_logout.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/activity_center_window.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/module/utils/quotes/permission_window.h"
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

}  // namespace

FunctionRouteList::FunctionRouteList() {
  defineFunction(QStringLiteral("/tck"), guarded(moneyWindow(function::EntryCollect::kCashInOutRoute)),
                 tradeLoginFirst());
  defineFunction(QStringLiteral("/edda"), moneyWindow(function::EntryCollect::kEddaRoute), tradeLoginFirst());
  defineFunction(QStringLiteral("/crjjl"), moneyWindow(function::EntryCollect::kCashInOutLogRoute), tradeLoginFirst());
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
}

}  // namespace qorvi::module::main
