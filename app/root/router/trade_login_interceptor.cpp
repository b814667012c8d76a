#include "app/root/router/trade_login_interceptor.h"

#include "app/root/router/login_action.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/providers/account_manager.h"

namespace qorvi::config {

QCoro::Task<bool> TradeLoginInterceptor::intercept(std::shared_ptr<const controller::Target> target) {
  if (!needsAccess(*target, controller::AccessType::tradeLogin)) {
    co_return false;
  }
  providers::AccountManager& accounts = providers::AccountManager::shared();
  if (accounts.isAccountLogin()) {
    co_return false;
  }
  QVariantMap arguments;
  // The current account, or nothing when there is none.
  arguments.insert(QStringLiteral("account"),
                   accounts.account() ? QVariant::fromValue(accounts.account()) : QVariant());
  QCoro::Task<QVariant> dialog = invokeLoginAction(kLoginAction, std::move(arguments));
  co_await std::move(dialog);
  if (!accounts.isAccountLogin()) {
    co_return true;
  }
  if (!module::AfterAccountLoginPopupManager::isFlowCompleted()) {
    const async::SharedFuture<void> flow = module::AfterAccountLoginPopupManager::flowCompleter().future();
    co_await flow;
  }
  co_return false;
}

}  // namespace qorvi::config
