// The biometric trade login ("/biometric_login_page" {"accountNo",
// "onVerify"}): confirms a trade login of one account with the device's
// biometrics instead of the trade password. It does not sign in itself: the
// check's token goes to the caller's `onVerify`, and the page closes with true
// when that accepts. The trade-password link, changed biometrics and the back
// button close it without a result.
#pragma once

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::user_account {

class BiometricWidget;

class BiometricLoginPage final : public QWidget {
  Q_OBJECT

public:
  // The token → accepted (none counts as no).
  using OnVerify = std::function<QCoro::Task<std::optional<bool>>(QString token)>;

  BiometricLoginPage(QString accountNo, OnVerify onVerify, QWidget* parent = nullptr);

  [[nodiscard]] BiometricWidget* widget() const { return _widget; }
  [[nodiscard]] const QString& accountNo() const { return _accountNo; }

  // "现金账户"/"孖展账户" by the account's type, else "证券账户"; the alias,
  // else the number.
  [[nodiscard]] static QString accountTypeLabel(const QWidget* context, const QString& accountNo);
  [[nodiscard]] static QString accountLabel(const QString& accountNo);

  // The check passed: asks `onVerify`; its yes closes the page with true.
  QCoro::Task<bool> handleVerify(QString token);

private:
  void close(std::optional<bool> result);

  QString _accountNo;
  OnVerify _onVerify;
  BiometricWidget* _widget;
  bool _verifying = false;
};

}  // namespace qorvi::module::user_account

Q_DECLARE_METATYPE(qorvi::module::user_account::BiometricLoginPage::OnVerify)
