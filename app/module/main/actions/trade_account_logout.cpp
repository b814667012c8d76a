#include "app/module/main/actions/trade_account_logout.h"

#include "app/module/main/actions/logout_dialog.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"

#include <QPointer>

namespace qorvi::module::main {

void confirmTradeAccountLogout(providers::AccountManager& accounts, const QWidget* context) {
  if (const providers::AccountPtr account = accounts.account(); account && account->isLogin()) {
    account->logout();
    (void)accounts.handleSessionInvalid(account->accountNo);
  }
  ui::QORVLoading::showSuccess(l10n::L10n::of(context).account_logoutDialogSuccess());
}

QCoro::Task<void> askTradeAccountLogout(QWidget* context, providers::AccountManager& accounts,
                                        std::function<void()> confirmed) {
  const l10n::L10n l10n = l10n::L10n::of(context);
  if (!accounts.isAccountLogin()) {
    ui::QORVLoading::showInfo(l10n.trade_toastNotLogin());
    co_return;
  }
  QPointer<QWidget> guard(context);
  QCoro::Task<void> asking = askLogoutConfirmation(
      context, l10n.account_logoutDialogTips(), l10n.account_logoutDialogSubmit(), [&accounts, guard, confirmed] {
        confirmTradeAccountLogout(accounts, guard.data());
        if (confirmed) confirmed();
      });
  co_await std::move(asking);
}

}  // namespace qorvi::module::main
