#include "app/module/main/config/function_routes.h"

#include "app/core/controller/action_conventions.h"
#include "app/module/main/actions/trade_account_logout.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/activity_center_window.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/module/utils/quotes/permission_window.h"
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
  defineFunction(QStringLiteral("/logout_account"),
                 guarded(needsContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
                   // Answers once the dialog is up; the dialog runs on by itself.
                   async::spawn(askTradeAccountLogout(context, providers::AccountManager::shared()));
                   co_return QVariant();
                 })));
}

}  // namespace qorvi::module::main
