#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_view_model.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/user_account/trade_password.h"
#include "async/lifetime.h"

namespace qorvi::module::user_account {

QCoro::Task<core::Result<Json, core::CError>> postFirstLoginChange(FirstLoginChange change, QString loadingText,
                                                                   clock::Clock& clock) {
  // Each password takes its own time reading, just before its encryption.
  const std::optional<QString> newPassword = encryptTradePassword(change.newPassword, clock);
  const std::optional<QString> oldPassword = encryptTradePassword(change.oldPassword, clock);
  if (!newPassword || !oldPassword) {
    co_return core::Failure<core::CError>{core::CError{.delivery = app_core::request::Delivery::notSent}};
  }
  Json body = Json::object();
  body["newPassword"] = json::str(*newPassword);
  body["oldPassword"] = json::str(*oldPassword);
  if (change.signInCacheId) body["signInCacheId"] = json::str(*change.signInCacheId);
  body["smsCaptcha"] = json::str(change.smsCaptcha);
  body["smsCaptchaId"] = change.smsCaptchaId;
  core::BrokerPostOptions options;
  options.data = std::move(body);
  options.loadingMsg = std::move(loadingText);
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::TradeRequest::post<Json>(FirstLoginResetPasswordViewModel::kPath, std::move(options));
  co_return co_await std::move(sent);
}

bool FirstLoginResetPasswordStore::isPasswordValid(const QString& text) { return isTradePasswordValid(text); }

bool FirstLoginResetPasswordStore::buttonDisabled() const {
  return newPassword->isEmpty() || confirmPassword->isEmpty() || *newPassword != *confirmPassword ||
         *newPassword == *oldPassword || !isPasswordValid();
}

QString FirstLoginResetPasswordStore::errorText() const {
  const bool sameAsOld = *newPassword == *oldPassword;
  // Both filled with a new password the rule refuses also tells why the
  // button stays off, even when the two match.
  const bool refused = !newPassword->isEmpty() && !confirmPassword->isEmpty() && !isPasswordValid();
  if (!buttonDisabled() || !(*newPasswordTip || *confirmMismatch || sameAsOld || refused)) return QString();
  if (sameAsOld) return QStringLiteral("新密码不可与原密码相同");
  if (isPasswordValid()) return QStringLiteral("请输入相同的密码");
  return QStringLiteral("请输入8-15位数字及大小写字母组合");
}

FirstLoginResetPasswordViewModel::FirstLoginResetPasswordViewModel(clock::Clock& clock) : _clock(clock) {}

void FirstLoginResetPasswordViewModel::setNewPassword(const QString& text) {
  FirstLoginResetPasswordStore& s = store();
  s.newPassword = text;
  if (FirstLoginResetPasswordStore::isPasswordValid(text)) s.newPasswordTip = !s.confirmPassword->isEmpty();
}

void FirstLoginResetPasswordViewModel::setConfirmPassword(const QString& text) {
  FirstLoginResetPasswordStore& s = store();
  s.confirmPassword = text;
  s.confirmMismatch = text != *s.newPassword;
}

QCoro::Task<bool> FirstLoginResetPasswordViewModel::firstLoginResetPassword(QString newPassword, QString oldPassword,
                                                                           QString signInCacheId, qint64 smsCaptchaId,
                                                                           QString smsCode) {
  if (_submitting) co_return false;
  const async::Alive alive = async::guard(this);
  _submitting = true;
  notifyListeners();
  core::Result<Json, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<Json, core::CError>> sent = postFirstLoginChange(
        {.newPassword = std::move(newPassword),
         .oldPassword = std::move(oldPassword),
         .signInCacheId = std::move(signInCacheId),
         .smsCaptcha = std::move(smsCode),
         .smsCaptchaId = smsCaptchaId},
        QStringLiteral("重置中..."), _clock);
    answer = co_await std::move(sent);
  } catch (...) {
    if (alive) _submitting = false;
    throw;
  }
  if (!alive) co_return answer.isSuccess();
  _submitting = false;
  notifyListeners();
  co_return answer.isSuccess();
}

}  // namespace qorvi::module::user_account
