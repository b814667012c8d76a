#include "app/module/main/actions/trade_account_logout.h"

#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"

#include <QPointer>

namespace qorvi::module::main {

namespace {

struct LogoutDialogStyle {
  qreal width = 400;
  qreal actionWidth = 88;
};

const LogoutDialogStyle& logoutDialogStyle() {
  static const LogoutDialogStyle s;
  return s;
}

}  // namespace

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
  const LogoutDialogStyle& s = logoutDialogStyle();
  ui::ShowDialogOptions options;
  options.barrierDismissible = false;
  QPointer<QWidget> guard(context);
  const QString tips = l10n.account_logoutDialogTips();
  const QString submit = l10n.account_logoutDialogSubmit();
  // Named before the await: a temporary in an awaited call may be destroyed
  // twice by the compiler's coroutine lowering.
  ui::DialogBuilder builder =
      [&accounts, guard, tips, submit, s, confirmed](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        ui::QORVDialogAction::Options action;
        action.text = submit;
        action.width = s.actionWidth;
        action.onPressed = [&accounts, guard, dialog, confirmed] {
          dialog.pop();
          confirmTradeAccountLogout(accounts, guard.data());
          if (confirmed) confirmed();
        };
        ui::QORVDialogOptions o;
        o.type = ui::DialogActionType::ask;
        o.width = s.width;
        o.content = tips;
        o.showCancel = false;
        o.actions = {new ui::QORVDialogAction(std::move(action))};
        return new ui::QORVDialog(std::move(o), parent);
      };
  (void)co_await ui::showDialog(context, std::move(builder), options);
}

}  // namespace qorvi::module::main
