#include "app/module/main/pages/asset/setting/change_password_view_model.h"

#include "app/module/utils/user_account/account_requests.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/module/utils/user_account/trade_password.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <exception>

namespace qorvi::module::main {

ChangePasswordViewModel::ChangePasswordViewModel(QString accountNo, clock::Clock& clock)
    : _accountNo(std::move(accountNo)), _clock(clock) {}

void ChangePasswordViewModel::edited() {
  _serverError.clear();
  notifyListeners();
}

void ChangePasswordViewModel::setOldPassword(const QString& text) {
  _oldPassword = text;
  edited();
}

void ChangePasswordViewModel::setNewPassword(const QString& text) {
  _newPassword = text;
  edited();
}

void ChangePasswordViewModel::setConfirmPassword(const QString& text) {
  _confirmPassword = text;
  edited();
}

bool ChangePasswordViewModel::buttonDisabled() const {
  return _oldPassword.isEmpty() || _newPassword.isEmpty() || _confirmPassword.isEmpty() ||
         _newPassword != _confirmPassword || _newPassword == _oldPassword || !isTradePasswordValid(_newPassword);
}

QString ChangePasswordViewModel::errorInfo(const l10n::L10n& texts) const {
  if (_oldPassword.isEmpty() || _newPassword.isEmpty()) return QString();
  if (_newPassword == _oldPassword) return texts.password_tips_new_password();
  if (_newPassword == _confirmPassword) {
    return isTradePasswordValid(_newPassword) ? _serverError : texts.password_rowItemHint2();
  }
  return texts.password_rowItemHint4();
}

QCoro::Task<bool> ChangePasswordViewModel::resetPassword() {
  if (_submitting || buttonDisabled()) co_return false;
  const async::Alive alive = async::guard(this);
  _submitting = true;
  notifyListeners();
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  core::Result<Json, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<Json, core::CError>> sent =
        changeTradePassword(_accountNo, _oldPassword, _newPassword, texts.accountFind_tips_change(), _clock);
    answer = co_await std::move(sent);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("change password: the request failed: ") + QString::fromUtf8(e.what()));
  }
  if (!alive) co_return answer.isSuccess();
  _submitting = false;
  if (answer.isFailure()) {
    _serverError = answer.failure().msg.value_or(QString());
    notifyListeners();
    co_return false;
  }
  ui::QORVLoading::showSuccess(texts.password_modifySuccess());
  // Neither waits for the other: the session ends and the sign-in opens.
  async::spawn(AccountSettingWindowMethods::handleSessionInvalid(_accountNo));
  async::spawn([]() -> QCoro::Task<void> { (void)co_await AccountSettingWindowMethods::callAccountLogin(); });
  notifyListeners();
  co_return true;
}

}  // namespace qorvi::module::main
