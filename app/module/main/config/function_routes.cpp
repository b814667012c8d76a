#include "app/module/main/config/function_routes.h"

#include "app/core/controller/action_conventions.h"
#include "app/module/main/actions/trade_account_logout.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/activity_center_window.h"
#include "app/module/utils/quotes/permission_window.h"
#include "app/providers/account_manager.h"
#include "async/spawn.h"

namespace qorvi::module::main {

using controller::guarded;
using controller::needsContext;

FunctionRouteList::FunctionRouteList() {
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
