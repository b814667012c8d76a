// The recovery of a forgotten trading account number or trade password:
//   trade /account/verifyOpenAccInfo/v1  POST {"idNo", "mobileNo"} -> success when
//         an account was opened with that identity number and mobile
//   trade /account/retrieveAccount/v1    POST {"idNo", "mobileNo", "smsCaptchaId",
//         "smsCaptcha"} -> success; the account number goes to the SMS outbox
//         (event "ACCOUNT.RETRIEVE.RESULT", the number as its text)
//   trade /account/getOpenMobileNo/v1    POST {"accountNo", "idNo"} -> {"mobileNo"}
//   api   /message/verifySmsCaptcha/v1   POST {"mobileNo", "eventCode", "smsCaptchaId",
//         "smsCaptcha"} -> {"captchaToken"}: one use, valid 5 minutes
//   trade /account/resetPassword/v1      POST {"accountNo", "idType", "idNo",
//         "newPassword" (encrypted, with its millisecond suffix), "mobileNo",
//         "captchaToken"} -> success, the new password stored; "40008"
//         "验证码TOKEN无效" for a used, expired or foreign token
//   api   /user/changeMobileNo/v1        POST {"captchaToken", "oldMobileNo",
//         "newMobileNo", "newSmsCaptchaId", "newSmsCaptcha"} with a user session
//         -> the user record with its new number; the token must have been
//         handed out for the caller's own number (then it is spent), the code
//         the one sent to the new number; "40008" for a bad token, "10001" for
//         a wrong code, "20002" "该手机号已注册" for a number another user has
// Identity numbers are compared without blanks. Unknown pairs answer "30010"
// "找不到开户的信息".
//
// Install after UserBook (it changes the accounts' passwords).
#pragma once

#include "simulator/route_set.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace qorvi::sim {

class Simulator;
class UserBook;

class AccountRetrievalRoutes final {
public:
  struct Identity {
    QString idNo;
    QString mobileNo;  // "86-13800138000"
  };

  AccountRetrievalRoutes(Simulator& sim, UserBook& users);
  AccountRetrievalRoutes(const AccountRetrievalRoutes&) = delete;
  AccountRetrievalRoutes& operator=(const AccountRetrievalRoutes&) = delete;

  void setIdentity(const QString& accountNo, const QString& idNo, const QString& mobileNo);
  // The demo: "80000001" a mainland number ending in X, "80000002" a Hong Kong card.
  void seedDemo();

  // Tokens handed out, oldest first; an issued token can be made stale.
  [[nodiscard]] const QStringList& tokens() const { return _tokenOrder; }
  void expireToken(const QString& token);
  [[nodiscard]] QString mobileOf(const QString& accountNo) const { return _identities.value(accountNo).mobileNo; }

private:
  struct Token {
    QString mobileNo;
    QDateTime issued;
    bool used = false;
  };
  void install();
  void installMobileChange();
  // The token handed out for `mobileNo`, fresh and unused: spent now.
  bool spendToken(const QString& token, const QString& mobileNo);
  [[nodiscard]] QString accountFor(const QString& idNo, const QString& mobileNo) const;

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  QHash<QString, Identity> _identities;  // account → identity
  QHash<QString, Token> _tokens;
  QStringList _tokenOrder;
};

}  // namespace qorvi::sim
