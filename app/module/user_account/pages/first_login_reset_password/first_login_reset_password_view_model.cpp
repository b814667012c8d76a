#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_view_model.h"

#include "app/core/utils/request/broker_request.h"
#include "async/lifetime.h"
#include "security/app_signer.h"

#include <QRegularExpression>

namespace qorvi::module::user_account {

namespace {

QString encryptFirstLoginPassword(const QString& password, clock::Clock& clock) {
  const auto encrypted = security::AppSigner::encrypt(password + QString::number(clock.msSinceEpoch()));
  return encrypted ? *encrypted : QString();
}

}  // namespace

bool FirstLoginResetPasswordStore::isPasswordValid(const QString& text) {
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  static const QRegularExpression lower(QStringLiteral("[a-z]"));
  static const QRegularExpression upper(QStringLiteral("[A-Z]"));
  return text.size() >= 8 && text.size() <= 15 && text.contains(digit) && text.contains(lower) &&
         text.contains(upper);
}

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
  Json body = Json::object();
  // Each password takes its own time reading, just before its encryption.
  body["newPassword"] = json::str(encryptFirstLoginPassword(newPassword, _clock));
  body["oldPassword"] = json::str(encryptFirstLoginPassword(oldPassword, _clock));
  body["signInCacheId"] = json::str(signInCacheId);
  body["smsCaptcha"] = json::str(smsCode);
  body["smsCaptchaId"] = smsCaptchaId;
  core::BrokerPostOptions options;
  options.data = std::move(body);
  options.loadingMsg = QStringLiteral("重置中...");
  core::Result<Json, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kPath, std::move(options));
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
