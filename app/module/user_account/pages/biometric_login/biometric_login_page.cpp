#include "app/module/user_account/pages/biometric_login/biometric_login_page.h"

#include "app/module/user_account/pages/biometric_login/biometric_widget.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account_texts.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_theme/custom_color.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QVBoxLayout>

namespace qorvi::module::user_account {

QString BiometricLoginPage::accountTypeLabel(const QWidget* context, const QString& accountNo) {
  const providers::AccountPtr account = providers::AccountManager::shared().getAccount(accountNo);
  const l10n::L10n texts = l10n::L10n::of(context);
  // No account or no type: the plain securities account.
  return providers::description(texts, account ? providers::accountTypeFromCode(account->accountType) : std::nullopt);
}

QString BiometricLoginPage::accountLabel(const QString& accountNo) {
  const providers::AccountPtr account = providers::AccountManager::shared().getAccount(accountNo);
  return account && !account->accountAlias.isEmpty() ? account->accountAlias : accountNo;
}

BiometricLoginPage::BiometricLoginPage(QString accountNo, OnVerify onVerify, QWidget* parent)
    : QWidget(parent), _accountNo(std::move(accountNo)), _onVerify(std::move(onVerify)) {
  setObjectName(QStringLiteral("biometricLoginPage"));
  const auto leave = [this] { close(std::nullopt); };
  _widget = new BiometricWidget({.accountTypeLabel = accountTypeLabel(this, _accountNo),
                                 .accountLabel = accountLabel(_accountNo),
                                 .accountNo = _accountNo,
                                 .onVerify = [this](QString token) { async::spawn(handleVerify(std::move(token))); },
                                 .onBiometricChanged = leave,
                                 .onTradePassword = leave});
  ui::GeneralScaffold::Options options;
  options.title = l10n::L10n::of(this).login_tradeLoginTitle();
  options.showDivider = true;
  options.backgroundColor = ui::ThemedColor::member(&theme::CustomColor::contentBackground);
  auto* scaffold = new ui::GeneralScaffold(_widget, std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
}

QCoro::Task<bool> BiometricLoginPage::handleVerify(QString token) {
  // One verification at a time: the caller signs the account in with it.
  if (_verifying || !_onVerify) co_return false;
  const async::Alive alive = async::guard(this);
  _verifying = true;
  QCoro::Task<std::optional<bool>> verifying = _onVerify(std::move(token));
  const std::optional<bool> accepted = co_await std::move(verifying);
  if (!alive) co_return accepted.value_or(false);
  _verifying = false;
  if (accepted.value_or(false)) close(true);
  co_return accepted.value_or(false);
}

void BiometricLoginPage::close(std::optional<bool> result) {
  navigator::Navigator* nav = navigator::Navigator::of(this);
  if (!nav) return;
  (void)nav->pop(result ? QVariant(*result) : QVariant());
}

}  // namespace qorvi::module::user_account
