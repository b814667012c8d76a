#include "app/module/utils/user_account/show.h"

#include "app/module/utils/user_account/account_dialogs.h"
#include "app/module/utils/user_account/utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/sheet/qorv_sheet.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module {

namespace {

using providers::AccountManager;
using providers::AccountPtr;

void onAccountChosen(const AccountPtr& account, const ui::DialogContext& sheet, const QString& switchedText) {
  AccountManager& accounts = AccountManager::shared();
  const AccountPtr& current = accounts.account();
  if (current && current->accountNo == account->accountNo) return;
  if (account->isLogin()) {
    if (accounts.switchToAccount(account->accountNo) != providers::AccountSwitchResult::didLogin) return;
    ui::QORVLoading::showToast(switchedText + account->accountNo);
    sheet.pop();
    return;
  }
  sheet.pop();
  async::spawn([](AccountPtr target) -> QCoro::Task<void> {
    QCoro::Task<bool> login = AccountManager::tradeLogin(std::move(target));
    (void)co_await std::move(login);
  }(account));
}

}  // namespace

QCoro::Task<void> showAccountSwitch(QWidget* context) {
  AccountManager& accounts = AccountManager::shared();
  const QList<AccountPtr> list = accounts.accountList();
  if (list.isEmpty()) co_return;
  const QString current = accounts.account() ? accounts.account()->accountNo : QString();
  const QString switchedText = l10n::L10n::of(context).accountFind_switch_account_to();
  QCoro::Task<QVariant> shown = showDialogSlideFrom(
      context, [list, current, switchedText](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        std::vector<QWidget*> rows;
        for (const AccountPtr& account : list) {
          const bool isCurrent = account->accountNo == current;
          rows.push_back(new ui::QORVSheetAction(
              isCurrent ? core::QORVSheetActionType::highlighted : core::QORVSheetActionType::normal,
              QStringLiteral("%1 (%2)").arg(account->accountAlias, account->accountNo),
              [account, dialog, switchedText] { onAccountChosen(account, dialog, switchedText); }));
        }
        auto* sheet = new ui::QORVSheet(std::move(rows), parent);
        sheet->setObjectName(QStringLiteral("accountSwitchSheet"));
        return sheet;
      });
  (void)co_await std::move(shown);
}

QString offlineAccountText(const QWidget* context, const QString& alias) {
  const l10n::L10n texts = l10n::L10n::of(context);
  return QLatin1Char(' ') + texts.accountFind_deal_account() + alias + texts.accountFind_tips_offline();
}

QCoro::Task<void> showUnbindSheet(QWidget* context) {
  AccountManager& accounts = AccountManager::shared();
  const QList<AccountPtr> list = accounts.accountList();
  if (list.isEmpty()) {
    ui::QORVLoading::showInfo(l10n::L10n::of(context).accountFind_no_bind_user());
    co_return;
  }
  QPointer<QWidget> anchor(context);
  QCoro::Task<QVariant> shown =
      showDialogSlideFrom(context, [list](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        std::vector<QWidget*> rows;
        for (const AccountPtr& account : list) {
          rows.push_back(new ui::QORVSheetAction(core::QORVSheetActionType::normal, account->accountAlias,
                                                 [account, dialog] { dialog.pop(QVariant::fromValue(account)); }));
        }
        auto* sheet = new ui::QORVSheet(std::move(rows), parent);
        sheet->setObjectName(QStringLiteral("unbindSheet"));
        return sheet;
      });
  const QVariant chosen = co_await std::move(shown);
  const AccountPtr account = chosen.value<AccountPtr>();
  if (!account || !anchor) co_return;
  if (!account->isLogin()) {
    ui::QORVLoading::showInfo(offlineAccountText(anchor, account->accountAlias));
    co_return;
  }
  QCoro::Task<void> unbinding = showUnbind(anchor, account);
  co_await std::move(unbinding);
}

}  // namespace qorvi::module
